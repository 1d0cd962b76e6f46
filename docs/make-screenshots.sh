#!/usr/bin/env bash
# Takes the screenshots of the user guide and the README: the three outputs after Calculate
# (default inputs; Gaussian radiance temperature; irradiance) and the about window. Runs the
# program under its own Xvfb display and clicks through it with xdotool; the click positions
# are those of the 1250 x 800 window.
# Usage: docs/make-screenshots.sh [path/to/lumivar]   (default: build/app/lumivar)
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/app/lumivar}
out=docs/screenshots
display=:${LUMIVAR_SHOT_DISPLAY:-91}
mkdir -p "$out"

screen=1400x900x24
source docs/screenshot-session.sh
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "${3:-0.7}"; }
shot() { import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }

calculate=(269 679)
click "${calculate[@]}" 2
shot "$wid" radiance
click 32 348                    # Gaussian responsivity
click 35 687                    # Radiance Temperature
click "${calculate[@]}" 3
shot "$wid" radiance-temperature
click 35 708                    # Irradiance Distribution
click "${calculate[@]}" 2
shot "$wid" irradiance
xdotool mousemove --window "$wid" 1109 760 click 1 &   # About: its modal loop holds the click
about=$(xdotool search --sync --onlyvisible --name '^About Lumivar$' | head -1)
sleep 0.7
shot "$about" about
xdotool mousemove --window "$about" 100 100 click 1
