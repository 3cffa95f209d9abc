#pragma once
// The node tree. Everything a player can see is a property of a node, so tests can
// build a screen headless, step frames and read what would be on screen.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/node_pool.hpp"

namespace eng {

class Canvas;
class SceneTree;
struct PointerEvent;

// Whether a node runs while the game is paused.
enum class ProcessMode { Inherit, Pausable, Always };

// A node starts a cache line: a pot holds thousands of nodes, and a frame should bring
// in as few lines of each as it can. A kind that reads its own fields every frame
// starts them on a line too (the base leaves some of its last line free).
class alignas(64) Node {
    // What every frame's walk and every global transform read: the first line.
    Node* parent_ = nullptr;

public:
    Vec2 position;
    float rotation = 0;  // radians
    Vec2 scale{1, 1};

private:
    // How many nodes of this subtree, this one included, run each hook (process,
    // physics_process): the walks skip subtrees where none does.
    uint32_t hook_count_[2] = {1, 1};
    bool hooks_[2] = {true, true};
    bool is_layer_ = false;  // a CanvasLayer: transforms stop here
    bool queued_free_ = false;
    // Its begin and end still share the first line: enough to count the children.
    std::vector<std::unique_ptr<Node>> children_;
    mutable float turn_ = 0, cos_ = 1, sin_ = 0;  // of the last rotation transform() saw
    // Where among the children those hooks are: each walk narrows it to what it met,
    // and whatever may put a hook outside it (a child added, moved, removed or woken)
    // widens it.
    uint32_t hook_from_[2] = {0, 0};
    uint32_t hook_to_[2] = {UINT32_MAX, UINT32_MAX};
    uint32_t children_epoch_ = 0;  // changes with every widening
    bool detaching_ = false;
    bool free_requested_ = false;
    bool rests_hidden_ = false;
    // How many nodes of this subtree run process even while hidden: a hidden subtree
    // with none is not walked.
    uint32_t awake_count_ = 1;

public:
    Node() = default;
    virtual ~Node();
    // Every node kind comes from the node pool (the destructor is virtual, so the
    // size freed is always the size made).
    static void* operator new(size_t size, std::align_val_t) { return node_pool::allocate(size); }
    static void operator delete(void* p, size_t size, std::align_val_t) noexcept { node_pool::release(p, size); }
    Node& operator=(const Node&) = delete;

    ProcessMode process_mode = ProcessMode::Inherit;
    bool visible = true;
    bool z_relative = true;  // z_index adds to the parent's
    // It paints its own (0,0)..VIEW_SIZE opaque: drawn unfaded over the whole view, nothing
    // drawn before it shows, so the draw pass starts there.
    bool covers_view = false;
    int z_index = 0;
    std::string name;
    Color modulate;       // passed down to children
    Color self_modulate;  // this node only

    // Tasks owned by this node: cancelled when it is destroyed.
    TaskScope tasks;
    Signal<> tree_exiting;

    // Tree.
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t index_in_parent() const;
    template <class T>
    T* add_child(std::unique_ptr<T> n) {
        T* raw = n.get();
        attach(std::move(n));
        return raw;
    }
    template <class T, class... A>
    T* make_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // A kind with a description is made configured in one call: make_child<Shape>({.kind = ...}).
    template <class T>
    requires std::constructible_from<T, typename T::Desc> T* make_child(typename T::Desc d) {
        return add_child(std::make_unique<T>(std::move(d)));
    }
    // Take this node out of its parent and hand it over.
    std::unique_ptr<Node> detach();
    void move_child(Node* c, size_t index);
    // Delete now, or at the end of the frame while the tree is being walked.
    void free();
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Remove every child (except the first `keep`).
    void clear_children(size_t keep = 0);

    // "a/b/c" by names below this node; nullptr when missing.
    Node* find(std::string_view path) const;
    template <class T>
    T* find_as(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }

    // Deep copy of this node and its children, without listeners, tasks or parent.
    std::unique_ptr<Node> clone() const;
    template <class T>
    std::unique_ptr<T> clone_as() const {
        auto n = clone();
        return std::unique_ptr<T>(static_cast<T*>(n.release()));
    }

    // Transforms and derived state.
    // As Transform2D::make, keeping the sine and cosine of the last turn seen: most
    // turned nodes keep their turn, and every physics step and frame asks again.
    Transform2D transform() const {
        if (rotation == 0) return Transform2D::make(position, 0, scale);
        if (rotation != turn_) {
            turn_ = rotation;
            cos_ = std::cos(rotation);
            sin_ = std::sin(rotation);
        }
        return {{cos_ * scale.x, sin_ * scale.x}, {-sin_ * scale.y, cos_ * scale.y}, position};
    }
    Transform2D global_transform() const;
    Vec2 global_position() const;
    void set_global_position(Vec2 p);
    bool is_visible_in_tree() const;
    bool is_canvas_layer() const { return is_layer_; }
    bool in_tree() const { return tree_ != nullptr; }
    SceneTree* tree() const { return tree_; }
    bool can_process() const;
    void show() { visible = true; }
    void hide() { visible = false; }

    // Hooks. A kind that does not override one is walked past from its first call
    // on; a kind that has nothing to do for a while can say so itself.
    virtual void process(double dt);
    virtual void physics_process(double dt);
    void set_process(bool on) { set_hook(0, on); }
    void set_physics_process(bool on) { set_hook(1, on); }
    bool is_processing() const { return hooks_[0]; }
    bool is_physics_processing() const { return hooks_[1]; }
    bool rests_while_hidden() const { return rests_hidden_; }
    virtual void enter_tree() {}
    virtual void exit_tree() {}
    // Whether what a node that `covers_view` paints is solid on this canvas: a picture
    // may be swapped by a content pack for a see-through one.
    virtual bool paints_opaque(Canvas& /*canvas*/) const { return true; }
    // Draw this node only; the transform and colour are the final ones.
    virtual void draw(Canvas& /*canvas*/, const Transform2D& /*xf*/, Color /*mod*/) const {}
    // Nodes that draw nothing are skipped by the draw pass.
    virtual bool draws() const { return false; }

protected:
    // Copies every property but the tree links.
    Node(const Node& o);
    // A kind whose process only keeps its own look and arrangement in step with what it
    // shows says so: while it is not visible it may miss frames, and it runs again in
    // the frame it shows, before that frame is drawn.
    void set_rests_while_hidden(bool on);
    // Each kind returns a copy of itself: `return std::make_unique<Kind>(*this);`
    virtual std::unique_ptr<Node> clone_self() const { return std::unique_ptr<Node>(new Node(*this)); }

private:
    friend class SceneTree;
    friend class CanvasLayer;
    void attach(std::unique_ptr<Node> n);
    void set_tree(SceneTree* t);
    void set_hook(int hook, bool on);
    void add_hook_counts(int sign);  // this subtree's counts, to every ancestor
    bool awake() const { return hooks_[0] && !rests_hidden_; }
    void add_awake(uint32_t delta);  // to this node and every ancestor (delta may be -1u)
    void widen_hooks(int hook) {
        hook_from_[hook] = 0;
        hook_to_[hook] = UINT32_MAX;
        ++children_epoch_;
    }
    void widen_hooks() {
        widen_hooks(0);
        widen_hooks(1);
    }

    SceneTree* tree_ = nullptr;
};

// Draws its subtree above or below the main view, unaffected by the camera.
class CanvasLayer : public Node {
public:
    CanvasLayer() { is_layer_ = true; }

    int layer = 1;
    bool follow_camera = false;
    // A lens inside its parent's layer: drawn and picked there, in tree and z order,
    // through its own transform on top of the parent's view, while its nodes keep their
    // global positions in its own units (a zoom that leaves the rules untouched).
    bool lens = false;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<CanvasLayer>(*this); }
};

}  // namespace eng
