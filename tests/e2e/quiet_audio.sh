#!/usr/bin/env bash
# A windowed start without a sound device: the sound library's own complaints stay off
# the terminal, and the game says it in its one line and plays on silent.
source "$(dirname "$0")/lib/common.bash"

# A device name no machine has, through ALSA, in a window nobody sees.
AUDIODEV=ff-no-such-device SDL_AUDIODRIVER=alsa SDL_VIDEODRIVER=dummy \
    "$game" --frames 5 --user-dir "$dir/user" >"$dir/out" 2>"$dir/err" || fail "exit $?: $(cat "$dir/err")"
grep -q "ALSA lib" "$dir/out" "$dir/err" && fail "the sound library printed: $(grep -h 'ALSA lib' "$dir/out" "$dir/err" | head -3)"
lines=$(cat "$dir/out" "$dir/err" | grep -c "^Audio: ")
[ "$lines" = 1 ] || fail "expected one Audio: line, got $lines: $(cat "$dir/out" "$dir/err")"
exit 0
