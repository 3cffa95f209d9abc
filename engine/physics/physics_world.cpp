#include "engine/physics/physics_world.hpp"

#include <algorithm>

namespace eng {

void PhysicsWorld::add(CollisionObject* o) {
    if (o->reg_.id) return;
    o->reg_.id = next_id_++;
    slots_.push_back({o->reg_.id, o});
}

CollisionObject* PhysicsWorld::find(uint64_t id) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& s, uint64_t v) { return s.id < v; });
    return it != slots_.end() && it->id == id ? it->obj : nullptr;
}

size_t PhysicsWorld::object_count() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.obj; }));
}

void PhysicsWorld::remove(CollisionObject* o, bool report) {
    uint64_t id = o->reg_.id;
    if (!id) return;
    o->reg_.id = 0;
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& s, uint64_t v) { return s.id < v; });
    if (it != slots_.end() && it->id == id) it->obj = nullptr;

    if (o->kind() == CollisionObject::Kind::Static) {
        // No body may keep pointing at a wall that is gone.
        for (auto& s : slots_)
            if (s.obj && s.obj->kind() == CollisionObject::Kind::Kinematic)
                std::erase_if(static_cast<KinematicBody*>(s.obj)->collisions_,
                              [o](const SlideCollision& c) { return c.collider == o; });
    }

    std::vector<Pair> gone;
    for (auto p = pairs_.begin(); p != pairs_.end();) {
        if (p->first == id || p->second == id) {
            gone.push_back(*p);
            p = pairs_.erase(p);
        } else {
            ++p;
        }
    }
    if (!report) return;
    // Still whole while it leaves the tree: tell both sides. A listener may free
    // others on the way, so each is looked up again before it is told.
    for (const Pair& p : gone) {
        CollisionObject* r = p.first == id ? o : find(p.first);
        CollisionObject* t = p.second == id ? o : find(p.second);
        if (r && t) emit(r, t, false);
    }
}

bool PhysicsWorld::reports(const CollisionObject& a, const CollisionObject& b) {
    if (&a == &b || a.kind() != CollisionObject::Kind::Area) return false;
    if (!static_cast<const Area&>(a).monitoring) return false;
    if (b.kind() == CollisionObject::Kind::Area && !static_cast<const Area&>(b).monitorable) return false;
    return (a.collision_mask & b.collision_layer) != 0;
}

bool PhysicsWorld::touching(const Active& a, const Active& b) const {
    for (uint32_t i = a.first; i < a.first + a.count; ++i)
        for (uint32_t j = b.first; j < b.first + b.count; ++j)
            if (overlaps(shapes_[i], shapes_[j])) return true;
    return false;
}

void PhysicsWorld::gather() {
    active_.clear();
    size_t n_shapes = 0;
    for (const Slot& s : slots_) {
        CollisionObject* o = s.obj;
        if (!o || o->shapes.empty()) continue;
        switch (o->kind()) {
            case CollisionObject::Kind::Area: {
                auto* a = static_cast<Area*>(o);
                if (!a->monitoring && !a->monitorable) continue;
                break;
            }
            case CollisionObject::Kind::Static:
                if (!static_cast<StaticBody*>(o)->enabled) continue;
                break;
            case CollisionObject::Kind::Kinematic: break;
        }
        Transform2D xf = o->global_transform();
        if (shapes_.size() < n_shapes + o->shapes.size()) shapes_.resize(n_shapes + o->shapes.size());
        Active act{s.id, o, {}, {}, static_cast<uint32_t>(n_shapes), static_cast<uint32_t>(o->shapes.size())};
        for (size_t k = 0; k < o->shapes.size(); ++k) {
            WorldShape& w = shapes_[n_shapes + k];
            to_world(o->shapes[k], xf, w);
            if (k == 0) {
                act.lo = w.lo;
                act.hi = w.hi;
            } else {
                act.lo = {std::min(act.lo.x, w.lo.x), std::min(act.lo.y, w.lo.y)};
                act.hi = {std::max(act.hi.x, w.hi.x), std::max(act.hi.y, w.hi.y)};
            }
        }
        n_shapes += o->shapes.size();
        active_.push_back(act);
    }
}

