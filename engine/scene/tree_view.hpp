#pragma once
// What the view shows, node by node: scripted runs and tests find things by name or
// text through it instead of by pixel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Node;
class SceneTree;

struct ViewNode {
    const Node* node = nullptr;
    // Names from below the root, "/"-joined; an unnamed node is "Kind#index".
    std::string path;
    std::string kind;                 // the node's class, without its namespace
    std::optional<std::string> text;  // a label's or button's
    std::optional<std::string> tip;   // a control's hover text
    // In view pixels, cut by its clip and the view. A node of no size of its own spans
    // what its descendants show, or is the point where it stands.
    Rect rect;
    std::optional<bool> enabled;  // controls
    std::optional<bool> pressed;  // buttons: the toggle state
    bool focused = false;         // the keyboard's and pad's focus, while its mark shows
};

// Every node the draw pass would show (visible chain, inside the view), in drawing order.
std::vector<ViewNode> view_nodes(SceneTree& tree);

// The first enabled node whose name or text is `key`; nullptr when there is none.
const ViewNode* find_view_node(const std::vector<ViewNode>& nodes, std::string_view key);

inline Vec2 centre(const Rect& r) { return r.pos + r.size * 0.5f; }

}  // namespace eng
