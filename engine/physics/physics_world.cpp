#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void PhysicsWorld::add(CollisionObject* o) {
    if (o->reg_.id) return;
    o->reg_.id = next_id_++;
    slots_.push_back({o->reg_.id, o});
    if (o->kind() == CollisionObject::Kind::Static) statics_.push_back(o);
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
        std::erase(statics_, o);
        // No body may keep pointing at a wall that is gone.
        for (auto& s : slots_)
            if (s.obj && s.obj->kind() == CollisionObject::Kind::Kinematic)
                std::erase_if(static_cast<KinematicBody*>(s.obj)->collisions_,
                              [o](const SlideCollision& c) { return c.collider == o; });
    }

    const std::vector<Pair> gone = drop_pairs_of(id);
    if (!report) return;
    // Still whole while it leaves the tree: tell both sides. A listener may free
    // others on the way, so each is looked up again before it is told.
    for (const Pair& p : gone) {
        CollisionObject* r = p.first == id ? o : find(p.first);
        CollisionObject* t = p.second == id ? o : find(p.second);
        if (r && t) emit(r, t, false);
    }
}

// A battle has thousands of objects scattered through the heap: fetch the ones a few
// slots ahead, then their shapes and the nodes above them, while this one is placed.
// Each stage reads only what the stage before brought in. Inlined on purpose: the
// compiler sees a call that only prefetches as doing nothing.
[[gnu::always_inline]] inline void PhysicsWorld::prefetch(size_t k) const {
    auto at = [&](size_t d) { return k + d < slots_.size() ? slots_[k + d].obj : nullptr; };
    // A node's parent and transform are on its first line; an object's layers, flags
    // and shapes on the first line of its own fields.
    if (const CollisionObject* o = at(30)) {
        __builtin_prefetch(o);
        __builtin_prefetch(&o->kind_);
    }
    if (const CollisionObject* o = at(20)) {
        if (!o->shapes.empty()) __builtin_prefetch(o->shapes.data());
        if (o->parent()) __builtin_prefetch(o->parent());
    }
    const CollisionObject* o = at(10);
    const Node* p = o ? o->parent() : nullptr;
    if (p && p->parent()) __builtin_prefetch(p->parent());
}

void PhysicsWorld::gather() {
    placed_.fill({});
    active_.clear();
    later_.clear();
    refs_.clear();
    n_shapes_ = 0;
    // One pass over the crowd. What watches is placed at once. What only may be looked
    // for waits until every watcher has said what it looks for: nothing else can be
    // reported, so nothing else is placed, and the pot's walls cost nothing here
    // unless an area watches them.
    uint32_t area_watch = 0, body_watch = 0;
    const bool crowd = slots_.size() > 256;  // only a crowd outgrows the cache
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (crowd) prefetch(k);
        CollisionObject* o = slots_[k].obj;
        if (!o || o->shapes.empty()) continue;
        if (o->kind() == CollisionObject::Kind::Static && !static_cast<StaticBody*>(o)->enabled) continue;
        bool watches_areas = false, watches_bodies = false;
        if (o->kind() == CollisionObject::Kind::Area) {
            auto* a = static_cast<Area*>(o);
            if (a->monitoring && a->collision_mask) {
                watches_areas = a->monitor_areas;
                watches_bodies = a->monitor_bodies;
                if (watches_areas) area_watch |= a->collision_mask;
                if (watches_bodies) body_watch |= a->collision_mask;
            }
        }
        if (watches_areas || watches_bodies) place(slots_[k], watches_areas, watches_bodies);
        else later_.push_back(static_cast<uint32_t>(k));
    }
    auto looked_for = [&](const CollisionObject* o) {
        if (o->kind() != CollisionObject::Kind::Area) return (o->collision_layer & body_watch) != 0;
        return static_cast<const Area*>(o)->monitorable && (o->collision_layer & area_watch);
    };
    for (uint32_t k : later_)
        if (looked_for(slots_[k].obj)) place(slots_[k], false, false);

    area_targets_.clear();
    body_targets_.clear();
    area_layers_ = body_layers_ = 0;
    for (const Active& a : active_) {
        if (!a.monitorable || !(a.layer & (a.is_area ? area_watch : body_watch))) continue;
        auto& targets = a.is_area ? area_targets_ : body_targets_;
        (a.is_area ? area_layers_ : body_layers_) |= a.layer;
        for (uint32_t i = a.first_shape; i < a.first_shape + a.shape_count; ++i) targets.push_back(i);
    }
}

