#!/usr/bin/env bash
# Draws the program's own images with ImageMagick: the about window's picture (207 x 225 JPEG)
# and the application icon (32 x 32 for the about window, 256 x 256 for the window manager, and
# 16 to 256 for the desktop's icon theme). The motif: a glowing grey-body disc with a Planck curve over a dark sky.
# Run from anywhere; writes into resources/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Points of a Planck curve x^-5 / (exp(c/x) - 1), scaled to a box (left, bottom, width, height).
planck_polyline() {
  awk -v L="$1" -v B="$2" -v W="$3" -v H="$4" 'BEGIN {
    c = 4.0; n = 80; peak = 0
    for (i = 1; i <= n; i++) { x = 0.25 + 2.75 * i / n; y[i] = x ^ -5 / (exp(c / x) - 1); if (y[i] > peak) peak = y[i] }
    for (i = 1; i <= n; i++) printf "%.1f,%.1f ", L + W * (i - 1) / (n - 1), B - H * y[i] / peak
  }'
}

disc() {  # size, core colour, rim colour
  convert -size "$1x$1" radial-gradient:"$2"-"$3" "$tmp/disc.png"
}

# --- the about picture -----------------------------------------------------------------------
w=207; h=225
convert -size ${w}x${h} gradient:'#1b2350'-'#05060f' "$tmp/sky.png"
convert -size 190x190 radial-gradient:'rgba(255,250,225,1)'-'rgba(255,120,20,0)' "$tmp/glow.png"
convert -size 120x120 radial-gradient:'#fffbe8'-'#ff8a1e' \
  \( -size 120x120 xc:black -fill white -draw 'circle 60,60 60,4' \) \
  -alpha off -compose CopyOpacity -composite "$tmp/body.png"
convert "$tmp/sky.png" \
  "$tmp/glow.png" -geometry +8+6 -compose Screen -composite \
  "$tmp/body.png" -geometry +43+41 -compose Over -composite \
  -stroke 'rgba(170,190,255,0.25)' -strokewidth 1 \
  -draw "line 14,200 196,200" -draw "line 14,200 14,20" \
  -fill none -stroke 'rgba(255,255,255,0.85)' -strokewidth 2.5 \
  -draw "polyline $(planck_polyline 14 200 182 150)" \
  -stroke 'rgba(120,200,255,0.8)' -strokewidth 1.5 \
  -draw "polyline $(planck_polyline 14 200 182 60)" \
  -quality 92 "$out/about.jpg"

# --- the icon --------------------------------------------------------------------------------
s=256
convert -size ${s}x${s} xc:none \
  -fill '#10163a' -draw "roundrectangle 8,8 247,247 44,44" "$tmp/icon-bg.png"
convert -size 200x200 radial-gradient:'rgba(255,245,210,1)'-'rgba(255,110,10,0)' "$tmp/icon-glow.png"
convert -size 150x150 radial-gradient:'#fffbe8'-'#ff7a10' \
  \( -size 150x150 xc:black -fill white -draw 'circle 75,75 75,4' \) \
  -alpha off -compose CopyOpacity -composite "$tmp/icon-body.png"
convert "$tmp/icon-bg.png" \
  "$tmp/icon-glow.png" -geometry +28+22 -compose Screen -composite \
  "$tmp/icon-body.png" -geometry +53+47 -compose Over -composite \
  -fill none -stroke white -strokewidth 11 -draw "polyline $(planck_polyline 34 214 190 160)" \
  "$tmp/icon-mask.png"
# Keep the rounded square's outline.
convert "$tmp/icon-mask.png" \( "$tmp/icon-bg.png" -alpha extract \) \
  -compose CopyOpacity -composite "$out/lumivar-256.png"
convert "$out/lumivar-256.png" -filter Lanczos -resize 32x32 "$out/lumivar-32.png"
# The other sizes of the desktop's icon theme (the SVG, resources/lumivar.svg, is drawn by hand
# after the same motif). No date chunks, so that drawing again changes no bytes.
for size in 16 48 64 128; do
  convert "$out/lumivar-256.png" -filter Lanczos -resize ${size}x${size} \
    -define png:exclude-chunks=date,time "$out/lumivar-$size.png"
done
echo "Wrote $out/about.jpg and $out/lumivar-{16,32,48,64,128,256}.png"
