#include "platform/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace dw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D aborts on a non-finite value and its sums overflow long before float does. Scene values
// are range-checked at load, but scales and offsets multiply down a tree, and game code computes
// points from input: whatever reaches Box2D passes here first.
constexpr float kMaxCoordinate = 1e7f;
bool Fits(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }
bool Fits(Vec2 v) { return Fits(v.x) && Fits(v.y); }

Vec2 Rotate(Vec2 v, float deg) {
  if (deg == 0) return v;
  float r = deg * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2BodyType B2Type(BodyType t) {
  switch (t) {
    case BodyType::STATIC: return b2_staticBody;
    case BodyType::KINEMATIC: return b2_kinematicBody;
    case BodyType::DYNAMIC: return b2_dynamicBody;
  }
  return b2_staticBody;
}

// The Ref that owns a part, found through its object (parts hold no shared pointer to themselves).
template <class T>
Ref<T> RefTo(T& part) {
  for (auto& c : part.Object().Components())
    if (c.get() == &part) return Ref<T>(std::static_pointer_cast<T>(c));
  return {};
}

// Area of the convex hull of a point set (Andrew's monotone chain); Box2D needs a real area.
float HullArea(std::vector<Vec2> p) {
  if (p.size() < 3) return 0;
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  float area = 0;
  for (size_t i = 0; i + 1 < k; ++i) area += h[i].x * h[i + 1].y - h[i + 1].x * h[i].y;
  return std::fabs(area) * 0.5f;
}

// What a collider's fixtures were built from: when it changes, the fixtures are rebuilt.
struct ShapeKey {
  int kind = -1;  // 0 box, 1 circle, 2 polygon, 3 edge
  bool trigger = false;
  std::vector<Vec2> points;  // in the owning body's frame
  float radius = 0;
  bool operator==(const ShapeKey&) const = default;
};

struct BodyRec {
  b2Body* b2 = nullptr;
  Ref<Body> part;  // empty for the static body of a collider without a Body
  Vec2 lastPos{};
  float lastRot = 0;
};

struct ColliderEntry {
  Ref<Collider> collider;
  int kind = -1;   // the ShapeKey kind of the collider's class, which never changes
  long order = 0;  // when it came into the world (later = on top among equals)
  std::vector<b2Fixture*> fixtures;
  BodyRec* on = nullptr;         // the body the fixtures hang on
  std::unique_ptr<BodyRec> own;  // static body when no Body is above the collider
  Body* owner = nullptr;         // the Body part the fixtures belong to (nullptr: own)
  ShapeKey key;
  int layer = 0;
  bool badShapeLogged = false;
  Body* body = nullptr;           // the Body above the collider when the tree was last looked at
  unsigned long bodyFoundAt = 0;  // the world's tree version then
  bool bodyFound = false;
};

int ShapeKind(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return 0;
  if (dynamic_cast<const CircleCollider*>(&c)) return 1;
  if (dynamic_cast<const PolygonCollider*>(&c)) return 2;
  if (dynamic_cast<const EdgeCollider*>(&c)) return 3;
  return -1;
}

struct PairState {
  Ref<Collider> a, b;
  int count = 0;   // touching Box2D contacts between the two (edge chains give several)
  int before = 0;  // count when this frame's first change came
  bool touched = false;
  bool began = false;  // went from 0 to touching during this frame
};

ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }

}  // namespace

