/*
 * Ties a node's registration with the physics world to its time in the tree, places its shapes in
 * world space on request, and answers an area's overlap queries by filtering the one list the
 * physics world gives for it.
 */
#include "engine/physics/collision_object.hpp"

#include "engine/physics/physics_world.hpp"

namespace eng {

CollisionObject::~CollisionObject() {
    // Destroyed while still in the tree: no exit_tree came, and this is half gone already.
    physics().remove(this, false);
}

void CollisionObject::enter_tree() { physics().add(this); }
void CollisionObject::exit_tree() { physics().remove(this, true); }

void CollisionObject::world_shapes(std::vector<WorldShape>& out) const {
    // Resizing instead of clearing keeps the corner storage of entries already there, which
    // to_world then refills.
    out.resize(shapes.size());
    Transform2D xf = global_transform();
    for (size_t i = 0; i < shapes.size(); ++i) to_world(shapes[i], xf, out[i]);
}

std::vector<Area*> Area::overlapping_areas() const {
    std::vector<Area*> out;
    // The kind is the only check before the static_cast, so nothing but an Area may carry
    // Kind::Area.
    for (CollisionObject* o : physics().overlaps_of(this))
        if (o->kind() == Kind::Area) out.push_back(static_cast<Area*>(o));
    return out;
}

std::vector<Node*> Area::overlapping_bodies() const {
    std::vector<Node*> out;
    for (CollisionObject* o : physics().overlaps_of(this))
        if (o->kind() != Kind::Area) out.push_back(o);
    return out;
}

bool Area::overlaps(const Node* other) const {
    for (CollisionObject* o : physics().overlaps_of(this))
        if (o == other) return true;
    return false;
}

}  // namespace eng
