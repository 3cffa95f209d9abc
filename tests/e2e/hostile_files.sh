#!/usr/bin/env bash
# The real game against a hostile profile folder and hostile packs: it starts, says what it
# refused, and goes on with the game's own files.
source "$(dirname "$0")/lib/common.bash"

# run NAME BINARY [ARGS...]: a short headless run on the user folder $dir/NAME; a run that
# hangs fails instead of holding up the suite.
run() {
    local name="$1" bin="$2"
    shift 2
    mkdir -p "$dir/$name"
    timeout 120 "$bin" --headless --frames 30 --user-dir "$dir/$name" --dump-state "$dir/$name.json" "$@" \
        >"$dir/$name.out" 2>"$dir/$name.err" || fail "$name: exit $?; stderr: $(head -c 2000 "$dir/$name.err")"
}
has_line() { grep -qxF -- "$2" "$dir/$1.out" || fail "$1: no line '$2' in: $(head -c 2000 "$dir/$1.out")"; }
not_first_start() {
    python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["trainning"] is False and d["cur_story"] == -1, d["trainning"]' \
        "$dir/$1.json" || fail "$1: taken for a first start"
}

# A pipe in the save's place cannot hold up the start; a device cannot feed it forever.
mkdir -p "$dir/pipe" && mkfifo "$dir/pipe/save.save"
run pipe "$game"
has_line pipe "Cannot read save.save: a pipe, not a file the game wrote"
not_first_start pipe
for dev in zero urandom; do
    mkdir -p "$dir/$dev" && ln -s "/dev/$dev" "$dir/$dev/save.save"
    run "$dev" "$game"
    has_line "$dev" "Cannot read save.save: a device, not a file the game wrote"
    not_first_start "$dev"
done

# What a killed save left is removed at the next start, and nothing else is.
mkdir -p "$dir/left"
printf '{"diamond": 7}\n' >"$dir/left/save.save"
printf 'half a profile' >"$dir/left/.tmp-Ab12yZ"
printf 'not ours' >"$dir/left/.tmp-notours"
run left "$game"
has_line left "Removed temporary files of interrupted saves: 1"
[ ! -e "$dir/left/.tmp-Ab12yZ" ] && [ -e "$dir/left/.tmp-notours" ] || fail "left: wrong files removed"
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["diamond"] == 7' "$dir/left.json" || fail "left: profile lost"

# Packs sit beside the executable: a copy of it gets its own mods folder.
mkdir -p "$dir/bin/mods"
ln "$game" "$dir/bin/game" 2>/dev/null || cp "$game" "$dir/bin/game"
ln -s "$(cd "$(dirname "$game")" && pwd)/assets" "$dir/bin/assets"
python3 - "$dir/bin/mods" <<'PY' || fail "cannot build the packs"
import struct, sys, zipfile
mods = sys.argv[1]
def patch(path, record, field, value):
    # Rewrites one 4-byte field of the first record with this signature.
    data = bytearray(open(path, "rb").read())
    at = data.index(record)
    data[at + field:at + field + 4] = struct.pack("<I", value)
    open(path, "wb").write(data)
LOCAL, CENTRAL = b"PK\x03\x04", b"PK\x01\x02"
# A bomb: its directory claims 1 GiB of sky.
with zipfile.ZipFile(f"{mods}/bomb.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("art/title/sky.svg", b"\0" * 1000)
patch(f"{mods}/bomb.zip", CENTRAL, 24, 1 << 30)
# A link where the sky is, and a camp whose checksum fails.
with zipfile.ZipFile(f"{mods}/link.zip", "w") as z:
    link = zipfile.ZipInfo("art/title/sky.svg")
    link.create_system = 3
    link.external_attr = 0o120777 << 16
    z.writestr(link, "/etc/passwd")
with zipfile.ZipFile(f"{mods}/damaged.zip", "w") as z:
    z.writestr("art/title/camp.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>")
patch(f"{mods}/damaged.zip", LOCAL, 14, 12345)
patch(f"{mods}/damaged.zip", CENTRAL, 16, 12345)
PY
run packs "$dir/bin/game" --screenshot "$dir/packs.png"
has_line packs "Skipped mod: bomb.zip (art/title/sky.svg: 1073741824 bytes, over the 8 MiB limit for pictures)"
has_line packs "Refused art/title/sky.svg in link.zip: a symbolic link"
has_line packs "Refused art/title/camp.svg in damaged.zip: its checksum does not match, the pack is damaged"
for m in link damaged; do has_line packs "Loaded mod: $m.zip"; done
! grep -q "Loaded mod: bomb.zip" "$dir/packs.out" || fail "packs: the skipped bomb is called loaded"
! grep -q "Missing picture" "$dir/packs.out" || fail "packs: the game's own pictures went missing: $(grep 'Missing picture' "$dir/packs.out")"
[ -n "${FF_KEEP_SHOT:-}" ] && cp "$dir/packs.png" "$FF_KEEP_SHOT"
exit 0
