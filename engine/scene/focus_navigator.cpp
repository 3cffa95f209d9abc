#include "engine/scene/focus_navigator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/input.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_mark.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/slider.hpp"
#include "engine/scene/tree_view.hpp"

namespace eng {

namespace {

enum Action { Up, Down, Left, Right, Use, Take, ACTIONS };
constexpr std::array<Vec2, 4> DIRS{Vec2{0, -1}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{1, 0}};
constexpr float SCROLL_MARGIN = 8;
constexpr float OUT_OF_LINE = 200;

const std::string& action_name(const Bindings& b, int a) {
    const std::string* names[ACTIONS] = {&b.focus_up,    &b.focus_down, &b.focus_left,
                                         &b.focus_right, &b.focus_use,  &b.focus_take};
    return *names[a];
}

// A disabled control is passed over unless it has something to say (a locked medal's
// card, a strategy's condition): that one is read, though a press does nothing.
bool takes_focus(const Control& c) {
    if (c.mouse_filter == MouseFilter::Ignore || c.size.x <= 0 || c.size.y <= 0) return false;
    if (c.disabled) return !c.tip.empty();
    return c.press_repeats || !c.tip.empty() || dynamic_cast<const Button*>(&c) || dynamic_cast<const Slider*>(&c);
}

bool inside(const Node* n, const Node* of) {
    for (; n; n = n->parent())
        if (n == of) return true;
    return false;
}

// Whether a click at `p` would reach `c` (or a part of it).
bool reaches(SceneTree& tree, const Control& c, Vec2 p) { return inside(tree.control_at(p), &c); }

Rect view_rect(const SceneTree& tree, const Control& c) { return tree.view_transform(c).apply(Rect{{0, 0}, c.size}); }

Rect intersect_rect(const Rect& a, const Rect& b) {
    Vec2 lo{std::max(a.pos.x, b.pos.x), std::max(a.pos.y, b.pos.y)};
    Vec2 hi{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
    return {lo, Vec2{std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)}};
}

// `all`: every control that takes the focus, also where no click could reach it yet (a
// page still sliding in).
void collect(SceneTree& tree, Node& n, std::optional<Rect> clip, bool in_list, bool all,
             std::vector<FocusNavigator::Target>& out) {
    if (!n.visible) return;
    if (auto* c = dynamic_cast<Control*>(&n)) {
        const Rect r = view_rect(tree, *c);
        if (takes_focus(*c)) {
            const Vec2 m = centre(r);
            const bool shown = !clip || clip->contains(m);
            // Scrolled out of its list it is reached by scrolling; in sight, as a click would.
            const bool ok = shown ? Rect{{0, 0}, SceneTree::VIEW_SIZE}.contains(m) && reaches(tree, *c, m) : in_list;
            if (ok || all) out.push_back({c, r});
        }
        if (c->clip_contents) clip = clip ? intersect_rect(*clip, r) : r;
        if (dynamic_cast<ScrollContainer*>(c)) in_list = true;
    }
    for (auto& k : n.children()) collect(tree, *k, clip, in_list, all, out);
}

// The interval of a rectangle along one axis.
float lo(const Rect& r, bool x) { return x ? r.pos.x : r.pos.y; }
float hi(const Rect& r, bool x) { return x ? r.end().x : r.end().y; }
float mid(const Rect& r, bool x) { return (lo(r, x) + hi(r, x)) / 2; }
float gap_between(const Rect& a, const Rect& b, bool x) {
    return std::max(0.f, std::max(lo(a, x), lo(b, x)) - std::min(hi(a, x), hi(b, x)));
}

// The nearest target the way of `dir` from `from`: beyond its centre, and not mostly
// overlapping it. A target out of line (another row) costs a step more, and three times
// its sideways distance, so a row is followed before it is left.
const FocusNavigator::Target* nearest(const std::vector<FocusNavigator::Target>& ts, const Control* self, Rect from,
                                      int dir) {
    const bool x = dir == Left || dir == Right;
    const float sign = dir == Right || dir == Down ? 1.f : -1.f;
    const FocusNavigator::Target* best = nullptr;
    float best_score = 0;
    for (auto& t : ts) {
        if (t.control == self) continue;
        if ((mid(t.rect, x) - mid(from, x)) * sign <= 0.5f) continue;
        const float gap = sign > 0 ? lo(t.rect, x) - hi(from, x) : lo(from, x) - hi(t.rect, x);
        const float thin = std::min(hi(from, x) - lo(from, x), hi(t.rect, x) - lo(t.rect, x));
        if (gap < -thin / 2) continue;
        const float aside = gap_between(from, t.rect, !x);
        const float score = std::max(gap, 0.f) + (aside > 0 ? OUT_OF_LINE + 3 * aside : 0) +
                            0.01f * std::abs(mid(t.rect, !x) - mid(from, !x));
        if (!best || score < best_score) {
            best = &t;
            best_score = score;
        }
    }
    if (best) return best;
    // Past the end of a row or column: round to its other end.
    for (auto& t : ts) {
        if (t.control == self || gap_between(from, t.rect, !x) > 0) continue;
        const float far = -mid(t.rect, x) * sign;
        if (!best || far > best_score) {
            best = &t;
            best_score = far;
        }
    }
    return best;
}

// The target whose centre is nearest to that of `r`; `ts` is not empty.
Control* nearest_to(const std::vector<FocusNavigator::Target>& ts, Rect r) {
    const FocusNavigator::Target* near = &ts.front();
    for (auto& t : ts)
        if ((centre(t.rect) - centre(r)).length() < (centre(near->rect) - centre(r)).length()) near = &t;
    return near->control;
}

// Reading order's first: the topmost row, then its leftmost.
const FocusNavigator::Target* first_in_reading_order(const std::vector<FocusNavigator::Target>& ts) {
    if (ts.empty()) return nullptr;
    float top = ts.front().rect.pos.y;
    for (auto& t : ts) top = std::min(top, t.rect.pos.y);
    const FocusNavigator::Target* best = nullptr;
    for (auto& t : ts)
        if (t.rect.pos.y <= top + SCROLL_MARGIN && (!best || t.rect.pos.x < best->rect.pos.x)) best = &t;
    return best;
}

const FocusNavigator::Target* find(const std::vector<FocusNavigator::Target>& ts, const Control* c) {
    auto it = std::find_if(ts.begin(), ts.end(), [c](auto& t) { return t.control == c; });
    return it == ts.end() ? nullptr : &*it;
}

// Scrolls every list holding `c` so that it is in sight, with a margin.
void scroll_into_view(SceneTree& tree, Control& c) {
    for (Node* p = c.parent(); p; p = p->parent()) {
        auto* list = dynamic_cast<ScrollContainer*>(p);
        if (!list) continue;
        const Transform2D to_list = tree.view_transform(*list).inverse();
        const Rect r = to_list.apply(view_rect(tree, c));
        Vec2 s = list->scroll();
        auto keep = [](float& at, float from, float to, float size) {
            if (from < SCROLL_MARGIN) at += from - SCROLL_MARGIN;
            else if (to > size - SCROLL_MARGIN) at += std::min(to - size + SCROLL_MARGIN, from - SCROLL_MARGIN);
        };
        keep(s.x, r.pos.x, r.end().x, list->size.x);
        keep(s.y, r.pos.y, r.end().y, list->size.y);
        list->scroll_to(s);
    }
}

// The layer and absolute z the control is drawn at, so the mark draws just over it.
std::pair<int, int> drawn_at(const Node& c) {
    std::vector<const Node*> chain;
    for (const Node* n = &c; n; n = n->parent()) chain.push_back(n);
    int layer = 0, z = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* l = dynamic_cast<const CanvasLayer*>(*it); l && !l->lens) layer = l->layer;
        z = (*it)->z_relative ? z + (*it)->z_index : (*it)->z_index;
    }
    return {layer, z};
}