struct PhysicsSystem::Impl : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0.0f, -9.81f)};
  // In arrival order, so that fixtures are made and ended in the same order on every run and
  // contact callbacks come in a reproducible order.
  std::vector<std::pair<Collider*, std::unique_ptr<ColliderEntry>>> colliders;
  std::set<Collider*> knownColliders;
  std::vector<std::pair<Body*, std::unique_ptr<BodyRec>>> bodies;
  std::vector<Ref<Collider>> pendingColliders;
  std::vector<Ref<Body>> pendingBodies;
  std::map<std::pair<Collider*, Collider*>, PairState> pairs;
  std::vector<std::pair<Collider*, Collider*>> touchedOrder;
  ShapeKey scratchKey;  // this collider's shape now, compared with the one its fixtures have
  long nextOrder = 0;
  long steps = 0;
  float accumulator = 0;
  bool refilter = false;
  bool dispatching = false;

  Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Static triggers moved onto a resting character must still be seen: nothing sleeps.
    world.SetAllowSleeping(false);
  }

  ~Impl() override {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
  }

  // ---- Box2D callbacks (inside Step or a fixture's destruction: record only) ----

  void BeginContact(b2Contact* c) override { Count(c, +1); }
  void EndContact(b2Contact* c) override { Count(c, -1); }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    ColliderEntry* a = EntryOf(fa);
    ColliderEntry* b = EntryOf(fb);
    return a && b && Physics::LayersCollide(a->layer, b->layer);
  }

  void Count(b2Contact* c, int delta) {
    ColliderEntry* ea = EntryOf(c->GetFixtureA());
    ColliderEntry* eb = EntryOf(c->GetFixtureB());
    if (!ea || !eb || ea == eb) return;
    // Pairs are ordered by arrival in the world, so delivery order does not depend on addresses.
    if (eb->order < ea->order) std::swap(ea, eb);
    auto key = std::make_pair(ea->collider.Get(), eb->collider.Get());
    PairState& st = pairs[key];
    if (!st.a.IsSet()) {
      st.a = ea->collider;
      st.b = eb->collider;
    }
    if (!st.touched) {
      st.touched = true;
      st.before = st.count;
      st.began = false;
      touchedOrder.push_back(key);
    }
    st.count += delta;
    if (st.count < 0) st.count = 0;
    if (delta > 0 && st.count == 1) st.began = true;
  }

  // ---- keeping Box2D in step with the scene ----

  static Body* FindBody(const Collider& c) {
    for (const SceneObject* o = &c.Object(); o; o = o->Parent())
      for (auto& part : o->Components())
        if (auto* b = dynamic_cast<Body*>(part.get()); b && b->IsPresent() && b->IsActiveAndEnabled()) return b;
    return nullptr;
  }

  static bool Live(const Behaviour& b) { return b.IsPresent() && b.IsActiveAndEnabled(); }

  // Which Body is above a collider changes only with the tree (see World::TreeVersion).
  static Body* BodyOf(ColliderEntry& e) {
    unsigned long version = World::Current().TreeVersion();
    if (!e.bodyFound || e.bodyFoundAt != version) {
      e.body = FindBody(*e.collider);
      e.bodyFoundAt = version;
      e.bodyFound = true;
    }
    return e.body;
  }

  void DestroyFixtures(ColliderEntry& e) {
    for (b2Fixture* f : e.fixtures) e.on->b2->DestroyFixture(f);
    e.fixtures.clear();
    e.on = nullptr;
    e.owner = nullptr;
  }

  void DestroyEntry(ColliderEntry& e) {
    if (e.on) DestroyFixtures(e);
    if (e.own) {
      world.DestroyBody(e.own->b2);
      e.own.reset();
    }
  }

  b2Body* MakeBody(b2BodyType type, const SceneObject& o) {
    b2BodyDef def;
    def.type = type;
    Vec2 at = o.Position().XY();
    float angle = o.Rotation();
    def.position = Fits(at) ? B2(at) : b2Vec2(0, 0);
    def.angle = Fits(angle) ? angle * kDegToRad : 0.0f;
    return world.CreateBody(&def);
  }

  // The collider's shape in the frame of the body it hangs on, into k (its point list reused).
  // `pose` is the collider object's WorldPose.
  static void KeyFor(const Collider& c, int kind, const SceneObject::Pose& pose, const SceneObject* bodyObject,
                     ShapeKey& k) {
    Vec2 scale = pose.scale;
    Vec2 rel{};
    float relRot = 0;
    if (bodyObject) {
      SceneObject::Pose body = bodyObject->WorldPose();
      rel = Rotate(pose.position.XY() - body.position.XY(), -body.rotation);
      relRot = pose.rotation - body.rotation;
    }
    auto place = [&](Vec2 local) {
      Vec2 s{(local.x + c.offset.x) * scale.x, (local.y + c.offset.y) * scale.y};
      return rel + Rotate(s, relRot);
    };
    k.kind = kind;
    k.trigger = c.isTrigger;
    k.points.clear();
    k.radius = 0;
    switch (kind) {
      case 0: {
        Vec2 h = static_cast<const BoxCollider&>(c).size * 0.5f;
        k.points.push_back(place({-h.x, -h.y}));
        k.points.push_back(place({h.x, -h.y}));
        k.points.push_back(place({h.x, h.y}));
        k.points.push_back(place({-h.x, h.y}));
        break;
      }
      case 1:
        k.points.push_back(place({0, 0}));
        k.radius = static_cast<const CircleCollider&>(c).radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        break;
      case 2:
        for (Vec2 p : static_cast<const PolygonCollider&>(c).points) k.points.push_back(place(p));
        break;
      case 3: {
        const auto& edge = static_cast<const EdgeCollider&>(c);
        for (Vec2 p : edge.points) k.points.push_back(place(p));
        if (edge.loop && k.points.size() >= 3) k.points.push_back(k.points.front());
        break;
      }
      default: k.kind = -1; break;
    }
  }

  // Shapes Box2D cannot take (no area, too many corners) are skipped with one log line.
  void BuildFixtures(ColliderEntry& e, BodyRec& on, Body* owner, const ShapeKey& k) {
    const Collider& c = *e.collider;
    e.on = &on;
    e.owner = owner;
    e.key = k;
    b2FixtureDef def;
    def.isSensor = k.trigger;
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    auto bad = [&](const std::string& why) {
      if (!e.badShapeLogged) Log::Write(c.TypeName() + " on '" + c.Object().Path() + "' " + why + "; it is left out");
      e.badShapeLogged = true;
    };
    for (Vec2 p : k.points)
      if (!Fits(p)) return bad("lies outside the physics world");
    if (!Fits(k.radius)) return bad("lies outside the physics world");
    switch (k.kind) {
      case 0:
      case 2: {
        if (k.points.size() < 3 || k.points.size() > static_cast<size_t>(b2_maxPolygonVertices))
          return bad("needs 3 to 8 points");
        if (!(HullArea(k.points) >= 1e-5f)) return bad("has no area");
        std::vector<b2Vec2> pts;
        for (Vec2 p : k.points) pts.push_back(B2(p));
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int32>(pts.size()));
        def.shape = &shape;
        e.fixtures.push_back(on.b2->CreateFixture(&def));
        break;
      }
      case 1: {
        if (!(k.radius > 1e-4f)) return bad("has no radius");
        b2CircleShape shape;
        shape.m_p = B2(k.points.front());
        shape.m_radius = k.radius;
        def.shape = &shape;
        e.fixtures.push_back(on.b2->CreateFixture(&def));
        break;
      }
      case 3: {
        // Separate two-sided segments: a wall blocks from both sides, as authors expect.
        for (size_t i = 0; i + 1 < k.points.size(); ++i) {
          if (Vec2::Distance(k.points[i], k.points[i + 1]) < b2_linearSlop) continue;
          b2EdgeShape shape;
          shape.SetTwoSided(B2(k.points[i]), B2(k.points[i + 1]));
          def.shape = &shape;
          e.fixtures.push_back(on.b2->CreateFixture(&def));
        }
        if (e.fixtures.empty()) return bad("needs 2 points apart");
        break;
      }
      default: break;
    }
  }

  auto FindRec(const Body* b) {
    return std::find_if(bodies.begin(), bodies.end(), [b](auto& pr) { return pr.first == b; });
  }

  std::unique_ptr<BodyRec> NewBodyRec(Body& b) {
    auto r = std::make_unique<BodyRec>();
    r->part = RefTo(b);
    r->b2 = MakeBody(B2Type(b.bodyType), b.Object());
    r->lastPos = b.Object().Position().XY();
    r->lastRot = b.Object().Rotation();
    return r;
  }

  // Code that moved the object (now at `pose`) since the last step wins over the body.
  void SyncBody(BodyRec& r, const SceneObject::Pose& pose) {
    Vec2 pos = pose.position.XY();
    float rot = pose.rotation;
    if ((pos != r.lastPos || rot != r.lastRot) && Fits(pos) && Fits(rot)) {
      r.b2->SetTransform(B2(pos), rot * kDegToRad);
      r.lastPos = pos;
      r.lastRot = rot;
    }
  }

  void Prepare() {
    for (auto& c : pendingColliders)
      if (c && knownColliders.insert(c.Get()).second) {
        auto e = std::make_unique<ColliderEntry>();
        e->collider = c;
        e->kind = ShapeKind(*c);
        e->order = nextOrder++;
        colliders.emplace_back(c.Get(), std::move(e));
      }
    pendingColliders.clear();
    for (auto& b : pendingBodies)
      if (b && Live(*b) && FindRec(b.Get()) == bodies.end()) bodies.emplace_back(b.Get(), NewBodyRec(*b));
    pendingBodies.clear();

    // Colliders that left the world, and fixtures on bodies that are about to go.
    for (auto it = colliders.begin(); it != colliders.end();) {
      ColliderEntry& e = *it->second;
      if (!Live(*e.collider)) {
        DestroyEntry(e);
        knownColliders.erase(it->first);
        it = colliders.erase(it);
        continue;
      }
      if (e.owner && !Live(*e.owner)) DestroyFixtures(e);
      ++it;
    }
    for (auto it = bodies.begin(); it != bodies.end();) {
      if (!Live(*it->second->part)) {
        for (auto& [c, e] : colliders)
          if (e->on == it->second.get()) DestroyFixtures(*e);
        world.DestroyBody(it->second->b2);
        it = bodies.erase(it);
        continue;
      }
      ++it;
    }

    // Bodies follow their parts' settings and, where game code moved the object, its transform.
    for (auto& [part, r] : bodies) {
      b2BodyType t = B2Type(part->bodyType);
      if (r->b2->GetType() != t) r->b2->SetType(t);
      r->b2->SetGravityScale(part->gravityScale);
      if (r->b2->IsFixedRotation() != part->fixedRotation) r->b2->SetFixedRotation(part->fixedRotation);
      SyncBody(*r, part->Object().WorldPose());
    }

    for (auto& [c, ep] : colliders) {
      ColliderEntry& e = *ep;
      Body* owner = BodyOf(e);
      const SceneObject::Pose pose = e.collider->Object().WorldPose();
      BodyRec* target = nullptr;
      if (owner) {
        auto it = FindRec(owner);
        if (it == bodies.end()) {
          bodies.emplace_back(owner, NewBodyRec(*owner));
          it = bodies.end() - 1;
        }
        target = it->second.get();
        if (e.own) {
          if (e.on == e.own.get()) DestroyFixtures(e);
          world.DestroyBody(e.own->b2);
          e.own.reset();
        }
      } else {
        if (!e.own) {
          if (e.on) DestroyFixtures(e);
          e.own = std::make_unique<BodyRec>();
          e.own->b2 = MakeBody(b2_staticBody, e.collider->Object());
          e.own->lastPos = e.collider->Object().Position().XY();
          e.own->lastRot = e.collider->Object().Rotation();
        }
        SyncBody(*e.own, pose);
        target = e.own.get();
      }
      ShapeKey& key = scratchKey;
      KeyFor(*e.collider, e.kind, pose, owner ? &owner->Object() : nullptr, key);
      int layer = e.collider->Object().Layer();
      if (e.on != target || !(key == e.key) || (e.fixtures.empty() && !e.badShapeLogged)) {
        if (e.on) DestroyFixtures(e);
        e.layer = layer;
        BuildFixtures(e, *target, owner, key);
      } else if (layer != e.layer) {
        e.layer = layer;
        for (b2Fixture* f : e.fixtures) f->Refilter();
      }
    }
    if (refilter) {
      refilter = false;
      for (auto& [c, e] : colliders)
        for (b2Fixture* f : e->fixtures) f->Refilter();
    }
  }

  void WriteBack() {
    for (auto& [part, r] : bodies) {
      if (r->b2->GetType() == b2_staticBody) continue;
      SceneObject& o = part->Object();
      Vec2 pos = V2(r->b2->GetPosition());
      if (pos != r->lastPos) {
        o.SetPosition({pos.x, pos.y, o.Position().z});
      }
      if (!part->fixedRotation) {
        float rot = r->b2->GetAngle() / kDegToRad;
        float parentRot = o.Parent() ? o.Parent()->Rotation() : 0;
        o.SetLocalRotation(rot - parentRot);
      }
      r->lastPos = o.Position().XY();
      r->lastRot = o.Rotation();
    }
  }

  // ---- delivery ----

  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

  static void Deliver(Kind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !self->Object().ActiveInHierarchy()) return;
    Contact contact{other, other->ObjectRef(), other->isTrigger};
    auto parts = self->Object().Components();  // a callback may add or remove parts
    for (auto& p : parts) {
      if (!p->IsPresent() || !p->IsActiveAndEnabled()) continue;
      switch (kind) {
        case Kind::TriggerEnter: p->TriggerEntered(contact); break;
        case Kind::TriggerExit: p->TriggerExited(contact); break;
        case Kind::CollisionEnter: p->CollisionEntered(contact); break;
        case Kind::CollisionExit: p->CollisionExited(contact); break;
      }
    }
  }

  void Dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Callbacks may switch objects off; their exits are found by the next Prepare and delivered
    // in the same round, so nothing waits a frame with a stale contact.
    for (int round = 0; round < 8 && !touchedOrder.empty(); ++round) {
      struct Event {
        bool enter;
        Ref<Collider> a, b;
      };
      std::vector<Event> events;
      auto order = std::move(touchedOrder);
      touchedOrder.clear();
      for (auto& key : order) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        PairState& st = it->second;
        st.touched = false;
        if (st.before == 0 && st.count > 0) events.push_back({true, st.a, st.b});
        if (st.before > 0 && st.count == 0) events.push_back({false, st.a, st.b});
        if (st.before == 0 && st.count == 0 && st.began) {
          events.push_back({true, st.a, st.b});
          events.push_back({false, st.a, st.b});
        }
        if (st.count == 0) pairs.erase(it);
      }
      for (auto& ev : events) {
        bool trigger = ev.a->isTrigger || ev.b->isTrigger;
        Kind k = trigger ? (ev.enter ? Kind::TriggerEnter : Kind::TriggerExit)
                         : (ev.enter ? Kind::CollisionEnter : Kind::CollisionExit);
        Deliver(k, ev.a, ev.b);
        Deliver(k, ev.b, ev.a);
      }
      Prepare();
    }
    dispatching = false;
  }

  void Register(Collider& c) {
    if (auto r = RefTo(c)) pendingColliders.push_back(r);
  }
  void Register(Body& b) {
    if (auto r = RefTo(b)) pendingBodies.push_back(r);
  }

  // Fixtures whose shape contains the point, on layers in mask.
  std::vector<ColliderEntry*> EntriesAt(Vec2 p, uint32_t mask) {
    struct Query : b2QueryCallback {
      b2Vec2 point;
      uint32_t mask = 0;
      std::set<ColliderEntry*> found;
      bool ReportFixture(b2Fixture* f) override {
        ColliderEntry* e = EntryOf(f);
        if (e && (mask & (1u << e->collider->Object().Layer())) && f->TestPoint(point)) found.insert(e);
        return true;
      }
    } q;
    if (!Fits(p)) return {};
    q.point = B2(p);
    q.mask = mask;
    b2AABB box;
    box.lowerBound = B2(p - Vec2{1e-3f, 1e-3f});
    box.upperBound = B2(p + Vec2{1e-3f, 1e-3f});
    world.QueryAABB(&q, box);
    return {q.found.begin(), q.found.end()};
  }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() {
  // The Box2D world goes with impl_; contacts it ends now are not delivered to anyone.
  impl_->world.SetContactListener(nullptr);
}

