# Shared by the run_end_*.sh scripts: a profile folder, the game run on $dir/run.txt, and
# the screenshot it took (copied to $FF_KEEP_SHOTS when that is set, to look at).
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
mkdir -p "$dir/user"

# play NAME: runs the script; it writes $dir/summary.png, kept as NAME.png.
play() {
    "$game" --headless --seed 3 --user-dir "$dir/user" --script "$dir/run.txt" >"$dir/out" 2>"$dir/err" \
        || fail "exit $?; stderr: $(grep -v '^Missing picture' "$dir/err")"
    test -s "$dir/summary.png" || fail "no screenshot"
    if [ -n "${FF_KEEP_SHOTS:-}" ]; then cp "$dir/summary.png" "$FF_KEEP_SHOTS/$1.png"; fi
}