// Whether `a` is drawn over `b`: a later layer, a higher z, or later in the tree.
bool drawn_over(const Node& a, const Node& b) {
    auto [la, za] = drawn_at(a);
    auto [lb, zb] = drawn_at(b);
    if (la != lb) return la > lb;
    if (za != zb) return za > zb;
    std::vector<size_t> pa, pb;
    for (const Node* n = &a; n->parent(); n = n->parent()) pa.insert(pa.begin(), n->index_in_parent());
    for (const Node* n = &b; n->parent(); n = n->parent()) pb.insert(pb.begin(), n->index_in_parent());
    return pb < pa;
}

}  // namespace

void FocusNavigator::add_page(Node& page, std::function<bool()> open, std::function<Control*()> first) {
    auto p = std::make_unique<Page>();
    p->control = &page;
    p->alive = page.tree_exiting.connect([] {});
    p->open = std::move(open);
    p->first = std::move(first);
    pages_.push_back(std::move(p));
}

void FocusNavigator::reset() {
    pages_.clear();
    top_ = nullptr;
    entered_ = false;
    shown_ = false;
    held_ = {};
    last_pointer_.reset();
}

FocusNavigator::Page* FocusNavigator::top(const SceneTree& tree) {
    std::erase_if(pages_, [this](const std::unique_ptr<Page>& p) {
        if (p->alive.connected()) return false;
        if (top_ == p.get()) top_ = nullptr;
        return true;
    });
    Page* best = nullptr;
    for (auto& p : pages_) {
        Node& c = *p->control;
        if (!p->open() || c.tree() != &tree || !c.is_visible_in_tree()) continue;
        if (!best || drawn_over(c, *best->control)) best = p.get();
    }
    return best;
}

