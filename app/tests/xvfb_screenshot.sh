#!/usr/bin/env bash
# Starts the built program on a virtual X server as a person would (fresh home and folders, no
# window manager), waits for its main window, photographs it and checks the picture and the
# example group made at first start.
set -euo pipefail
program=$1
picture=$2
for tool in xvfb-run xwininfo import identify; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
# Each wait below ends on what it waits for (the window listed, a picture with its colours drawn)
# or on the program's end; the 300 s bound is only a safety net far beyond a busy machine's pace.
cat > "$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" "$program" &
pid=\$!
status=1
id=
start=\$SECONDS
while kill -0 \$pid 2>/dev/null && [ \$((SECONDS - start)) -lt 300 ]; do
    id=\$(xwininfo -root -tree 2>/dev/null | grep '"Virelle Personnel 2.0.7' | head -1 | awk '{print \$1}')
    [ -n "\$id" ] && break
    sleep 0.1
done
if [ -z "\$id" ]; then
    kill -0 \$pid 2>/dev/null && echo "the program showed no main window in 300 s" > "$work/why.txt" \
        || echo "the program ended before it showed its main window" > "$work/why.txt"
else
    # Photographed once drawn whole (at the screen's size, the first picture with more than the
    # background's colours) and once the first start has made the example group.
    while kill -0 \$pid 2>/dev/null && [ \$((SECONDS - start)) -lt 300 ]; do
        xwininfo -id "\$id" > "$work/window.txt" 2>/dev/null || break
        if [ -f "$work/data/virelle/Exemples/Dizorod de la famille.GDC" ] &&
            grep -q 'Width: 1280' "$work/window.txt" && grep -q 'Height: 800' "$work/window.txt" &&
            import -window "\$id" "$picture" 2>/dev/null &&
            [ "\$(identify -format '%k' "$picture" 2>/dev/null || echo 0)" -gt 8 ]; then
            status=0
            break
        fi
        sleep 0.1
    done
    [ \$status -eq 0 ] || echo "the main window was never drawn at 1280x800, or no example group made" > "$work/why.txt"
fi
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
exit \$status
SCRIPT
chmod +x "$work/run.sh"
if ! xvfb-run -a -s "-screen 0 1280x800x24" "$work/run.sh"; then
    cat "$work/why.txt" 2>/dev/null || echo "the virtual X server did not start"
    exit 1
fi
width=$(awk '/Width:/ {print $2}' "$work/window.txt")
height=$(awk '/Height:/ {print $2}' "$work/window.txt")
[ "$width" = 1280 ] && [ "$height" = 800 ] || { echo "main window is ${width}x${height}, not 1280x800"; exit 1; }
size=$(identify -format '%w %h' "$picture")
[ "$size" = "1280 800" ] || { echo "picture is $size"; exit 1; }
colours=$(identify -format '%k' "$picture")
[ "$colours" -gt 8 ] || { echo "picture has only $colours colours"; exit 1; }
example="$work/data/virelle/Exemples/Dizorod de la famille.GDC"
[ -f "$example" ] || { echo "no example group at $example"; exit 1; }
echo "main window 1280x800, $colours colours, example group made"