void PhysicsWorld::step() {
    if (stepping_) return;  // a listener stepping again would see half-delivered reports
    stepping_ = true;
    std::erase_if(slots_, [](const Slot& s) { return !s.obj; });
    gather();

    // Broadphase: sort and sweep along the axis the objects spread out most on.
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Vec2 c = (active_[i].lo + active_[i].hi) * 0.5f;
        if (i == 0) {
            min_x = max_x = c.x;
            min_y = max_y = c.y;
        }
        min_x = std::min(min_x, c.x), max_x = std::max(max_x, c.x);
        min_y = std::min(min_y, c.y), max_y = std::max(max_y, c.y);
    }
    bool along_x = max_x - min_x >= max_y - min_y;
    auto lo_of = [&](uint32_t i) { return along_x ? active_[i].lo.x : active_[i].lo.y; };
    order_.resize(active_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        float la = lo_of(a), lb = lo_of(b);
        return la < lb || (la == lb && a < b);
    });

    found_.clear();
    for (size_t ii = 0; ii < order_.size(); ++ii) {
        const Active& a = active_[order_[ii]];
        float end = along_x ? a.hi.x : a.hi.y;
        for (size_t jj = ii + 1; jj < order_.size(); ++jj) {
            const Active& b = active_[order_[jj]];
            if (lo_of(order_[jj]) > end) break;
            if (!boxes_overlap(a.lo, a.hi, b.lo, b.hi)) continue;
            bool ab = reports(*a.obj, *b.obj), ba = reports(*b.obj, *a.obj);
            if ((!ab && !ba) || !touching(a, b)) continue;
            if (ab) found_.push_back({a.id, b.id});
            if (ba) found_.push_back({b.id, a.id});
        }
    }
    std::sort(found_.begin(), found_.end());

    // What changed since the last step: exits first, then enters, each by registration order.
    reports_.clear();
    for (const Pair& p : pairs_)
        if (!std::binary_search(found_.begin(), found_.end(), p)) reports_.push_back({p, false});
    for (const Pair& p : found_)
        if (!pairs_.count(p)) reports_.push_back({p, true});

    // Listeners may free nodes: each report looks its two sides up again.
    for (const Report& r : reports_) deliver(r);
    stepping_ = false;
}

void PhysicsWorld::deliver(const Report& r) {
    CollisionObject* rep = find(r.pair.first);
    CollisionObject* tgt = find(r.pair.second);
    if (!rep || !tgt) return;
    if (r.enter ? !pairs_.insert(r.pair).second : pairs_.erase(r.pair) == 0) return;
    emit(rep, tgt, r.enter);
}

void PhysicsWorld::emit(CollisionObject* reporter, CollisionObject* target, bool enter) {
    auto* a = static_cast<Area*>(reporter);
    if (target->kind() == CollisionObject::Kind::Area) {
        auto* other = static_cast<Area*>(target);
        enter ? a->area_entered.emit(other) : a->area_exited.emit(other);
    } else {
        enter ? a->body_entered.emit(target) : a->body_exited.emit(target);
    }
}

std::vector<CollisionObject*> PhysicsWorld::overlaps_of(const CollisionObject* reporter) const {
    std::vector<CollisionObject*> out;
    uint64_t id = reporter->reg_.id;
    if (!id) return out;
    for (auto it = pairs_.lower_bound({id, 0}); it != pairs_.end() && it->first == id; ++it)
        if (CollisionObject* t = find(it->second)) out.push_back(t);
    return out;
}

void PhysicsWorld::walls_near(Vec2 lo, Vec2 hi, uint32_t mask, std::vector<WorldShape>& shapes,
                              std::vector<StaticBody*>& owners) const {
    shapes.clear();
    owners.clear();
    WorldShape w;
    for (const Slot& s : slots_) {
        if (!s.obj || s.obj->kind() != CollisionObject::Kind::Static) continue;
        auto* wall = static_cast<StaticBody*>(s.obj);
        if (!wall->enabled || !(mask & wall->collision_layer)) continue;
        Transform2D xf = wall->global_transform();
        for (const CollisionShape& cs : wall->shapes) {
            to_world(cs, xf, w);
            if (!boxes_overlap(lo, hi, w.lo, w.hi)) continue;
            shapes.push_back(w);
            owners.push_back(wall);
        }
    }
}

PhysicsWorld& physics() {
    // Never destroyed: nodes living in static storage may still leave it at exit.
    static PhysicsWorld* w = new PhysicsWorld;
    return *w;
}

}  // namespace eng