Node* FocusNavigator::top_page(const SceneTree& tree) const {
    Page* p = const_cast<FocusNavigator*>(this)->top(tree);
    return p ? p->control : nullptr;
}

std::vector<FocusNavigator::Target> FocusNavigator::targets(SceneTree& tree) const {
    std::vector<Target> out;
    if (Node* page = top_page(tree)) collect(tree, *page, std::nullopt, false, false, out);
    return out;
}

bool FocusNavigator::valid(const Control* c, const Node* page) const {
    return c && page && inside(c, page) && c->is_visible_in_tree() && takes_focus(*c);
}

Control* FocusNavigator::start_focus(Page& page, const std::vector<Target>& ts) const {
    if (page.last && page.last_alive.connected() && find(ts, page.last)) return page.last;
    if (page.first)
        if (Control* c = page.first(); c && find(ts, c)) return c;
    const Target* t = first_in_reading_order(ts);
    return t ? t->control : nullptr;
}

void FocusNavigator::focus(SceneTree& tree, Control& c) {
    tree.set_focus(&c);
    scroll_into_view(tree, c);
    tree.set_hover(&c);
    shown_ = true;
    last_rect_ = view_rect(tree, c);
}

Control* FocusNavigator::shown_focus(const SceneTree& tree) const {
    return shown_ && mark_ && mark_alive_.connected() && mark_layer_->visible ? tree.focused_control() : nullptr;
}

Vec2 FocusNavigator::hover_point() const {
    return shown_ && mark_ && mark_alive_.connected() && mark_layer_->visible ? anchor_ : input().pointer_position();
}

// The focus action pressed this frame, or repeating while held; -1 for none.
int FocusNavigator::pressed_now(double dt) {
    Input& in = input();
    const Bindings& b = in.bindings();
    for (int a = 0; a < ACTIONS; ++a) {
        if (in.is_action_just_pressed(action_name(b, a))) {
            held_ = {a, 0, REPEAT_DELAY};
            return a;
        }
    }
    if (held_.action < 0) return -1;
    if (!in.is_action_pressed(action_name(b, held_.action))) {
        held_ = {};
        return -1;
    }
    held_.held += dt;
    if (held_.held + 1e-9 < held_.next) return -1;
    held_.next += REPEAT_EVERY;
    return held_.action;
}

void FocusNavigator::press(SceneTree& tree, Control& c, bool right) {
    const Vec2 at = centre(view_rect(tree, c));
    if (!reaches(tree, c, at)) return;
    pressing.emit(c);
    PointerEvent e;
    e.button = right ? PointerEvent::Button::Right : PointerEvent::Button::Left;
    e.pos = at;
    e.type = PointerEvent::Type::Down;
    tree.dispatch_pointer(e);
    e.type = PointerEvent::Type::Up;
    tree.dispatch_pointer(e);
}

