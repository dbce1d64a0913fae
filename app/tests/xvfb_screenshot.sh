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
cat > "$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
set -u
QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" "$program" &
pid=\$!
status=1
for _ in \$(seq 1 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Virelle Personnel 2.0.7'; then
        status=0
        break
    fi
    sleep 0.5
done
if [ \$status -eq 0 ]; then
    sleep 2
    id=\$(xwininfo -root -tree | grep '"Virelle Personnel 2.0.7' | head -1 | awk '{print \$1}')
    xwininfo -id "\$id" > "$work/window.txt"
    import -window "\$id" "$picture"
fi
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
exit \$status
SCRIPT
chmod +x "$work/run.sh"
if ! xvfb-run -a -s "-screen 0 1280x800x24" "$work/run.sh"; then
    echo "no main window \"Virelle Personnel 2.0.7...\" within 30 s"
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
