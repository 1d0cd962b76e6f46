#!/usr/bin/env bash
# Takes the screenshots of the user guide and the README: the three outputs after Calculate
# (default inputs; Gaussian radiance temperature; irradiance), the radiance temperature with the
# example measured curve, and the about window. Runs the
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
# A measured curve: the example file through the open dialog, a warm scene over its band.
click 35 687                    # Radiance Temperature
xdotool mousemove --window "$wid" 32 369 click 1 &   # From File: its dialog holds the click
open=$(xdotool search --sync --onlyvisible --name 'Open Detector Responsivity File' | head -1)
sleep 1
xdotool windowactivate --sync "$open" 2>/dev/null || true
xdotool key ctrl+a                # the dialog has the focus: type the file's path into it
xdotool type "$PWD/docs/examples/pyrometer-8-14um.csv"
xdotool key Return
sleep 1
type_into() { click "$1" "$2" 0.3; xdotool key --window "$wid" ctrl+a; xdotool type --window "$wid" "$3"; xdotool key --window "$wid" Tab; sleep 0.3; }
type_into 135 133 600           # source temperature
type_into 135 219 300           # background temperature
type_into 420 38 5              # Min.
type_into 570 38 17             # Max.
click "${calculate[@]}" 3
shot "$wid" measured-curve
xdotool mousemove --window "$wid" 1109 760 click 1 &   # About: its modal loop holds the click
about=$(xdotool search --sync --onlyvisible --name '^About Lumivar$' | head -1)
sleep 0.7
shot "$about" about
xdotool mousemove --window "$about" 100 100 click 1
