#!/usr/bin/env bash
# Takes the screenshots of the chart editor ("Edit Graph"), one per page: the spectral radiance
# of the default inputs with a rectangular responsivity, and the editor beside the chart. Runs
# the program under its own Xvfb display and clicks through it with xdotool; the click
# positions are those of the 1250 x 800 window and the 640 x 540 editor.
# Usage: docs/make-editor-screenshots.sh [path/to/lumivar]   (default: build/app/lumivar)
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/app/lumivar}
display=:${LUMIVAR_SHOT_DISPLAY:-98}

screen=1920x1080x24
source docs/screenshot-session.sh
sleep 1
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep "${4:-0.5}"; }
click "$wid" 32 387            # Rectangular responsivity
click "$wid" 289 714 2         # Calculate
xdotool mousemove --window "$wid" 797 528 click 1 &   # Edit Graph: its modal loop holds the click
editor=$(xdotool search --sync --onlyvisible --name '^Edit Graph$' | head -1)
sleep 0.7

# The window and the editor beside it.
eval "$(xdotool getwindowgeometry --shell "$wid")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$editor")"
right=$((X + WIDTH > right ? X + WIDTH : right))
bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
# shot NAME [X Y]: the mouse at X Y of the editor (a tab under it is highlighted), else aside.
shot() {
  if [ $# -eq 3 ]; then xdotool mousemove --window "$editor" "$2" "$3"; else xdotool mousemove 5 5; fi
  sleep 0.3
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "docs/screenshots/editor-$1.png"
  echo "docs/screenshots/editor-$1.png"
}

tab() { click "$editor" "$1" 23; }           # Chart, Series, Export, Print
chartTab() { click "$editor" "$1" 48; }      # Series, Axes, ... General of the Chart tab
seriesTab() { click "$editor" "$1" 86; }     # Format, Marks, Data of the Series tab

tab 36
chartTab 39 && shot series 90 48
chartTab 90 && shot axes
chartTab 140 && shot titles
chartTab 196 && shot legend
chartTab 252 && shot panel
chartTab 309 && shot general
tab 89
seriesTab 47 && shot format
seriesTab 108 && shot marks
seriesTab 159 && shot data
tab 146 && shot export
tab 197 && shot print
