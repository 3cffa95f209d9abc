#include "engine/scene/scene_tree.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/control.hpp"

namespace eng {

namespace {
SceneTree* g_tree = nullptr;
}
SceneTree* current_tree() { return g_tree; }
void set_current_tree(SceneTree* t) { g_tree = t; }

SceneTree::SceneTree() : root_(std::make_unique<Node>()) {
    root_->name = "root";
    root_->set_tree(this);
}

SceneTree::~SceneTree() {
    graveyard_.clear();
    root_.reset();
    if (g_tree == this) g_tree = nullptr;
}

namespace {
// A node's first line holds what the walk reads; the line after the base is where a
// kind keeps what its own hook reads every frame.
[[gnu::always_inline]] inline void prefetch_node(const Node* n) {
    __builtin_prefetch(n);
    __builtin_prefetch(reinterpret_cast<const char*>(n) + sizeof(Node));
}
}  // namespace

// A pot holds far more pieces than the cache does, and each node is a pointer away
// from the last: without this every piece is a wait on memory. Its children are
// rarely walked (their hooks are counted), so only the siblings ahead are fetched.
// Inlined on purpose: the compiler sees a call that only prefetches as doing nothing.
// `until`: where fetching stops, 0 among a node's own few parts (ahead is about here already).
[[gnu::always_inline]] inline void SceneTree::prefetch_ahead(const std::vector<std::unique_ptr<Node>>& kids, size_t i,
                                                             size_t until) {
    if (i + 8 < until) prefetch_node(kids[i + 8].get());
}

bool SceneTree::paused() const { return scheduler().paused; }
void SceneTree::set_paused(bool p) { scheduler().paused = p; }

// Whether a node runs while the walk is where it is: the pause holds the pausable.
template <bool PAUSED>
[[gnu::always_inline]] inline bool SceneTree::may_run(const Node* n, bool parent_can) {
    if (!PAUSED || n->process_mode == ProcessMode::Always) return true;
    return n->process_mode == ProcessMode::Pausable ? false : parent_can;
}

template <int HOOK>
[[gnu::always_inline]] inline void SceneTree::run_hook(Node* n, double dt, bool can) {
    if (!can || n->queued_free_ || !n->hooks_[HOOK]) return;
    if constexpr (HOOK == 1) n->physics_process(dt);
    else n->process(dt);
}

// `can`: whether n itself may run now.
template <int HOOK, bool PAUSED>
void SceneTree::walk_children(Node* n, bool can) {
    const double dt = walk_dt_;
    auto& kids = n->children_;
    const uint32_t epoch = n->children_epoch_;
    uint32_t still = epoch;  // while the children's epoch is this, i is where it was
    size_t first = SIZE_MAX, last = 0;
    // Only what changes the epoch changes the children or the stretch to walk.
    size_t end = std::min<size_t>(kids.size(), n->hook_to_[HOOK]);
    size_t ahead = kids.size() < 16 ? 0 : end;
    for (size_t i = n->hook_from_[HOOK]; i < end;) {
        Node* c = kids[i].get();
        const uint32_t count = c->hook_count_[HOOK];
        if (count == 0) {
            ++i;
            continue;
        }
        first = std::min(first, i);
        last = i;
        prefetch_ahead(kids, i, ahead);
        const bool c_can = may_run<PAUSED>(c, can);
        // Hidden, what only keeps its look rests: the node itself, its children, or both.
        bool self_rests = false, kids_rest = false;
        if (HOOK == 0 && c->awake_count_ != count && !c->visible) {
            if (c->awake_count_ == 0) {
                rested_.push_back({c, c_can, true, true});  // nothing ran: nothing among the children moved
                ++i;
                continue;
            }
            self_rests = c->rests_hidden_;
        }
        // Hooks below it before its own ran: walked even if it left meanwhile (a freed
        // node keeps its children until the frame ends). Only the ones its own hook just
        // gave it wait for it to still be here.
        const bool had_below = count != (c->hooks_[HOOK] ? 1u : 0u);
        if (!self_rests) run_hook<HOOK>(c, dt, c_can);
        if (c->hook_count_[HOOK] != (c->hooks_[HOOK] ? 1u : 0u) &&
            (had_below || n->children_epoch_ == still || (i < kids.size() && kids[i].get() == c))) {
            kids_rest = HOOK == 0 && c->awake_count_ != c->hook_count_[HOOK] && !c->visible &&
                        c->awake_count_ == (c->awake() ? 1u : 0u);
            if (!kids_rest) walk_children<HOOK, PAUSED>(c, c_can);
        }
        if (self_rests || kids_rest) rested_.push_back({c, c_can, self_rests, kids_rest});
        if (n->children_epoch_ == still) {
            ++i;  // nothing among the children moved
            continue;
        }
        if (i < kids.size() && kids[i].get() == c) {
            ++i;
        } else {
            // c was moved or removed while it ran: carry on after where it is now.
            auto it = std::find_if(kids.begin(), kids.end(), [&](auto& p) { return p.get() == c; });
            if (it != kids.end()) i = static_cast<size_t>(it - kids.begin()) + 1;
        }
        still = n->children_epoch_;
        end = std::min<size_t>(kids.size(), n->hook_to_[HOOK]);
        ahead = kids.size() < 16 ? 0 : end;
    }
    // Nothing moved meanwhile: next time only the stretch where hooks were met.
    if (n->children_epoch_ == epoch) {
        n->hook_from_[HOOK] = first == SIZE_MAX ? 0 : static_cast<uint32_t>(first);
        n->hook_to_[HOOK] = first == SIZE_MAX ? 0 : static_cast<uint32_t>(last + 1);
    }
}

// What rested because it was hidden and was shown later in the walk runs now, so the
// frame is drawn as if it had run in its turn. Showing it may show more that rested.
template <bool PAUSED>
void SceneTree::wake_shown(size_t from) {
    for (size_t k = from; k < rested_.size(); ++k) {
        const Rested r = rested_[k];
        if (!r.node || !r.node->visible) continue;
        if (r.self) run_hook<0>(r.node, walk_dt_, r.can);
        if (r.kids && r.node->hook_count_[0] != (r.node->hooks_[0] ? 1u : 0u)) walk_children<0, PAUSED>(r.node, r.can);
    }
    rested_.resize(from);
}

template <int HOOK>
void SceneTree::walk(double dt) {
    ++walking_;
    const bool paused_now = paused();
    Node* root = root_.get();
    const bool can = paused_now ? may_run<true>(root, false) : true;
    run_hook<HOOK>(root, dt, can);
    if (root->hook_count_[HOOK] != (root->hooks_[HOOK] ? 1u : 0u)) {
        const double outer = std::exchange(walk_dt_, dt);  // a hook may walk a tree of its own
        const size_t from = rested_.size();
        if (paused_now) {
            walk_children<HOOK, true>(root, can);
            if constexpr (HOOK == 0) wake_shown<true>(from);
        } else {
            walk_children<HOOK, false>(root, can);
            if constexpr (HOOK == 0) wake_shown<false>(from);
        }
        walk_dt_ = outer;
    }
    --walking_;
}

void SceneTree::process(double dt) { walk<0>(dt); }
void SceneTree::physics_process(double dt) { walk<1>(dt); }

void SceneTree::queue_free(Node* n) { free_queue_.push_back(n); }

void SceneTree::flush_free() {
    graveyard_.clear();
    // A freed node takes its queued descendants with it (node_exiting drops them from
    // the queue), and a destructor may queue more: take one at a time until empty.
    while (!free_queue_.empty()) {
        Node* n = free_queue_.back();
        free_queue_.pop_back();
        n->queued_free_ = false;
        n->free();
        graveyard_.clear();
    }
}

void SceneTree::node_entered(Node*) {}

void SceneTree::node_exiting(Node* n) {
    if (hovered_ == n) hovered_ = nullptr;
    if (pressed_ == n) pressed_ = nullptr;
    if (focused_ == n) focused_ = nullptr;
    if (camera_ == n) camera_ = nullptr;
    for (auto& q : free_queue_)
        if (q == n) q = nullptr;
    std::erase(free_queue_, nullptr);
    for (auto& r : rested_)
        if (r.node == n) r.node = nullptr;
}

void SceneTree::set_hover(Control* target) {
    if (target == hovered_) return;
    Control* old = hovered_;
    hovered_ = target;
    if (old) {
        old->hovered_ = false;
        old->mouse_exited.emit();
    }
    if (hovered_ == target && target) {
        target->hovered_ = true;
        target->mouse_entered.emit();
    }
}

void SceneTree::set_focus(Control* c) {
    if (focused_ == c) return;
    Control* old = focused_;
    focused_ = c;
    if (old) old->focus_exited.emit();
}

Transform2D SceneTree::camera_transform() const { return camera_ ? camera_->view_transform() : Transform2D{}; }

Transform2D SceneTree::base_transform(const Node& n) const {
    if (n.is_layer_ && n.parent_ && static_cast<const CanvasLayer&>(n).lens)
        return view_transform(*n.parent_) * n.transform();
    const bool world = !n.is_layer_ || static_cast<const CanvasLayer&>(n).follow_camera;
    return (world ? camera_transform() : Transform2D{}) * n.transform();
}

Transform2D SceneTree::view_transform(const Node& n) const {
    if (n.is_layer_ || !n.parent_) return base_transform(n);
    const Node* top = n.parent_;
    while (!top->is_layer_ && top->parent_) top = top->parent_;
    // global_transform stops below a layer and takes the root's own in.
    return (top->is_layer_ ? base_transform(*top) : camera_transform()) * n.global_transform();
}

// Drawing

namespace {
// The view-space bounding box of a control's rectangle, cut by an outer clip.
Rect clip_box(const Transform2D& xf, Vec2 size, const Rect* outer) {
    Rect box = xf.apply(Rect{{0, 0}, size});
    return outer ? intersect(box, *outer) : box;
}
}  // namespace

void SceneTree::collect(const Node* n, const Transform2D& parent_xf, Color parent_mod, int parent_z, int layer,
                        int clip, bool all) {
    if (!n->visible) return;
    Transform2D xf;
    if (n->is_layer_ && !static_cast<const CanvasLayer*>(n)->lens) {
        layer = static_cast<const CanvasLayer*>(n)->layer;
        xf = base_transform(*n);
    } else {
        xf = parent_xf * n->transform();
    }
    int z = n->z_relative ? parent_z + n->z_index : n->z_index;
    Color mod = parent_mod * n->modulate;
    if (all || n->draws()) items_.push_back({layer, z, order_++, n, xf, mod * n->self_modulate, clip});
    if (n->children_.empty()) return;
    if (auto* c = dynamic_cast<const Control*>(n); c && c->clip_contents) {
        clips_.push_back(clip_box(xf, c->size, clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr));
        clip = static_cast<int>(clips_.size()) - 1;
    }
    for (auto& k : n->children_) collect(k.get(), xf, mod, z, layer, clip, all);
}

void SceneTree::collect_items(bool all) {
    about_to_show.emit();
    items_.clear();
    clips_.clear();
    order_ = 0;
    collect(root_.get(), camera_transform(), Color{}, 0, 0, -1, all);
    // Items are already in tree order; a stable sort keeps it inside each layer and z.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.z < b.z;
    });
}

