#!/usr/bin/env bash
# Every full-screen page closes with the device's own controls and gives control back:
# the kitchen's 菜谱 and the 设置 of the camp, the main menu and the home hub, each on the
# desktop (Escape) and in touch mode (the page's visible close button). Afterwards no page
# is open, 棠絮 walks (by keys, or by the joystick, which is back in touch mode).
source "$(dirname "$0")/lib/common.bash"

# The joystick's centre: 40 px in from the left and bottom, 180 px across.
STICK_X=130 STICK_Y=518

# case NAME WHERE OPEN PAGE DEVICE
run_case() {
    local name=$1 where=$2 open=$3 page=$4 device=$5
    local flags=(--headless --seed 2 --user-dir "$dir/$name/user")
    mkdir -p "$dir/$name/user" && echo '{}' >"$dir/$name/user/save.save"
    local t=2.0 script="$dir/$name/run.txt"
    : >"$script"
    case $where in
        camp) flags+=(--new-game --style 烹饪好手 --skip-fight) ;;
        home) echo "0.5 click-on 开始游戏" >>"$script"; t=3.0 ;;
        menu) ;;
    esac
    [ "$device" = mobile ] && flags+=(--mobile)
    if [ "$open" = 菜谱 ]; then
        echo "$t click-on kitchen" >>"$script"
        echo "+1.5 click-on 菜谱" >>"$script"
    else
        echo "$t click-on 设置" >>"$script"
    fi
    echo "+1.0 dump $dir/$name/open.json" >>"$script"
    # Close with the device's controls; the kitchen behind the book closes the same way.
    local closers=("$page")
    [ "$open" = 菜谱 ] && closers+=(kitchen)
    for c in "${closers[@]}"; do
        if [ "$device" = desktop ]; then
            echo "+0.2 tap exit" >>"$script"
        elif [ "$c" = kitchen ]; then
            echo "+0.2 click-on 离开" >>"$script"
        else
            echo "+0.2 click-on 关闭" >>"$script"
        fi
        echo "+1.0 tree $dir/$name/closed_$c.json" >>"$script"
    done
    echo "+0 dump $dir/$name/closed.json" >>"$script"
    echo "+0 tree $dir/$name/before.json" >>"$script"
    if [ "$where" != menu ]; then
        if [ "$device" = desktop ]; then
            echo "+0.1 press right" >>"$script"
            echo "+0.6 release right" >>"$script"
        else
            echo "+0.1 touch down 0 $STICK_X $STICK_Y" >>"$script"
            echo "+0.1 touch move 0 $((STICK_X + 80)) $STICK_Y" >>"$script"
            echo "+0.6 touch up 0 $((STICK_X + 80)) $STICK_Y" >>"$script"
        fi
    else
        # The menu answers again: its play button leads on.
        echo "+0.1 click-on 开始游戏" >>"$script"
        echo "+2.0 dump $dir/$name/after.json" >>"$script"
    fi
    echo "+0.3 tree $dir/$name/after_tree.json" >>"$script"
    echo "+0 screenshot $dir/$name/after.png" >>"$script"
    echo "+0 quit" >>"$script"
    "$game" "${flags[@]}" --script "$script" >"$dir/$name/out" 2>"$dir/$name/err" \
        || fail "$name: exit $?; stderr: $(grep -v '^Missing picture' "$dir/$name/err")"
    python3 - "$dir/$name" "$name" "$where" "$page" "$device" <<'PY' || exit 1
import json, sys
d, name, where, page, device = sys.argv[1:]
def load(f): return json.load(open(f"{d}/{f}"))
def fail(msg): sys.exit(f"{name}: {msg}")
def node(tree, path):
    return next((n for n in tree["nodes"] if n["path"] == path), None)
if load("open.json")["cur_ui_page"] != page:
    fail(f"opened page {load('open.json')['cur_ui_page']!r}, expected {page!r}")
closed = load("closed.json")
if closed["cur_ui_page"] != "":
    fail(f"page still {closed['cur_ui_page']!r} after closing")
if where == "menu":
    if load("after.json")["screen"] != "home":
        fail("the main menu did not answer its play button after the panel closed")
    sys.exit(0)
before, after = load("before.json"), load("after_tree.json")
avatar = f"{where}/map/avatar"
if not node(before, avatar) or not node(after, avatar):
    fail("the avatar is not in view")
stick = node(before, "background_layer/virtual_joystick/stick")
if device == "mobile":
    if not stick or stick["rect"][0] < 0:
        fail("the joystick did not come back")
    x, y, w, h = stick["rect"]
    if not (x <= 130 <= x + w and y <= 518 <= y + h):
        fail(f"the joystick is not where the script touches it: {stick['rect']}")
elif stick:
    fail("a joystick shows on the desktop")
# The camera follows her, so the map moves under the view while she walks.
moved = node(after, f"{where}/map/background")["rect"] != node(before, f"{where}/map/background")["rect"] \
    or node(after, avatar)["rect"] != node(before, avatar)["rect"]
if not moved:
    fail("the avatar did not walk")
PY
    if [ -n "${FF_KEEP_SHOTS:-}" ]; then cp "$dir/$name/after.png" "$FF_KEEP_SHOTS/overlay_close_$name.png"; fi
}

#        name               where open  page      device
run_case recipe_desktop     camp  菜谱  recipe    desktop
run_case recipe_mobile      camp  菜谱  recipe    mobile
run_case camp_desktop       camp  设置  settings  desktop
run_case camp_mobile        camp  设置  settings  mobile
run_case menu_desktop       menu  设置  settings  desktop
run_case menu_mobile        menu  设置  settings  mobile
run_case home_desktop       home  设置  settings  desktop
run_case home_mobile        home  设置  settings  mobile
echo ok
