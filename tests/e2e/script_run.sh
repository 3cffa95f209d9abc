#!/usr/bin/env bash
# A script presses, clicks, talks to the console, dumps, screenshots and quits.
source "$(dirname "$0")/lib/common.bash"

cat >"$dir/play.txt" <<SCRIPT
# walk a little, press the accept button, look around
0 tap ui_accept
0.1 press ui_right 0.5
+0.2 release ui_right
0.5 move 576 324
+0 click 576 324
+0.1 mousedown 100 100 right
+0.02 mouseup 100 100 right
0.8 wheel 1
0.8 touch down 0 300 300
+0.05 touch up 0 300 300
1 console help
1 dump $dir/state.json
1 screenshot $dir/mid.png
1.5 quit 5
2 dump $dir/late.json
SCRIPT
"$game" --headless --user-dir "$dir/user" --script "$dir/play.txt" --dump-state "$dir/end.json" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 5 ] || fail "exit $rc, expected the script's quit code 5; stderr: $(cat "$dir/err")"
python3 -c 'import json,sys; json.load(open(sys.argv[1])); json.load(open(sys.argv[2]))' "$dir/state.json" "$dir/end.json" \
    || fail "dump is not JSON"
[ "$(head -c 4 "$dir/mid.png" | od -An -tx1 | tr -d ' \n')" = "89504e47" ] || fail "mid-run screenshot is not a PNG"
grep -q "^help - " "$dir/out" || fail "console help did not answer: $(cat "$dir/out")"
[ ! -e "$dir/late.json" ] || fail "a step after quit ran"

# --frames ends a script run early with exit 0.
printf '0 tap ui_accept\n100 quit 9\n' >"$dir/long.txt"
"$game" --headless --frames 5 --user-dir "$dir/user" --script "$dir/long.txt" || fail "--frames with a long script: exit $?"
