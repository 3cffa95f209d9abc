#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Whether two circles overlap, to the bit as collide() finds it for them.
bool circles_meet(Vec2 a, float ra, Vec2 b, float rb) {
    const float dist = (a - b).length(), rs = ra + rb;
    return !(dist >= rs && dist > 1e-4f);
}

}  // namespace

void PhysicsWorld::add(CollisionObject* o) {
    if (o->reg_.id) return;
    o->reg_.id = next_id_++;
    slots_.push_back({o->reg_.id, o});
    if (o->kind() == CollisionObject::Kind::Static) statics_.push_back(o);
}

// Ids are handed out one by one and kept in order, so an id sits no further in than its
// distance from the first, and exactly there while none before it has left: a crowd's
// reports find their objects without a search through it.
size_t PhysicsWorld::place_of(uint64_t id) const {
    if (slots_.empty() || id < slots_[0].id) return slots_.size();
    const auto end = static_cast<size_t>(std::min<uint64_t>(id - slots_[0].id + 1, slots_.size()));
    if (slots_[end - 1].id == id) return end - 1;
    const auto last = slots_.begin() + static_cast<ptrdiff_t>(end);
    auto it = std::lower_bound(slots_.begin(), last, id, [](const Slot& s, uint64_t v) { return s.id < v; });
    return it != last && it->id == id ? static_cast<size_t>(it - slots_.begin()) : slots_.size();
}

CollisionObject* PhysicsWorld::find(uint64_t id) const {
    const size_t k = place_of(id);
    return k < slots_.size() ? slots_[k].obj : nullptr;
}

size_t PhysicsWorld::object_count() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.obj; }));
}

void PhysicsWorld::remove(CollisionObject* o, bool report) {
    uint64_t id = o->reg_.id;
    if (!id) return;
    o->reg_.id = 0;
    if (const size_t k = place_of(id); k < slots_.size()) slots_[k].obj = nullptr;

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
    for (uint32_t i : kept_places_) placed_[i].node = nullptr;
    kept_places_.clear();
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
        if (watches_areas || watches_bodies) place(static_cast<uint32_t>(k), watches_areas, watches_bodies);
        else later_.push_back(static_cast<uint32_t>(k));
    }
    auto looked_for = [&](const CollisionObject* o) {
        if (o->kind() != CollisionObject::Kind::Area) return (o->collision_layer & body_watch) != 0;
        return static_cast<const Area*>(o)->monitorable && (o->collision_layer & area_watch);
    };
    for (uint32_t k : later_)
        if (looked_for(slots_[k].obj)) place(k, false, false);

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
void PhysicsWorld::place(uint32_t slot, bool watches_areas, bool watches_bodies) {
    CollisionObject* o = slots_[slot].obj;
    const Transform2D xf = placed(o);
    const auto first = static_cast<uint32_t>(refs_.size());
    const uint32_t kept = n_shapes_;
    for (const CollisionShape& cs : o->shapes) {
        if (n_shapes_ == shapes_.size()) shapes_.emplace_back();
        WorldShape& w = shapes_[n_shapes_];
        to_world(cs, xf, w);
        // A node flung to infinity or NaN would poison the grid: it overlaps nothing.
        if (!std::isfinite(w.lo.x) || !std::isfinite(w.lo.y) || !std::isfinite(w.hi.x) || !std::isfinite(w.hi.y)) {
            refs_.resize(first);
            n_shapes_ = kept;
            return;
        }
        const bool circle = !w.is_polygon && w.a == w.b;
        refs_.push_back(
            {{{w.lo, w.hi}, w.a, circle ? w.radius : -1, slot, n_shapes_, o->collision_layer}, o->collision_mask});
        // A circle is whole in its record; other shapes are kept for the narrow phase.
        if (!circle) ++n_shapes_;
    }
    const bool is_area = o->kind() == CollisionObject::Kind::Area;
    const bool monitorable = !is_area || static_cast<Area*>(o)->monitorable;
    active_.push_back({slots_[slot].id, first, static_cast<uint32_t>(o->shapes.size()), o->collision_layer,
                       o->collision_mask, watches_areas, watches_bodies, is_area, monitorable});
}