// Its shapes in the world, and itself among the active.
void PhysicsWorld::place(const Slot& s, bool watches_areas, bool watches_bodies) {
    CollisionObject* o = s.obj;
    const Transform2D xf = placed(o);
    const auto count = static_cast<uint32_t>(o->shapes.size());
    if (shapes_.size() < n_shapes_ + count) shapes_.resize(n_shapes_ + count);
    bool finite = true;
    for (uint32_t i = 0; i < count; ++i) {
        WorldShape& w = shapes_[n_shapes_ + i];
        to_world(o->shapes[i], xf, w);
        finite =
            finite && std::isfinite(w.lo.x) && std::isfinite(w.lo.y) && std::isfinite(w.hi.x) && std::isfinite(w.hi.y);
    }
    // A node flung to infinity or NaN would poison the grid: it overlaps nothing.
    if (!finite) return;
    const bool is_area = o->kind() == CollisionObject::Kind::Area;
    const bool monitorable = !is_area || static_cast<Area*>(o)->monitorable;
    const auto owner = static_cast<uint32_t>(active_.size());
    for (uint32_t i = n_shapes_; i < n_shapes_ + count; ++i)
        refs_.push_back({{shapes_[i].lo, shapes_[i].hi}, s.id, i, owner, o->collision_layer, o->collision_mask});
    active_.push_back({s.id, n_shapes_, count, o->collision_layer, o->collision_mask, watches_areas, watches_bodies,
                       is_area, monitorable});
    n_shapes_ += count;
}

// Up to the nearest ancestor already placed in this step, or the top, then back down
// composing as global_transform does, so both give the same numbers.
Transform2D PhysicsWorld::placed(const Node* n) {
    auto slot = [&](const Node* a) -> Placed& {
        return placed_[(reinterpret_cast<uintptr_t>(a) >> 6) % placed_.size()];
    };
    std::array<const Node*, 32> chain;
    size_t depth = 0;
    const Node* top = nullptr;  // the nearest placed ancestor
    for (const Node* p = n->parent(); p && !p->is_canvas_layer(); p = p->parent()) {
        if (slot(p).node == p || depth == chain.size()) {
            top = p;
            break;
        }
        chain[depth++] = p;
    }
    Transform2D xf;
    if (top) {
        xf = slot(top).node == top ? slot(top).xf : top->global_transform();  // else too deep to keep
    } else if (depth > 0) {
        const Node* a = chain[--depth];  // the topmost: its own transform is its global one
        xf = a->transform();
        slot(a) = {a, xf};
    } else {
        return n->transform();
    }
    while (depth > 0) {
        const Node* a = chain[--depth];
        xf = xf * a->transform();
        // Kept only where others are likely to come by: a piece's own picture would
        // push its layer out of the table.
        if (a->child_count() >= 8) slot(a) = {a, xf};
    }
    return xf * n->transform();
}

