#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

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

// A battle has thousands of objects scattered through the heap: fetch the ones a few
// slots ahead, then their shapes and the nodes above them, while this one is placed.
// Each stage reads only what the stage before brought in. Inlined on purpose: the
// compiler sees a call that only prefetches as doing nothing.
[[gnu::always_inline]] inline void PhysicsWorld::prefetch(size_t k) const {
    auto at = [&](size_t d) { return k + d < slots_.size() ? slots_[k + d].obj : nullptr; };
    auto front = [](const Node* n) {  // where a node keeps its transform and parent
        __builtin_prefetch(n);
        __builtin_prefetch(reinterpret_cast<const char*>(n) + 64);
    };
    if (const CollisionObject* o = at(30)) {
        front(o);
        __builtin_prefetch(&o->shapes);
        __builtin_prefetch(&o->reg_ + 1);  // where the kind's own fields start
    }
    if (const CollisionObject* o = at(20)) {
        if (!o->shapes.empty()) {
            __builtin_prefetch(o->shapes.data());
            __builtin_prefetch(reinterpret_cast<const char*>(o->shapes.data()) + 64);
        }
        if (o->parent()) front(o->parent());
    }
    const CollisionObject* o = at(10);
    const Node* p = o ? o->parent() : nullptr;
    if (p && p->parent()) front(p->parent());
}

void PhysicsWorld::gather() {
    active_.clear();
    shape_owner_.clear();
    size_t n_shapes = 0;
    for (size_t k = 0; k < slots_.size(); ++k) {
        prefetch(k);
        const Slot& s = slots_[k];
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
        bool finite = true;
        for (size_t k = 0; k < o->shapes.size(); ++k) {
            WorldShape& w = shapes_[n_shapes + k];
            to_world(o->shapes[k], xf, w);
            finite = finite && std::isfinite(w.lo.x) && std::isfinite(w.lo.y) && std::isfinite(w.hi.x) &&
                     std::isfinite(w.hi.y);
        }
        // A node flung to infinity or NaN would poison the grid: it overlaps nothing.
        if (!finite) continue;
        n_shapes += o->shapes.size();
        shape_owner_.resize(n_shapes, static_cast<uint32_t>(active_.size()));
        active_.push_back({s.id, o});
    }
}

void PhysicsWorld::test_pair(uint32_t i, uint32_t j) {
    const WorldShape &si = shapes_[i], &sj = shapes_[j];
    if (shape_owner_[i] == shape_owner_[j] || !boxes_overlap(si.lo, si.hi, sj.lo, sj.hi)) return;
    const Active& a = active_[shape_owner_[i]];
    const Active& b = active_[shape_owner_[j]];
    bool ab = reports(*a.obj, *b.obj), ba = reports(*b.obj, *a.obj);
    if ((!ab && !ba) || !overlaps(si, sj)) return;
    if (ab) found_.push_back({a.id, b.id});
    if (ba) found_.push_back({b.id, a.id});
}

// Uniform grid over the shapes (not whole objects, so a pot made of many segments is
// many small boxes). Cells are about the mean shape size; shapes much larger
// than that are checked against everything instead.
void PhysicsWorld::broadphase() {
    found_.clear();
    size_t n = shape_owner_.size();
    if (n < 2) return;
    Vec2 lo = shapes_[0].lo, hi = shapes_[0].hi;
    float extent = 0;
    for (size_t i = 0; i < n; ++i) {
        const WorldShape& w = shapes_[i];
        lo = {std::min(lo.x, w.lo.x), std::min(lo.y, w.lo.y)};
        hi = {std::max(hi.x, w.hi.x), std::max(hi.y, w.hi.y)};
        extent += std::max(w.hi.x - w.lo.x, w.hi.y - w.lo.y);
    }
    float cell = std::max(extent / static_cast<float>(n), 1.f);
    auto cells_along = [&](float span) { return static_cast<size_t>(span / cell) + 1; };
    while (cells_along(hi.x - lo.x) * cells_along(hi.y - lo.y) > 4 * n + 64) cell *= 2;
    size_t nx = cells_along(hi.x - lo.x), ny = cells_along(hi.y - lo.y);
    auto cx = [&](float x) { return std::min(static_cast<size_t>((x - lo.x) / cell), nx - 1); };
    auto cy = [&](float y) { return std::min(static_cast<size_t>((y - lo.y) / cell), ny - 1); };
    constexpr size_t BIG = 64;  // cells

    big_.clear();
    cell_start_.assign(nx * ny + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const WorldShape& w = shapes_[i];
        size_t x0 = cx(w.lo.x), x1 = cx(w.hi.x), y0 = cy(w.lo.y), y1 = cy(w.hi.y);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > BIG) {
            big_.push_back(i);
            continue;
        }
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x) ++cell_start_[y * nx + x + 1];
    }
    for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
    cell_items_.resize(cell_start_.back());
    cell_fill_.assign(cell_start_.begin(), cell_start_.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
        const WorldShape& w = shapes_[i];
        size_t x0 = cx(w.lo.x), x1 = cx(w.hi.x), y0 = cy(w.lo.y), y1 = cy(w.hi.y);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > BIG) continue;
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x) cell_items_[cell_fill_[y * nx + x]++] = i;
    }

    for (size_t c = 0; c + 1 < cell_start_.size(); ++c)
        for (size_t p = cell_start_[c]; p < cell_start_[c + 1]; ++p)
            for (size_t q = p + 1; q < cell_start_[c + 1]; ++q) {
                uint32_t i = cell_items_[p], j = cell_items_[q];
                const WorldShape &si = shapes_[i], &sj = shapes_[j];
                if (!boxes_overlap(si.lo, si.hi, sj.lo, sj.hi)) continue;
                // A pair sharing several cells is tested only in the one holding
                // the corner of their common box.
                if (cy(std::max(si.lo.y, sj.lo.y)) * nx + cx(std::max(si.lo.x, sj.lo.x)) != c) continue;
                test_pair(i, j);
            }
    // Big ones against everything, and against each other once.
    is_big_.assign(n, false);
    for (uint32_t b : big_) is_big_[b] = true;
    for (uint32_t b : big_)
        for (uint32_t j = 0; j < n; ++j)
            if (j != b && !(is_big_[j] && j < b)) test_pair(b, j);
}

void PhysicsWorld::step() {
    if (stepping_) return;  // a listener stepping again would see half-delivered reports
    stepping_ = true;
    std::erase_if(slots_, [](const Slot& s) { return !s.obj; });
    gather();

    broadphase();
    // Objects with several shapes may meet more than once.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

    // What changed since the last step: exits first, then enters, each by registration
    // order. Both lists are sorted, so one walk along them finds both.
    reports_.clear();
    enters_.clear();
    auto f = found_.begin();
    for (const Pair& p : pairs_) {
        for (; f != found_.end() && *f < p; ++f) enters_.push_back({*f, true});
        if (f != found_.end() && *f == p) ++f;
        else reports_.push_back({p, false});
    }
    for (; f != found_.end(); ++f) enters_.push_back({*f, true});
    reports_.insert(reports_.end(), enters_.begin(), enters_.end());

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
