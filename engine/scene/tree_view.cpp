/*
 * Lists what a scene tree shows, as records that can be searched by name or text. view_nodes works
 * out the box of each sized node, spreads it to the unsized ancestors, and then turns what is left
 * inside the view into records. find_view_node searches such a list and passes over whatever sits
 * under a disabled control. The records point at live nodes, so a list is good only while its
 * nodes exist.
 */
#include "engine/scene/tree_view.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"

namespace eng {

namespace {

// typeid gives the node's real class through the reference. The demangled name comes in a malloc'd
// buffer, hence std::free; when demangling fails, the raw name is used. "eng::Button" becomes
// "Button".
std::string kind_of(const Node& n) {
    const char* raw = typeid(n).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(raw, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && full ? full.get() : raw;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The local rectangle a node covers by itself, when it has a size.
std::optional<Rect> own_extent(const Node& n) {
    // Labels are asked first, because one with no set size still covers its measured text.
    if (auto* l = dynamic_cast<const Label*>(&n)) {
        Vec2 s = l->size.x > 0 && l->size.y > 0 ? l->size : l->text_size();
        if (s.x > 0 && s.y > 0) return Rect{{0, 0}, s};
        return std::nullopt;
    }
    if (auto* c = dynamic_cast<const Control*>(&n); c && c->size.x > 0 && c->size.y > 0) return Rect{{0, 0}, c->size};
    // A centred 40x20 sprite with no offset covers (-20, -10) to (20, 10).
    if (auto* s = dynamic_cast<const Sprite*>(&n); s && s->size.x > 0 && s->size.y > 0)
        return Rect{s->offset - (s->centered ? s->size * 0.5f : Vec2{}), s->size};
    return std::nullopt;
}

bool empty(const Rect& r) { return r.size.x <= 0 || r.size.y <= 0; }

// A 10x10 box at (0, 0) and one at (20, 5) give a 30x15 box at (0, 0), gap included. An empty box
// would still stretch the result, so callers drop those first.
Rect unite(const Rect& a, const Rect& b) {
    Vec2 lo{std::min(a.pos.x, b.pos.x), std::min(a.pos.y, b.pos.y)};
    Vec2 hi{std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y)};
    return {lo, hi - lo};
}

}  // namespace

std::vector<ViewNode> view_nodes(SceneTree& tree) {
    const auto items = tree.visible_nodes();
    const Rect view{{0, 0}, SceneTree::VIEW_SIZE};

    // What each node shows: its own box, or else the boxes of its descendants.
    std::unordered_map<const Node*, Rect> shows;
    std::unordered_map<const Node*, bool> sized;
    std::vector<std::optional<Rect>> extents;
    extents.reserve(items.size());
    // Sizes are noted for all items before any box is spread, so the ancestor lookup below works
    // in whatever order the items come.
    for (auto& it : items) {
        extents.push_back(own_extent(*it.node));
        sized[it.node] = extents.back().has_value();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const auto& e = extents[i];
        if (!e) continue;
        Rect box = it.xf.apply(*e);
        if (it.clip) box = intersect(box, *it.clip);
        if (empty(box)) continue;
        shows[it.node] = box;
        for (const Node* n = it.node->parent(); n; n = n->parent()) {
            auto s = sized.find(n);
            // An ancestor outside the visible list, or with a size of its own, takes nothing, but
            // the climb goes on to those above it.
            if (s == sized.end() || s->second) continue;
            auto [at, fresh] = shows.try_emplace(n, box);
            if (!fresh) at->second = unite(at->second, box);
        }
    }

    std::unordered_map<const Node*, std::string> paths;
    // The lambda is handed itself as `self` so that it can recurse. The returned reference stays
    // good while `paths` grows, since unordered_map does not move its elements. An unnamed Button
    // with index 2 under "menu" gives "menu/Button#2".
    auto path_of = [&](auto& self, const Node* n) -> const std::string& {
        if (auto it = paths.find(n); it != paths.end()) return it->second;
        std::string part = n->name.empty() ? kind_of(*n) + "#" + std::to_string(n->index_in_parent()) : n->name;
        const Node* p = n->parent();
        std::string full = p && p->parent() ? self(self, p) + "/" + part : part;
        return paths.emplace(n, std::move(full)).first->second;
    };

    const Node* focus = focus_navigator().shown_focus(tree);
    std::vector<ViewNode> out;
    for (auto& it : items) {
        const Node* n = it.node;
        if (!n->parent()) continue;  // the root holds everything and shows nothing
        ViewNode v;
        v.node = n;
        if (auto s = shows.find(n); s != shows.end()) {
            v.rect = intersect(s->second, view);
            if (empty(v.rect)) continue;
        } else {
            // Nothing of it shows: a node of no size still stands somewhere.
            if (sized[n]) continue;
            Vec2 at = it.xf.o;
            if (!view.contains(at) || (it.clip && !it.clip->contains(at))) continue;
            v.rect = {at, {0, 0}};
        }
        v.path = path_of(path_of, n);
        v.kind = kind_of(*n);
        v.focused = n == focus;
        if (auto* c = dynamic_cast<const Control*>(n)) {
            v.enabled = !c->disabled;
            if (!c->tip.empty()) v.tip = c->tip;
        }
        if (auto* b = dynamic_cast<const Button*>(n)) {
            v.pressed = b->button_pressed;
            if (!b->text().empty()) v.text = b->text();
        } else if (auto* l = dynamic_cast<const Label*>(n)) {
            if (!l->text.empty()) v.text = l->text;
        }
        out.push_back(std::move(v));
    }
    return out;
}

// The result points into `nodes`, so it must not outlive that vector. The key is compared with the
// node's own name, not its path, and an empty key matches the first enabled node without a name.
const ViewNode* find_view_node(const std::vector<ViewNode>& nodes, std::string_view key) {
    // A caption inside a disabled button is no way in either.
    auto enabled = [](const Node* n) {
        for (; n; n = n->parent())
            if (auto* c = dynamic_cast<const Control*>(n); c && c->disabled) return false;
        return true;
    };
    for (auto& v : nodes)
        if ((v.node->name == key || (v.text && *v.text == key)) && enabled(v.node)) return &v;
    return nullptr;
}

}  // namespace eng