void PhysicsWorld::Grid::build(const std::vector<Ref>& refs, const std::vector<uint32_t>& items) {
    big_.clear();
    start_.clear();
    spans_.clear();
    nx_ = ny_ = 0;
    if (items.empty()) return;
    lo_ = refs[items[0]].box.lo;
    hi_ = refs[items[0]].box.hi;
    float extent = 0;
    for (uint32_t i : items) {
        const Box& w = refs[i].box;
        lo_ = {std::min(lo_.x, w.lo.x), std::min(lo_.y, w.lo.y)};
        hi_ = {std::max(hi_.x, w.hi.x), std::max(hi_.y, w.hi.y)};
        extent += std::max(w.hi.x - w.lo.x, w.hi.y - w.lo.y);
    }
    const size_t n = items.size();
    cell_ = std::max(extent / static_cast<float>(n), 1.f);
    auto cells_along = [&](float span) { return static_cast<size_t>(span / cell_) + 1; };
    while (cells_along(hi_.x - lo_.x) * cells_along(hi_.y - lo_.y) > 4 * n + 64) cell_ *= 2;
    nx_ = cells_along(hi_.x - lo_.x);
    ny_ = cells_along(hi_.y - lo_.y);
    per_cell_ = 1 / cell_;
    constexpr size_t BIG = 64;  // cells

    start_.assign(nx_ * ny_ + 1, 0);
    for (uint32_t i : items) {
        const Span c = span(refs[i].box);
        if (size_t{c.x1 - c.x0 + 1} * (c.y1 - c.y0 + 1) > BIG) {
            big_.push_back(i);
            spans_.push_back({1, 0, 1, 0});  // covers no cell
            continue;
        }
        spans_.push_back(c);
        for (size_t y = c.y0; y <= c.y1; ++y)
            for (size_t x = c.x0; x <= c.x1; ++x) ++start_[y * nx_ + x + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    items_.resize(start_.back());  // every one written below
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < n; ++k) {
        const Span c = spans_[k];
        const Item item{refs[items[k]], c.x0, c.y0};
        for (size_t y = c.y0; y <= c.y1; ++y)
            for (size_t x = c.x0; x <= c.x1; ++x) items_[fill_[y * nx_ + x]++] = item;
    }
}

template <class F>
void PhysicsWorld::Grid::query(const std::vector<Ref>& refs, const std::vector<uint32_t>& shapes, F&& f) {
    if (nx_ == 0) return;
    auto meets = [](const Ref& a, const Ref& b) {
        return (a.mask & b.layer) && boxes_overlap(a.box.lo, a.box.hi, b.box.lo, b.box.hi);
    };
    for (uint32_t i : shapes)
        for (uint32_t j : big_)
            if (meets(refs[i], refs[j])) f(refs[i], refs[j]);
    // Sorted by the cell of each query's low corner, in one pass over the cells.
    const size_t cells = nx_ * ny_;
    first_.assign(cells + 1, 0);
    cells_.resize(shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) {
        const Box& s = refs[shapes[k]].box;
        cells_[k] = static_cast<uint32_t>(cell_y(s.lo.y) * nx_ + cell_x(s.lo.x));
        ++first_[cells_[k] + 1];
    }
    for (size_t c = 1; c <= cells; ++c) first_[c] += first_[c - 1];
    order_.resize(shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) order_[first_[cells_[k]]++] = refs[shapes[k]];

    for (const Ref& q : order_) {
        const Box& s = q.box;
        if (!boxes_overlap(s.lo, s.hi, lo_, hi_)) continue;
        const Span qs = span(s);
        for (size_t y = qs.y0; y <= qs.y1; ++y)
            for (size_t x = qs.x0; x <= qs.x1; ++x) {
                const size_t c = y * nx_ + x;
                for (uint32_t p = start_[c]; p < start_[c + 1]; ++p) {
                    const Item& w = items_[p];
                    if (!meets(q, w.ref)) continue;
                    // Met in several cells: only in the one holding the corner of the common
                    // box. The cell of a coordinate only grows with it, so that corner's cell
                    // is the later of the two first cells.
                    if (std::max(w.x0, qs.x0) != x || std::max(w.y0, qs.y0) != y) continue;
                    f(q, w.ref);
                }
            }
    }
}

void PhysicsWorld::broadphase() {
    found_.clear();
    search(area_targets_, area_layers_, area_grid_, &Active::watches_areas);
    search(body_targets_, body_layers_, body_grid_, &Active::watches_bodies);
}

// Every shape of the areas watching one kind against the shapes of that kind. When
// either side is small (one foxfire against a pot of pieces, a pot of pieces against
// the foxfire's two bodies) each pair is tried, else the targets go in a grid. An area
// whose mask meets none of the targets' layers is left out before either.
void PhysicsWorld::search(const std::vector<uint32_t>& targets, uint32_t layers, Grid& grid, bool Active::*watches) {
    if (targets.empty()) return;
    // Boxes and layers are tested first, then shapes.
    auto meet = [&](const Ref& a, const Ref& b) {
        if (a.owner == b.owner || !overlaps(shapes_[a.shape], shapes_[b.shape])) return;
        found_.push_back({a.id, b.id});
    };
    auto against_all = [&](uint32_t i) {
        const Ref& a = refs_[i];
        for (uint32_t j : targets) {
            const Ref& b = refs_[j];
            if ((a.mask & b.layer) && boxes_overlap(a.box.lo, a.box.hi, b.box.lo, b.box.hi)) meet(a, b);
        }
    };
    constexpr size_t FEW = 8;
    const bool few_targets = targets.size() <= FEW;
    watchers_.clear();
    for (const Active& a : active_) {
        if (!(a.*watches) || !(a.mask & layers)) continue;
        for (uint32_t i = a.first_shape; i < a.first_shape + a.shape_count; ++i) {
            if (few_targets) against_all(i);
            else watchers_.push_back(i);
        }
    }
    if (few_targets) return;
    if (watchers_.size() <= FEW) {
        for (uint32_t i : watchers_) against_all(i);
        return;
    }
    grid.build(refs_, targets);
    grid.query(refs_, watchers_, meet);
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
    for (uint32_t k = 0; k < pairs_.size(); ++k) {
        if (dropped_[k]) continue;
        const Pair& p = pairs_[k];
        for (; f != found_.end() && *f < p; ++f) enters_.push_back({*f, 0, true});
        if (f != found_.end() && *f == p) ++f;
        else reports_.push_back({p, k, false});
    }
    for (; f != found_.end(); ++f) enters_.push_back({*f, 0, true});
    reports_.insert(reports_.end(), enters_.begin(), enters_.end());

    // Listeners may free nodes: each report looks its two sides up again.
    for (const Report& r : reports_) deliver(r);
    if (any_dropped_ || !entered_.empty()) settle_pairs();
    stepping_ = false;
}

void PhysicsWorld::deliver(const Report& r) {
    CollisionObject* rep = find(r.pair.first);
    CollisionObject* tgt = find(r.pair.second);
    if (!rep || !tgt) return;
    if (r.enter) {
        entered_.push_back(r.pair);
    } else {
        if (dropped_[r.at]) return;  // its object left on the way
        dropped_[r.at] = 1;
        any_dropped_ = true;
    }
    emit(rep, tgt, r.enter);
}

// The pairs as delivered: those still held, and those entered, in one order.
void PhysicsWorld::settle_pairs() {
    kept_.clear();
    auto e = entered_.begin();
    for (size_t k = 0; k < pairs_.size(); ++k) {
        if (dropped_[k]) continue;
        for (; e != entered_.end() && *e < pairs_[k]; ++e) kept_.push_back(*e);
        kept_.push_back(pairs_[k]);
    }
    kept_.insert(kept_.end(), e, entered_.end());
    pairs_.swap(kept_);
    dropped_.assign(pairs_.size(), 0);
    any_dropped_ = false;
    entered_.clear();
    by_target_ready_ = false;
}

// Marks every pair of `id` dropped and returns them in order.
std::vector<PhysicsWorld::Pair> PhysicsWorld::drop_pairs_of(uint64_t id) {
    std::vector<Pair> gone;
    auto drop = [&](uint32_t k) {
        if (dropped_[k]) return;
        dropped_[k] = 1;
        any_dropped_ = true;
        gone.push_back(pairs_[k]);
    };
    auto k = static_cast<uint32_t>(std::lower_bound(pairs_.begin(), pairs_.end(), Pair{id, 0}) - pairs_.begin());
    for (; k < pairs_.size() && pairs_[k].first == id; ++k) drop(k);
    if (!by_target_ready_) {
        by_target_.resize(pairs_.size());
        for (uint32_t i = 0; i < pairs_.size(); ++i) by_target_[i] = i;
        std::sort(by_target_.begin(), by_target_.end(), [&](uint32_t a, uint32_t b) {
            return std::pair{pairs_[a].second, pairs_[a].first} < std::pair{pairs_[b].second, pairs_[b].first};
        });
        by_target_ready_ = true;
    }
    auto t = std::lower_bound(by_target_.begin(), by_target_.end(), id,
                              [&](uint32_t i, uint64_t v) { return pairs_[i].second < v; });
    for (; t != by_target_.end() && pairs_[*t].second == id; ++t) drop(*t);
    for (const Pair& p : entered_)
        if (p.first == id || p.second == id) gone.push_back(p);
    std::erase_if(entered_, [id](const Pair& p) { return p.first == id || p.second == id; });
    std::sort(gone.begin(), gone.end());
    return gone;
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
    // Those held, and those entered in a step still being delivered, by target.
    auto k = static_cast<size_t>(std::lower_bound(pairs_.begin(), pairs_.end(), Pair{id, 0}) - pairs_.begin());
    auto e = std::lower_bound(entered_.begin(), entered_.end(), Pair{id, 0});
    auto take = [&](uint64_t target) {
        if (CollisionObject* t = find(target)) out.push_back(t);
    };
    for (; k < pairs_.size() && pairs_[k].first == id; ++k) {
        if (dropped_[k]) continue;
        for (; e != entered_.end() && e->first == id && e->second < pairs_[k].second; ++e) take(e->second);
        take(pairs_[k].second);
    }
    for (; e != entered_.end() && e->first == id; ++e) take(e->second);
    return out;
}

void PhysicsWorld::walls_near(Vec2 lo, Vec2 hi, uint32_t mask, std::vector<WorldShape>& shapes,
                              std::vector<StaticBody*>& owners, std::span<const PlacedWall> placed) const {
    shapes.clear();
    owners.clear();
    WorldShape w;
    for (CollisionObject* o : statics_) {
        auto* wall = static_cast<StaticBody*>(o);
        if (!wall->enabled || !(mask & wall->collision_layer)) continue;
        auto known = std::find_if(placed.begin(), placed.end(), [&](const PlacedWall& p) { return p.wall == wall; });
        if (known != placed.end() && known->misses) continue;
        const Transform2D xf = known != placed.end() ? known->xf : wall->global_transform();
        // A pot is many segments, and a body meets a few: the others are told apart in
        // the wall's own space, by a box around the query box as the wall sees it.
        const float det = xf.x.x * xf.y.y - xf.y.x * xf.x.y;
        Vec2 near_lo, near_hi;
        if (det != 0) box_seen_by(xf.inverse(), lo, hi, near_lo, near_hi);
        for (const CollisionShape& cs : wall->shapes) {
            const bool plain_segment = cs.kind == CollisionShape::Kind::Segment && cs.rotation == 0;
            if (det != 0 && plain_segment) {
                const Vec2 a = cs.a + cs.offset, b = cs.b + cs.offset;
                if (!boxes_overlap(near_lo, near_hi, {std::min(a.x, b.x), std::min(a.y, b.y)},
                                   {std::max(a.x, b.x), std::max(a.y, b.y)}))
                    continue;
            }
            to_world(cs, xf, w);
            if (!boxes_overlap(lo, hi, w.lo, w.hi)) continue;
            shapes.push_back(w);
            owners.push_back(wall);
        }
    }
}

void PhysicsWorld::enclosures(uint32_t mask, std::vector<StaticBody*>& out) const {
    out.clear();
    for (CollisionObject* o : statics_) {
        auto* wall = static_cast<StaticBody*>(o);
        if (wall->encloses && wall->enabled && (mask & wall->collision_layer)) out.push_back(wall);
    }
}

PhysicsWorld& physics() {
    // Never destroyed: nodes living in static storage may still leave it at exit.
    static PhysicsWorld* w = new PhysicsWorld;
    return *w;
}

}  // namespace eng