std::vector<SceneTree::ViewItem> SceneTree::visible_nodes() {
    collect_items(true);
    std::vector<ViewItem> out;
    out.reserve(items_.size());
    for (auto& it : items_) {
        std::optional<Rect> clip;
        if (it.clip >= 0) clip = clips_[static_cast<size_t>(it.clip)];
        out.push_back({it.node, it.xf, clip});
    }
    items_.clear();
    return out;
}

namespace {
// Upright, unclipped and unfaded, with its view-sized rectangle over the whole view.
bool covers_whole_view(const Node& n, const Transform2D& xf, Color mod, int clip, Canvas& canvas) {
    if (!n.covers_view || clip >= 0 || mod.a < 1) return false;
    if (xf.x.y != 0 || xf.y.x != 0 || xf.x.x <= 0 || xf.y.y <= 0) return false;
    const Vec2 a = xf.apply({0, 0}), b = xf.apply(SceneTree::VIEW_SIZE);
    return a.x <= 0 && a.y <= 0 && b.x >= SceneTree::VIEW_SIZE.x && b.y >= SceneTree::VIEW_SIZE.y &&
           n.paints_opaque(canvas);
}
}  // namespace

void SceneTree::draw(Canvas& canvas) {
    collect_items(false);
    // What lies under an opaque picture over the whole view is never seen, nor drawn.
    auto first = items_.begin();
    for (auto it = items_.end(); it != items_.begin();)
        if (--it; covers_whole_view(*it->node, it->xf, it->mod, it->clip, canvas)) {
            first = it;
            break;
        }
    int clip = -1;
    for (auto& it : std::span(first, items_.end())) {
        if (it.clip != clip) {
            clip = it.clip;
            canvas.set_clip(clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr);
        }
        it.node->draw(canvas, it.xf, it.mod);
    }
    if (clip >= 0) canvas.set_clip(nullptr);
}