void FocusNavigator::place_mark(SceneTree& tree, Control* c) {
    if (!mark_ || !mark_alive_.connected() || mark_layer_->tree() != &tree) {
        if (!c) return;
        auto* layer = tree.root().make_child<CanvasLayer>();
        layer->name = "focus_mark";
        mark_layer_ = layer;
        mark_ = layer->make_child<FocusMark>();
        mark_->name = "ring";
        mark_alive_ = layer->tree_exiting.connect([] {});
    }
    mark_layer_->visible = c != nullptr;
    if (!c) return;
    auto [layer, z] = drawn_at(*c);
    mark_layer_->layer = layer;
    mark_->z_relative = false;
    mark_->z_index = z;
    anchor_ = centre(view_rect(tree, *c));
}

void FocusNavigator::update(SceneTree& tree, double dt) {
    Input& in = input();
    // The pointer moved: it leads now, and the mark waits for the next press.
    if (last_pointer_ && in.pointer_position() != *last_pointer_) shown_ = false;
    last_pointer_ = in.pointer_position();
    Page* page = top(tree);
    if (page != top_) {
        if (top_ && valid(tree.focused_control(), top_->control)) {
            top_->last = tree.focused_control();
            top_->last_alive = top_->last->tree_exiting.connect([] {});
        }
        top_ = page;
        entered_ = page != nullptr;
        // A page that comes up shows its focus at the next press, so nothing under a
        // pointer player's eyes changes by itself.
        if (page) shown_ = false;
        held_ = {};  // a key held since before the page came up repeats nothing on it
    }
    const int action = pressed_now(dt);
    const bool fresh = action >= 0 && in.is_action_just_pressed(action_name(in.bindings(), action));
    const bool revealing = fresh && !shown_;
    if (fresh) shown_ = true;
    Control* f = page ? tree.focused_control() : nullptr;
    if (!page) {
        place_mark(tree, nullptr);
        return;  // the screen's own: walking
    }
    if (!valid(f, page->control)) f = nullptr;

    // The pointer's focus (a slot it asked about) is left alone until a key is pressed.
    if (entered_ || (!f && shown_) || action >= 0) {
        const auto ts = targets(tree);
        if (entered_) {
            // Chosen among all of them: a page sliding in shows its lower part first.
            std::vector<Target> all;
            collect(tree, *page->control, std::nullopt, false, true, all);
            entered_ = false;
            f = start_focus(*page, all);
            if (f) tree.set_focus(f);
        } else if (!f && !ts.empty()) {
            // The focus went (bought, worn, disabled): the nearest to where it was.
            f = nearest_to(ts, last_rect_);
            if (shown_) focus(tree, *f);
        }
        // Something over the page (a tutorial card) covers the focus: the press is its.
        if (f && action >= 0 && !find(ts, f)) f = ts.empty() ? nullptr : nearest_to(ts, view_rect(tree, *f));
        if (f && action >= 0) {
            in.consume(action_name(in.bindings(), action));
            if (revealing) {
                focus(tree, *f);  // the first press only shows where the focus is
            } else if (action <= Right) {
                auto* slider = dynamic_cast<Slider*>(f);
                if (slider && (action == Left || action == Right)) {
                    const double step = std::max(slider->step, (slider->max_value - slider->min_value) / SLIDER_STEPS);
                    slider->set_value(slider->value() + (action == Right ? step : -step));
                } else if (const Target* to = nearest(ts, f, view_rect(tree, *f), action)) {
                    focus(tree, *to->control);
                    f = to->control;
                }
            } else if (fresh || f->press_repeats) {
                tree.set_hover(f);
                press(tree, *f, action == Take);
                f = tree.focused_control();
                if (!valid(f, page->control)) f = nullptr;
            }
        }
    }
    if (f) last_rect_ = view_rect(tree, *f);
    place_mark(tree, shown_ ? f : nullptr);
}

FocusNavigator& focus_navigator() {
    static FocusNavigator n;
    return n;
}

}  // namespace eng