PhysicsSystem* PhysicsSystem::Current() {
  return World::Exists() ? World::Current().GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::AfterUpdate() {
  Impl& m = *impl_;
  m.accumulator += Time::Delta();
  m.Prepare();
  int n = 0;
  // A frame of exactly 1/60 s (within float rounding) is one step.
  while (m.accumulator >= kStep - 1e-5f && n < kMaxStepsPerFrame) {
    m.world.Step(kStep, 8, 3);
    m.accumulator -= kStep;
    ++n;
    ++m.steps;
  }
  if (n == kMaxStepsPerFrame && m.accumulator > kStep) m.accumulator = 0;
  if (n > 0) m.WriteBack();
  m.Dispatch();
}

void PhysicsSystem::Register(Collider& c) { impl_->Register(c); }
void PhysicsSystem::Register(Body& b) { impl_->Register(b); }
void PhysicsSystem::LayerRulesChanged() { impl_->refilter = true; }
long PhysicsSystem::StepCount() const { return impl_->steps; }

Vec2 PhysicsSystem::VelocityOf(const Body& b) {
  impl_->Prepare();
  auto it = impl_->FindRec(&b);
  return it == impl_->bodies.end() ? Vec2{} : V2(it->second->b2->GetLinearVelocity());
}

void PhysicsSystem::SetVelocityOf(Body& b, Vec2 v) {
  impl_->Prepare();
  auto it = impl_->FindRec(&b);
  if (it != impl_->bodies.end() && Fits(v)) it->second->b2->SetLinearVelocity(B2(v));
}

std::optional<RayHit> PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  Impl& m = *impl_;
  m.Prepare();
  if (!Fits(origin) || !Fits(direction) || !Fits(distance)) return std::nullopt;
  // Box2D's ray cast skips shapes that contain the ray's start: those are hit at the origin.
  auto inside = m.EntriesAt(origin, mask);
  if (!inside.empty()) {
    ColliderEntry* first = *std::min_element(inside.begin(), inside.end(),
                                             [](ColliderEntry* a, ColliderEntry* b) { return a->order < b->order; });
    return RayHit{origin, 0, first->collider, first->collider->ObjectRef()};
  }
  Vec2 dir = direction.Normalized();
  if (!(distance > 0) || dir == Vec2{} || !Fits(origin + dir * distance)) return std::nullopt;
  struct Cast : b2RayCastCallback {
    uint32_t mask = 0;
    ColliderEntry* best = nullptr;
    float bestFraction = 2;
    b2Vec2 bestPoint;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
      ColliderEntry* e = EntryOf(f);
      if (!e || !(mask & (1u << e->collider->Object().Layer()))) return -1;  // filtered: go on
      if (fraction < bestFraction || (fraction == bestFraction && e->order < best->order)) {
        best = e;
        bestFraction = fraction;
        bestPoint = point;
      }
      return fraction;  // only nearer hits from here on
    }
  } cast;
  cast.mask = mask;
  m.world.RayCast(&cast, B2(origin), B2(origin + dir * distance));
  if (!cast.best) return std::nullopt;
  return RayHit{V2(cast.bestPoint), cast.bestFraction * distance, cast.best->collider,
                cast.best->collider->ObjectRef()};
}

