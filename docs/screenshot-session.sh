# Sourced by the screenshot scripts: starts Xvfb on $display with the screen size $screen,
# starts the program $app on it in the C locale, stops both on exit, and sets $wid to the main
# window.
Xvfb "$display" -screen 0 "$screen" >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
LC_ALL=C.UTF-8 "$app" >/dev/null 2>&1 &
app_pid=$!
trap 'kill "$app_pid" "$xvfb" 2>/dev/null || true' EXIT
wid=$(xdotool search --sync --onlyvisible --name '^Lumivar$' | head -1)
