# Opened by every e2e script: the game under test, a scratch folder removed on exit,
# and fail MESSAGE.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }
