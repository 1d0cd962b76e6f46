#!/usr/bin/env bash
# Takes the screenshots of the user guide and the README: the outputs after Calculate (default
# inputs; Gaussian radiance temperature; irradiance), the radiance temperature with the example
# measured curve, the painted wall seen through 100 m of air (emissivity and transmittance
# curves), the object temperature of the guide's glass pyrometer, the sensor signal of the
# guide's thermal camera, and the about window. Runs
# the program under its own Xvfb display and clicks through it with xdotool; the click
# positions are those of the 1250 x 800 window.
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
type_into() { click "$1" "$2" 0.3; xdotool key --window "$wid" ctrl+a; xdotool type --window "$wid" "$3"; xdotool key --window "$wid" Tab; sleep 0.3; }
# open_file X Y PATH: a click that opens the file dialog (whose modal loop holds the click),
# then the file's path typed into it.
open_file() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1 &
  local dialog
  dialog=$(xdotool search --sync --onlyvisible --name ': Open .* File$' | head -1)
  sleep 1
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a                # the dialog has the focus: type the file's path into it
  xdotool type "$3"
  xdotool key Return
  sleep 1
}
# A fresh start: every input at its default.
restart() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  LC_ALL=C.UTF-8 "$app" >/dev/null 2>&1 &
  app_pid=$!
  sleep 1
  wid=$(xdotool search --sync --onlyvisible --name '^Lumivar$' | head -1)
}

calculate=(289 714)
radianceTemperature=(35 654)
irradiance=(35 674)
objectTemperature=(35 694)
sensorSignal=(35 714)
click "${calculate[@]}" 2
shot "$wid" radiance
click 32 408                    # Gaussian responsivity
click "${radianceTemperature[@]}"
click "${calculate[@]}" 3
shot "$wid" radiance-temperature
click "${irradiance[@]}"
click "${calculate[@]}" 2
shot "$wid" irradiance
# A measured curve: the example file through the open dialog, a warm scene over its band.
click "${radianceTemperature[@]}"
open_file 32 429 "$PWD/docs/examples/pyrometer-8-14um.csv"   # From File
type_into 135 129 600           # source temperature
type_into 135 207 300           # background temperature
type_into 440 38 5              # Min.
type_into 590 38 17             # Max.
click "${calculate[@]}" 3
shot "$wid" measured-curve
xdotool mousemove --window "$wid" 1109 760 click 1 &   # About: its modal loop holds the click
about=$(xdotool search --sync --onlyvisible --name '^About Lumivar$' | head -1)
sleep 0.7
shot "$about" about
xdotool mousemove --window "$about" 100 100 click 1

# The guide's painted wall: an 8-14 µm camera, the paint's emissivity curve, 100 m of air.
# The curve files come last: each adds a row to the panel.
restart
click 32 387                    # Rectangular responsivity
type_into 210 366 11            # mean
type_into 210 391 6             # width
type_into 135 129 303.15        # source temperature
type_into 135 207 293.15        # background temperature
type_into 140 309 288.15        # path temperature
type_into 440 38 5              # Min.
type_into 590 38 20             # Max.
open_file 270 284 "$PWD/docs/examples/air-100m-transmittance.csv"   # transmittance From File
open_file 258 154 "$PWD/docs/examples/paint-emissivity.csv"         # emissivity From File
click "${calculate[@]}" 3
shot "$wid" scene-curves

# The guide's glass pyrometer: the object temperature from a reading of 900 K, with the
# uncertainties of the reading, the emissivity and the surroundings.
restart
click "${objectTemperature[@]}"
click 32 429                    # Rectangular responsivity (below the uncertainty rows)
type_into 210 408 3.9           # mean
type_into 210 433 0.2           # width
type_into 135 154 0.94          # emissivity
type_into 255 154 0.02          # ± emissivity
type_into 135 228 300           # background temperature
type_into 255 228 10            # ± background temperature
type_into 720 38 900            # reading
type_into 945 38 1              # ± reading
click "${calculate[@]}" 3
shot "$wid" object-temperature

# The guide's thermal camera: an 8-12 µm detector at f/1.2 behind a transimpedance amplifier,
# D*-limited; its signal and NETD against the source's temperature.
restart
click "${sensorSignal[@]}"
click 32 387                    # Rectangular responsivity
type_into 210 366 10            # mean
type_into 210 391 4             # width
type_into 135 129 300           # source temperature
type_into 135 207 293.15        # background temperature
type_into 475 57 1.2            # f-number
type_into 640 57 17             # detector size
type_into 475 82 0.85           # optics transmittance
type_into 870 36 1.5            # peak responsivity
type_into 870 82 10000000       # gain
type_into 1070 57 2000000000    # D*
type_into 1060 82 60            # bandwidth
click "${calculate[@]}" 3
shot "$wid" sensor-signal