std::vector<Ref<Collider>> PhysicsSystem::CollidersAt(Vec2 point, uint32_t mask) {
  impl_->Prepare();
  auto found = impl_->EntriesAt(point, mask);
  struct Rank {
    int sorting;
    float depth;
    long order;
  };
  auto rank = [](ColliderEntry* e) {
    const SceneObject& o = e->collider->Object();
    auto sprite = o.Get<Sprite>();
    return Rank{sprite ? sprite->sortingOrder : INT_MIN, o.Position().z, e->order};
  };
  std::sort(found.begin(), found.end(), [&](ColliderEntry* a, ColliderEntry* b) {
    Rank ra = rank(a), rb = rank(b);
    if (ra.sorting != rb.sorting) return ra.sorting > rb.sorting;
    if (ra.depth != rb.depth) return ra.depth < rb.depth;
    return ra.order > rb.order;
  });
  std::vector<Ref<Collider>> out;
  for (auto* e : found) out.push_back(e->collider);
  return out;
}

std::vector<ColliderBounds> PhysicsSystem::Bounds(uint32_t mask) {
  Impl& m = *impl_;
  m.Prepare();
  std::vector<ColliderBounds> out;
  for (auto& [c, e] : m.colliders) {
    if (e->fixtures.empty() || !(mask & (1u << e->collider->Object().Layer()))) continue;
    ColliderBounds b{{FLT_MAX, FLT_MAX},
                     {-FLT_MAX, -FLT_MAX},
                     e->collider,
                     e->key.trigger,
                     e->on && e->on->b2->GetType() != b2_staticBody};
    for (b2Fixture* f : e->fixtures) {
      const b2Shape* shape = f->GetShape();
      for (int32 i = 0; i < shape->GetChildCount(); ++i) {
        b2AABB box;
        shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
        b.min = {std::min(b.min.x, box.lowerBound.x), std::min(b.min.y, box.lowerBound.y)};
        b.max = {std::max(b.max.x, box.upperBound.x), std::max(b.max.y, box.upperBound.y)};
      }
    }
    out.push_back(b);
  }
  return out;
}