// Up to the nearest ancestor already placed in this step, or the top, then back down
// composing as global_transform does, so both give the same numbers.
Transform2D PhysicsWorld::placed(const Node* n) {
    auto keep = [&](const Node* a, const Transform2D& xf) {
        const auto i = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(a) >> 6) % placed_.size());
        placed_[i] = {a, xf};
        kept_places_.push_back(i);
    };
    std::array<const Node*, 32> chain;
    size_t depth = 0;
    Transform2D xf;
    bool from_top = true;
    for (const Node* p = n->parent(); p && !p->is_canvas_layer(); p = p->parent()) {
        const Placed& known = placed_[(reinterpret_cast<uintptr_t>(p) >> 6) % placed_.size()];
        if (known.node == p) {
            xf = known.xf;
            from_top = false;
            break;
        }
        if (depth == chain.size()) {  // too deep to keep
            xf = p->global_transform();
            from_top = false;
            break;
        }
        chain[depth++] = p;
    }
    if (from_top) {
        if (depth == 0) return n->transform();
        const Node* a = chain[--depth];  // the topmost: its own transform is its global one
        xf = a->transform();
        keep(a, xf);
    }
    while (depth > 0) {
        const Node* a = chain[--depth];
        xf = xf * a->transform();
        // Kept only where others are likely to come by: a piece's own picture would
        // push its layer out of the table.
        if (a->child_count() >= 8) keep(a, xf);
    }
    return xf * n->transform();
}

void PhysicsWorld::Grid::build(const std::vector<Ref>& refs, const std::vector<uint32_t>& items) {
    big_.clear();
    start_.clear();
    homes_.clear();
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
    cell_ = std::max(2 * extent / static_cast<float>(n), 1.f);
    auto cells_along = [&](float span) { return static_cast<size_t>(span / cell_) + 1; };
    while (cells_along(hi_.x - lo_.x) * cells_along(hi_.y - lo_.y) > 4 * n + 64) cell_ *= 2;
    nx_ = cells_along(hi_.x - lo_.x);
    ny_ = cells_along(hi_.y - lo_.y);
    per_cell_ = 1 / cell_;

    start_.assign(nx_ * ny_ + 1, 0);
    reach_ = {0, 0};
    for (uint32_t i : items) {
        const Box& b = refs[i].box;
        if (b.hi.x - b.lo.x > cell_ || b.hi.y - b.lo.y > cell_) {
            big_.push_back(i);
            homes_.push_back(UINT32_MAX);
            continue;
        }
        reach_ = {std::max(reach_.x, b.hi.x - b.lo.x), std::max(reach_.y, b.hi.y - b.lo.y)};
        homes_.push_back(static_cast<uint32_t>(cell(b.lo)));
        ++start_[homes_.back() + 1];
    }
    // Rounding in the widths and in a query's look back must not lose a low corner.
    const float far = std::max({std::abs(lo_.x), std::abs(lo_.y), std::abs(hi_.x), std::abs(hi_.y)}) + cell_;
    reach_ = reach_ + Vec2{far, far} * 0x1p-20f;
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    items_.resize(start_.back());  // every one written below
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < n; ++k)
        if (homes_[k] != UINT32_MAX) items_[fill_[homes_[k]]++] = refs[items[k]];
}

