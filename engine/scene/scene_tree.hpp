#pragma once
// Owns the root node, walks it each frame and draws it in one pass.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"

namespace eng {

class Camera;
class Control;
struct PointerEvent;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();

    Node& root() { return *root_; }
    // The logical view every screen is laid out in.
    static constexpr Vec2 VIEW_SIZE{1152, 648};

    bool paused() const;
    void set_paused(bool p);

    void process(double dt);
    void physics_process(double dt);
    void flush_free();
    bool walking() const { return walking_ > 0; }

    // Pointer events in view coordinates go to the topmost control under them.
    void dispatch_pointer(const PointerEvent& e);
    Control* hovered_control() const { return hovered_; }
    // Hovers `c` as the pointer would, leaving the last one (the focus hovers what it is on).
    void set_hover(Control* c);
    Control* focused_control() const { return focused_; }
    void set_focus(Control* c);
    // The topmost control a pointer at `p` would reach.
    Control* control_at(Vec2 p) { return pick(root_.get(), p); }

    // Draws every visible node: canvas layers in order, z order inside, then tree order.
    void draw(Canvas& canvas);
    // Before a draw or a read of the visible nodes: looks that only someone watching
    // needs can be worked out here rather than every step.
    Signal<> about_to_show;

    Camera* current_camera() const { return camera_; }
    void set_current_camera(Camera* c) { camera_ = c; }
    // The transform of world space into view space given by the current camera.
    Transform2D camera_transform() const;
    // Where a node is drawn: the transform of its local space into view space (the
    // camera for world nodes, their layer's own for the rest).
    Transform2D view_transform(const Node& n) const;

    // A node the draw pass reaches, with the transform it is drawn with and the clip
    // it is drawn under.
    struct ViewItem {
        const Node* node;
        Transform2D xf;
        std::optional<Rect> clip;
    };
    // Every node in the visible chain, drawing or not, in drawing order.
    std::vector<ViewItem> visible_nodes();

    // Called by nodes; not for general use.
    void node_entered(Node* n);
    void node_exiting(Node* n);
    void queue_free(Node* n);
    void keep_until_flush(std::unique_ptr<Node> n) { graveyard_.push_back(std::move(n)); }

private:
    struct DrawItem {
        int layer;
        int z;
        uint32_t order;
        const Node* node;
        Transform2D xf;
        Color mod;
        int clip;  // index into clips_, -1 for none
    };
    // HOOK 0 walks process, 1 physics_process.
    template <int HOOK>
    void walk(double dt);
    // PAUSED: whether the game was paused when the walk began.
    template <int HOOK, bool PAUSED>
    void walk_children(Node* n, bool can);
    template <bool PAUSED>
    static bool may_run(const Node* n, bool parent_can);
    template <int HOOK>
    static void run_hook(Node* n, double dt, bool can);
    static void prefetch_ahead(const std::vector<std::unique_ptr<Node>>& kids, size_t i, size_t until);
    template <bool PAUSED>
    void wake_shown(size_t from);
    // Fills items_ in drawing order; `all` keeps the nodes that draw nothing too.
    void collect_items(bool all);
    void collect(const Node* n, const Transform2D& parent_xf, Color parent_mod, int parent_z, int layer, int clip,
                 bool all);
    // The transform a layer, or the root, gives its subtree.
    Transform2D base_transform(const Node& n) const;
    Control* pick(Node* n, Vec2 p);
    void deliver(const PointerEvent& e);

    std::unique_ptr<Node> root_;
    std::vector<Node*> free_queue_;
    // Hidden nodes the process walk passed by: their own hook, their children's, or both.
    struct Rested {
        Node* node;
        bool can, self, kids;
    };
    std::vector<Rested> rested_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<DrawItem> items_;
    std::vector<Rect> clips_;
    uint32_t order_ = 0;
    int walking_ = 0;
    double walk_dt_ = 0;  // of the walk under way
    Camera* camera_ = nullptr;
    Control* hovered_ = nullptr;
    Control* pressed_ = nullptr;
    Control* focused_ = nullptr;
};

// The tree of the running engine (set by the Engine, or by a test fixture).
SceneTree* current_tree();
void set_current_tree(SceneTree* t);

}  // namespace eng