std::vector<bool> PhysicsSystem::BoxesTouchFixed(const std::vector<Vec2>& centers, Vec2 halfSize, uint32_t mask) {
  Impl& m = *impl_;
  // Once for the whole batch: the world cannot change between its boxes, and a grid's thousands of
  // cells each bringing every collider up to date was most of a scene's start.
  m.Prepare();
  std::vector<bool> out(centers.size(), false);
  if (!Fits(halfSize) || !(halfSize.x > 0) || !(halfSize.y > 0)) return out;
  struct Query : b2QueryCallback {
    b2PolygonShape box;
    b2Transform at;
    uint32_t mask = 0;
    bool hit = false;
    bool ReportFixture(b2Fixture* f) override {
      ColliderEntry* e = EntryOf(f);
      if (!e || f->IsSensor() || f->GetBody()->GetType() != b2_staticBody ||
          !(mask & (1u << e->collider->Object().Layer())))
        return true;
      for (int32 i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
        hit = b2TestOverlap(&box, 0, f->GetShape(), i, at, f->GetBody()->GetTransform());
      return !hit;
    }
  } q;
  q.box.SetAsBox(halfSize.x, halfSize.y);
  q.mask = mask;
  for (size_t i = 0; i < centers.size(); ++i) {
    const Vec2 center = centers[i];
    if (!Fits(center)) continue;
    q.hit = false;
    q.at.Set(B2(center), 0);
    b2AABB area;
    area.lowerBound = B2(center - halfSize);
    area.upperBound = B2(center + halfSize);
    m.world.QueryAABB(&q, area);
    out[i] = q.hit;
  }
  return out;
}

bool PhysicsSystem::Tap(Vec2 point) {
  auto hits = CollidersAt(point, 0xFFFFFFFFu);
  if (hits.empty()) return false;
  SceneObject& target = hits.front()->Object();
  auto parts = target.Components();
  for (auto& p : parts)
    if (p->IsPresent() && p->IsActiveAndEnabled()) p->Tapped();
  return true;
}

}  // namespace dw