template <class F>
void PhysicsWorld::Grid::query(const std::vector<Ref>& refs, const std::vector<uint32_t>& shapes, F&& f) {
    if (nx_ == 0) return;
    // All five tests at once, and one branch: neighbours in a crowd meet or not at random.
    auto meets = [](const Ref& a, const Target& b) {
        return ((a.mask & b.layer) != 0) & (a.box.lo.x <= b.box.hi.x) & (b.box.lo.x <= a.box.hi.x) &
               (a.box.lo.y <= b.box.hi.y) & (b.box.lo.y <= a.box.hi.y);
    };
    for (uint32_t i : shapes)
        for (uint32_t j : big_)
            if (meets(refs[i], refs[j])) f(refs[i], refs[j]);
    // Sorted by the run of a few cells along a row that each query's low corner is in:
    // what a run's queries read is near enough to stay in the cache, and the count of
    // runs is small enough to stay there as well.
    constexpr int RUN_BITS = 4;  // runs of 16 cells
    const size_t runs = (nx_ * ny_ >> RUN_BITS) + 1;
    first_.assign(runs + 1, 0);
    cells_.resize(shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) {
        cells_[k] = static_cast<uint32_t>(cell(refs[shapes[k]].box.lo) >> RUN_BITS);
        ++first_[cells_[k] + 1];
    }
    for (size_t c = 1; c <= runs; ++c) first_[c] += first_[c - 1];
    order_.resize(shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k) order_[first_[cells_[k]]++] = refs[shapes[k]];

    for (const Ref& q : order_) {
        const Box& s = q.box;
        if (!boxes_overlap(s.lo, s.hi, lo_, hi_)) continue;
        // Every shape kept that overlaps has its low corner in this span, and only once.
        const size_t x0 = cell_x(s.lo.x - reach_.x), x1 = cell_x(s.hi.x);
        const size_t y0 = cell_y(s.lo.y - reach_.y), y1 = cell_y(s.hi.y);
        for (size_t y = y0; y <= y1; ++y) {
            const uint32_t end = start_[y * nx_ + x1 + 1];
            for (uint32_t p = start_[y * nx_ + x0]; p < end; ++p)
                if (meets(q, items_[p])) f(q, items_[p]);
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
    auto meet = [&](const Ref& a, const Target& b) {
        if (a.slot == b.slot) return;
        const bool touch = a.radius >= 0 && b.radius >= 0 ? circles_meet(a.centre, a.radius, b.centre, b.radius)
                                                          : overlaps(shape_of(a, circle_a_), shape_of(b, circle_b_));
        if (touch) found_.push_back(uint64_t{a.slot} << 32 | b.slot);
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
    // A watcher that misses the box around a few targets misses each of them.
    Box around = refs_[targets[0]].box;
    if (few_targets)
        for (uint32_t j : targets) {
            const Box& b = refs_[j].box;
            around = {{std::min(around.lo.x, b.lo.x), std::min(around.lo.y, b.lo.y)},
                      {std::max(around.hi.x, b.hi.x), std::max(around.hi.y, b.hi.y)}};
        }
    watchers_.clear();
    for (const Active& a : active_) {
        if (!(a.*watches) || !(a.mask & layers)) continue;
        for (uint32_t i = a.first_shape; i < a.first_shape + a.shape_count; ++i) {
            if (!few_targets) watchers_.push_back(i);
            else if (boxes_overlap(refs_[i].box.lo, refs_[i].box.hi, around.lo, around.hi)) against_all(i);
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
    sort_found();

    // What changed since the last step: exits first, then enters, each by registration
    // order. Both lists are sorted, so one walk along them finds both.
    reports_.clear();
    enters_.clear();
    auto ids = [&](uint64_t f) { return Pair{slots_[f >> 32].id, slots_[f & UINT32_MAX].id}; };
    uint32_t f = 0;
    const auto found = static_cast<uint32_t>(found_.size());
    for (uint32_t k = 0; k < pairs_.size(); ++k) {
        if (dropped_[k]) continue;
        const Pair& p = pairs_[k];
        for (; f < found && ids(found_[f]) < p; ++f) enters_.push_back({ids(found_[f]), f, true});
        if (f < found && ids(found_[f]) == p) ++f;
        else reports_.push_back({p, k, false});
    }
    for (; f < found; ++f) enters_.push_back({ids(found_[f]), f, true});
    reports_.insert(reports_.end(), enters_.begin(), enters_.end());

    // Listeners may free nodes: each report looks its two sides up again.
    for (const Report& r : reports_) deliver(r);
    if (any_dropped_ || !entered_.empty()) settle_pairs();
    stepping_ = false;
}

// A circle is kept in its record alone; met by another kind, it is made whole again.
const WorldShape& PhysicsWorld::shape_of(const Target& t, WorldShape& circle) const {
    if (t.radius < 0) return shapes_[t.shape];
    circle.is_polygon = false;
    circle.a = circle.b = t.centre;
    circle.radius = t.radius;
    circle.lo = t.box.lo;
    circle.hi = t.box.hi;
    return circle;
}

// Found pairs in order, once each: objects with several shapes may meet more than once.
// A crowd's many are dealt out by reporter, and only each reporter's few sorted, so the
// cost grows as the crowd does.
void PhysicsWorld::sort_found() {
    if (found_.size() > 256) {
        runs_.assign(slots_.size() + 1, 0);
        for (uint64_t f : found_) ++runs_[(f >> 32) + 1];
        for (size_t r = 1; r < runs_.size(); ++r) runs_[r] += runs_[r - 1];
        sorted_.resize(found_.size());
        for (uint64_t f : found_) sorted_[runs_[f >> 32]++] = f;
        // Each start has moved on to the next one's.
        uint32_t from = 0;
        for (uint32_t to : runs_) {
            if (to - from > 1) std::sort(sorted_.begin() + from, sorted_.begin() + to);
            from = to;
        }
        found_.swap(sorted_);
    } else {
        std::sort(found_.begin(), found_.end());
    }
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void PhysicsWorld::deliver(const Report& r) {
    // An enter knows its places in slots_, which hold until the next step.
    CollisionObject* rep = r.enter ? slots_[found_[r.at] >> 32].obj : find(r.pair.first);
    CollisionObject* tgt = r.enter ? slots_[found_[r.at] & UINT32_MAX].obj : find(r.pair.second);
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
