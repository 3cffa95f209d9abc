#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the binary, its data, the desktop entry, the
# icon and the AppStream metadata in place, and the installed binary, started from another
# folder, finds its data from its own location.
source "$(dirname "$0")/lib/common.bash"
set -e

cmake --install "$(dirname "$game")" --prefix "$dir/prefix" >/dev/null
for f in bin/foxfire-kitchen share/foxfire-kitchen/assets/art/title/sky.svg \
    share/applications/org.foxfire.Kitchen.desktop share/icons/hicolor/scalable/apps/org.foxfire.Kitchen.svg \
    share/metainfo/org.foxfire.Kitchen.metainfo.xml; do
    test -s "$dir/prefix/$f" || fail "not installed: $f"
done
find "$dir/prefix" -name '*.py' | grep -q . && fail "generator scripts installed"
grep -qx 'Exec=foxfire-kitchen' "$dir/prefix/share/applications/org.foxfire.Kitchen.desktop" || fail "desktop entry"
python3 - "$dir/prefix/share/metainfo/org.foxfire.Kitchen.metainfo.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.findtext("id") == "org.foxfire.Kitchen", root.findtext("id")
assert root.find("launchable").text == "org.foxfire.Kitchen.desktop"
assert "@" not in root.find("releases/release").get("version")
PY

# The build folder's data is out of reach: the run must find the installed copy.
mkdir "$dir/elsewhere" && cd "$dir/elsewhere"
"$dir/prefix/bin/foxfire-kitchen" --headless --frames 30 --user-dir "$dir/user" \
    --dump-tree "$dir/tree.json" --screenshot "$dir/shot.png" >"$dir/out" 2>&1 || fail "exit $?: $(cat "$dir/out")"
grep -q "No game data" "$dir/out" && fail "no data: $(cat "$dir/out")"
grep -q "Missing picture" "$dir/out" && fail "pictures missing: $(grep -m3 'Missing picture' "$dir/out")"
grep -q '"开始游戏"' "$dir/tree.json" || fail "no main menu"
test -s "$dir/shot.png" || fail "no screenshot"
