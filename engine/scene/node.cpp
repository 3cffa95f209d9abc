#include "engine/scene/node.hpp"

#include <algorithm>

#include "engine/scene/scene_tree.hpp"

namespace eng {

Node::Node(const Node& o)
    : position(o.position),
      rotation(o.rotation),
      scale(o.scale),
      hooks_{o.hooks_[0], o.hooks_[1]},
      is_layer_(o.is_layer_),
      process_mode(o.process_mode),
      visible(o.visible),
      z_relative(o.z_relative),
      z_index(o.z_index),
      name(o.name),
      modulate(o.modulate),
      self_modulate(o.self_modulate) {
    hook_count_[0] = hooks_[0];
    hook_count_[1] = hooks_[1];
    rests_hidden_ = o.rests_hidden_;
    awake_count_ = awake();
}

// Only reached when the kind has no hook of its own: nothing to walk to next time.
void Node::process(double) { set_process(false); }
void Node::physics_process(double) { set_physics_process(false); }

void Node::set_hook(int hook, bool on) {
    if (hooks_[hook] == on) return;
    hooks_[hook] = on;
    for (Node* n = this; n; n = n->parent_) {
        if (on && n->hook_count_[hook] == 0 && n->parent_) n->parent_->widen_hooks(hook);
        n->hook_count_[hook] += on ? 1u : ~0u;
    }
    if (hook == 0 && !rests_hidden_) add_awake(on ? 1u : ~0u);
}

void Node::set_rests_while_hidden(bool on) {
    if (rests_hidden_ == on) return;
    rests_hidden_ = on;
    if (hooks_[0]) add_awake(on ? ~0u : 1u);
}

void Node::add_awake(uint32_t delta) {
    for (Node* n = this; n; n = n->parent_) n->awake_count_ += delta;
}

void Node::add_hook_counts(int sign) {
    for (Node* p = parent_; p; p = p->parent_) {
        for (int h = 0; h < 2; ++h) {
            if (sign > 0 && hook_count_[h] && p->hook_count_[h] == 0 && p->parent_) p->parent_->widen_hooks(h);
            p->hook_count_[h] += sign > 0 ? hook_count_[h] : 0u - hook_count_[h];
        }
        p->awake_count_ += sign > 0 ? awake_count_ : 0u - awake_count_;
    }
}

Node::~Node() {
    tasks.cancel_all();
    // Children go first, deepest first, while their parent still exists.
    while (!children_.empty()) children_.pop_back();
    if (tree_) tree_->node_exiting(this);
}

size_t Node::index_in_parent() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

void Node::attach(std::unique_ptr<Node> n) {
    if (!n) return;
    if (n->parent_) {
        // Already somewhere: move it.
        auto owned = n->detach();
        n.release();
        n = std::move(owned);
    }
    n->parent_ = this;
    n->add_hook_counts(+1);
    Node* raw = n.get();
    children_.push_back(std::move(n));
    widen_hooks();
    if (tree_) raw->set_tree(tree_);
}

void Node::set_tree(SceneTree* t) {
    if (tree_ == t) return;
    if (tree_ && !t) {
        exit_tree();
        tree_exiting.emit();
        tree_->node_exiting(this);
    }
    tree_ = t;
    if (t) {
        t->node_entered(this);
        enter_tree();
    }
    // A listener may add or remove children meanwhile: walk by position and identity.
    for (size_t i = 0; i < children_.size();) {
        Node* c = children_[i].get();
        c->set_tree(t);
        if (i < children_.size() && children_[i].get() == c) ++i;
    }
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) {
            std::unique_ptr<Node> self = std::move(s[i]);
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
            parent_->widen_hooks();  // the siblings after it moved up
            add_hook_counts(-1);
            parent_ = nullptr;
            detaching_ = true;
            set_tree(nullptr);
            detaching_ = false;
            if (free_requested_) return nullptr;  // a listener freed it while it left
            return self;
        }
    }
    return nullptr;
}

void Node::move_child(Node* c, size_t index) {
    auto& s = children_;
    auto it = std::find_if(s.begin(), s.end(), [&](auto& p) { return p.get() == c; });
    if (it == s.end()) return;
    auto owned = std::move(*it);
    s.erase(it);
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    widen_hooks();
}

void Node::free() {
    if (detaching_) {
        free_requested_ = true;  // the detach in progress owns it and deletes it
        return;
    }
    SceneTree* t = tree_;
    if (!parent_) {
        delete this;  // a detached root handed to free() is owned by no one else
        return;
    }
    auto self = detach();
    // While the tree is being walked the node may be the one running: delete it later.
    if (t && t->walking()) t->keep_until_flush(std::move(self));
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) tree_->queue_free(this);
}

void Node::clear_children(size_t keep) {
    while (children_.size() > keep) children_.back()->free();
}

Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

std::unique_ptr<Node> Node::clone() const {
    auto copy = clone_self();
    for (auto& c : children_) copy->attach(c->clone());
    return copy;
}

// From the top down, as the physics world composes it with the ancestors it has
// already placed: both give the very same numbers.
Transform2D Node::global_transform() const {
    if (!parent_ || parent_->is_layer_) return transform();
    return parent_->global_transform() * transform();
}

Vec2 Node::global_position() const { return global_transform().o; }

void Node::set_global_position(Vec2 p) {
    if (!parent_ || parent_->is_layer_) {
        position = p;
        return;
    }
    position = parent_->global_transform().inverse().apply(p);
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

bool Node::can_process() const {
    bool paused = tree_ ? tree_->paused() : false;
    if (!paused) return true;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->process_mode == ProcessMode::Always) return true;
        if (n->process_mode == ProcessMode::Pausable) return false;
    }
    return false;
}

}  // namespace eng