// Pointer input

Control* SceneTree::pick(Node* root, Vec2 p) {
    // The topmost control is the last one in draw order whose rectangle holds the point.
    struct Cand {
        int layer, z;
        uint32_t order;
        Control* c;
    };
    Cand best{-1 << 30, -1 << 30, 0, nullptr};
    uint32_t order = 0;
    auto visit = [&](auto& self, Node* n, int z, int layer, std::optional<Rect> clip) -> void {
        if (!n->visible) return;
        if (n->is_layer_ && !static_cast<CanvasLayer*>(n)->lens) layer = static_cast<CanvasLayer*>(n)->layer;
        z = n->z_relative ? z + n->z_index : n->z_index;
        auto* c = dynamic_cast<Control*>(n);
        if (c) {
            ++order;
            bool inside = !clip || clip->contains(p);
            if (inside && c->mouse_filter != MouseFilter::Ignore && c->has_point(p)) {
                bool above = layer != best.layer ? layer > best.layer : z >= best.z;
                if (!best.c || above) best = {layer, z, order, c};
            }
            if (c->clip_contents && !n->children_.empty())
                clip = clip_box(view_transform(*c), c->size, clip ? &*clip : nullptr);
        }
        for (auto& k : n->children_) self(self, k.get(), z, layer, clip);
    };
    visit(visit, root, 0, 0, std::nullopt);
    return best.c;
}

void SceneTree::dispatch_pointer(const PointerEvent& e) {
    // A handler may free its own control or screen: frees wait for the end of the frame.
    ++walking_;
    deliver(e);
    --walking_;
}

void SceneTree::deliver(const PointerEvent& e) {
    Control* target = pick(root_.get(), e.pos);
    if ((e.type == PointerEvent::Type::Move || e.type == PointerEvent::Type::Down) && e.touch_index <= 0)
        set_hover(target);
    Control* to = target;
    if (e.type == PointerEvent::Type::Down) {
        pressed_ = target;
        set_focus(target);
    } else if (e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Move) {
        // A press keeps talking to the control it started on.
        if (pressed_) to = pressed_;
        if (e.type == PointerEvent::Type::Up) pressed_ = nullptr;
    }
    if (!to) return;
    // Deliver, passing up through controls that let events through.
    Control* c = to;
    while (c) {
        if (!c->disabled && c->pointer(e)) break;
        if (c->mouse_filter != MouseFilter::Pass) break;
        Node* p = c->parent();
        while (p && !dynamic_cast<Control*>(p)) p = p->parent();
        c = static_cast<Control*>(p);
    }
    for (Node* p = to ? to->parent() : nullptr; p; p = p->parent())
        if (auto* pc = dynamic_cast<Control*>(p)) pc->observe_pointer(e);
}

}  // namespace eng
