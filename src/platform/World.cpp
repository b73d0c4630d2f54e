/*
 * Owns the object tree and takes its parts through Created, Enabled, Started, the updates,
 * Disabled and Removed. TreeChanged drops the cached list of live parts, so the next LiveParts
 * call walks the tree again. Destroy just queues: ProcessRemovals runs the hooks at the end of the
 * frame and moves removed trees to graveyard_, where they stay until Sweep finds them unheld.
 * Hooks can change the tree while it is being walked, so loops that call them work on copied or
 * shared lists and check a part's flags again right before calling it.
 */
#include "platform/World.h"

#include <algorithm>
#include <typeindex>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

namespace dw {
namespace {

// fn runs before the child list is copied, so children it adds to o are still visited; children
// added to o during the visits below are not.
void PreOrder(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
  fn(o);
  // Copy: a callback may re-parent or add children.
  auto kids = o.Children();
  for (auto& c : kids) PreOrder(*c, fn);
}

// Parts of a subtree whose objects are active in the hierarchy, in tree order.
std::vector<std::shared_ptr<Behaviour>> ActiveParts(SceneObject& root) {
  std::vector<std::shared_ptr<Behaviour>> parts;
  PreOrder(root, [&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components()) parts.push_back(c);
  });
  return parts;
}

}  // namespace

World::World() {
  DW_ASSERT(current_ == nullptr, "only one World at a time");
  current_ = this;
}

World::~World() {
  // Break reference cycles between parts (a part holding a Ref to another object) so that memory
  // is returned; Refs still held elsewhere (class-wide fields) keep their targets readable.
  auto clear = [](std::vector<std::shared_ptr<SceneObject>>& list) {
    for (auto& root : list) {
      PreOrder(*root, [](SceneObject& o) {
        o.present_ = false;
        for (auto& c : o.components_) c->present_ = false;
      });
    }
    Discard(list);
  };
  // The cached list holds shared pointers to parts, so it goes first. The systems follow while the
  // trees they may point into still exist.
  liveParts_.reset();
  systems_.clear();
  clear(persistent_);
  clear(roots_);
  clear(graveyard_);
  for (auto& [part, owner] : removedParts_) {
    part->present_ = false;
    ClearReferenceFields(*part);
  }
  removedParts_.clear();
  current_ = nullptr;
}

World& World::Current() {
  DW_ASSERT(current_, "no World exists");
  return *current_;
}

void World::SetLoader(std::shared_ptr<SceneLoader> loader) { loader_ = std::move(loader); }

// A second request before the end of the frame replaces the first.
void World::RequestLoad(std::string sceneName) { pendingLoad_ = std::move(sceneName); }

void World::LoadNow(const std::string& sceneName) {
  DW_ASSERT(loader_, "World has no SceneLoader");
  auto roots = loader_->BuildScene(sceneName);  // throws before anything changes
  ReplaceScene(std::move(roots), sceneName, loader_->BuildIndex(sceneName));
}

void World::ReplaceScene(std::vector<std::shared_ptr<SceneObject>> roots, const std::string& name, int index) {
  TreeChanged();
  // roots_ is emptied before the old trees are removed, so a Removed hook that looks something up
  // no longer finds the old scene's roots, though survivors can still be found.
  auto old = std::move(roots_);
  roots_.clear();
  for (auto& r : old) RemoveTree(*r);
  for (auto& r : old) graveyard_.push_back(r);
  old.clear();  // the graveyard's copy is the only one left, so the sweep below can free the tree
  // Objects destroyed this frame but not yet processed go with the old scene or stay pending.
  sceneName_ = name;
  buildIndex_ = index;
  roots_ = std::move(roots);
  // Systems are told when the new roots are in place but before the new parts get Created.
  for (auto& s : systems_) s->SceneReplaced();

  // Inactive objects are marked too, and before the first hook runs: PartEnabledChanged ignores
  // parts whose object is not in the world.
  for (auto& r : roots_) PreOrder(*r, [](SceneObject& o) { o.inWorld_ = true; });
  std::vector<std::shared_ptr<Behaviour>> parts;
  for (auto& r : roots_) {
    auto p = ActiveParts(*r);
    parts.insert(parts.end(), p.begin(), p.end());
  }
  // One list for the whole scene, so parts under the last root are Created before those under the
  // first are Enabled.
  CreateAndEnable(parts);
  TreeChanged();
  // Survivors are in this list as well. Holding it keeps its parts readable if a listener changes
  // the tree, and the flag check skips parts that an earlier listener stopped.
  auto listeners = LiveParts();
  for (auto& c : listeners->parts)
    if (c->live_ && c->present_) c->SceneLoaded();
  Sweep();
}

std::vector<Ref<SceneObject>> World::RootObjects() const {
  std::vector<Ref<SceneObject>> out;
  for (auto& r : roots_) out.emplace_back(r);
  return out;
}

std::vector<Ref<SceneObject>> World::PersistentObjects() const {
  std::vector<Ref<SceneObject>> out;
  for (auto& r : persistent_) out.emplace_back(r);
  return out;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  // The root lists are copied because fn may add, move or keep roots, which would invalidate a
  // loop over the members.
  auto p = persistent_;
  auto r = roots_;
  for (auto& o : p) PreOrder(*o, fn);
  for (auto& o : r) PreOrder(*o, fn);
}

Ref<SceneObject> World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "/Hud/Menu/Play" gives first = "Hud" and rest = "Menu/Play"; plain "Hud" has no slash left and
  // gives an empty rest.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Survivors are searched before the scene. Names may repeat among roots, so a root that matches
  // but lacks the rest of the path does not end the search.
  for (auto* list : {&persistent_, &roots_})
    for (auto& r : *list)
      if (r->Name() == first)
        if (auto f = r->Find(rest)) return f;
  return {};
}

std::vector<Ref<SceneObject>> World::FindAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<Ref<SceneObject>> out;
  ForEachObject([&](SceneObject& o) {
    if (o.Tag() == tag && (includeInactive || o.ActiveInHierarchy())) out.push_back(o.Self());
  });
  return out;
}

std::shared_ptr<World::LiveList> World::LiveParts() const {
  // Callers share one list. A tree change drops the World's pointer to it without touching the
  // list, so a loop already running over it is not disturbed.
  if (liveParts_) return liveParts_;
  // Collecting changes nothing, so the walk reads the child lists in place instead of copying
  // each one as the general walk must.
  struct Walk {
    static void From(const SceneObject& o, LiveList& out) {
      for (auto& c : o.Components())
        if (c->live_) {
          out.parts.push_back(c);
          if (!c->noFrameUpdate_) out.updating.push_back(c.get());
          if (!c->noLateFrameUpdate_) out.lateUpdating.push_back(c.get());
        }
      for (auto& child : o.Children()) From(*child, out);
    }
  };
  auto list = std::make_shared<LiveList>();
  for (auto& o : persistent_) Walk::From(*o, *list);
  for (auto& o : roots_) Walk::From(*o, *list);
  liveParts_ = std::move(list);
  return liveParts_;
}

// Calls the parts of one kind of update and then drops those flagged as having none, after the
// loop because erasing inside it would invalidate the iteration. This shortens the shared list
// itself, so the saving lasts until the tree changes. The started_ test matters for a part that
// became live during this frame's FrameUpdates: it can be in the late list already, but has to
// wait for Started in the next frame.
void World::Update(std::vector<Behaviour*>& parts, bool late) {
  bool prune = false;
  for (Behaviour* c : parts)
    if (c->live_ && c->present_ && c->started_) {
      if (late) {
        c->LateFrameUpdate();
        prune |= c->noLateFrameUpdate_;
      } else {
        c->FrameUpdate();
        prune |= c->noFrameUpdate_;
      }
    }
  if (prune) std::erase_if(parts, [late](Behaviour* c) { return late ? c->noLateFrameUpdate_ : c->noFrameUpdate_; });
}

// The whole subtree is marked before activation, so that a hook which switches on an inactive
// object or part below obj gets its lifecycle run.
void World::Enter(SceneObject& obj) {
  TreeChanged();
  PreOrder(obj, [](SceneObject& o) { o.inWorld_ = true; });
  Activate(obj);
}

Ref<SceneObject> World::AddRoot(std::shared_ptr<SceneObject> obj) {
  obj->parent_ = nullptr;
  roots_.push_back(obj);
  TreeChanged();
  Enter(*obj);
  return Ref<SceneObject>(obj);
}

Ref<SceneObject> World::Instantiate(const std::string& templateName, Vec3 position, SceneObject* parent) {
  DW_ASSERT(loader_, "World has no SceneLoader");
  auto obj = loader_->BuildTemplate(templateName);
  TreeChanged();
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
    // The parent link is set first because this is a world position, and the position is set
    // before Enter so that Created and Enabled hooks see it.
    obj->SetPosition(position);
    // Under a parent outside the world the new object gets no hooks yet; they run when the
    // parent's tree enters.
    if (parent->inWorld_) Enter(*obj);
  } else {
    obj->SetLocalPosition(position);
    roots_.push_back(obj);
    Enter(*obj);
  }
  return Ref<SceneObject>(obj);
}

void World::KeepOnLoad(SceneObject& obj) {
  // Only roots survive loads; a child is lifted to the root level first, as a player would expect.
  SceneObject* target = &obj;
  if (obj.parent_) obj.SetParent(nullptr);
  // A second call ends here, so a survivor is listed once.
  if (target->persistent_) return;
  auto self = target->shared_from_this();
  auto it = std::find(roots_.begin(), roots_.end(), self);
  if (it != roots_.end()) roots_.erase(it);
  target->persistent_ = true;
  persistent_.push_back(self);
  TreeChanged();
}

// The object stays in the tree and keeps updating until the end of the frame. Queuing it twice is
// harmless: the second entry tests false once the first has been processed.
void World::Destroy(SceneObject& obj) { pendingDestroy_.push_back(obj.Self()); }

void World::Destroy(Behaviour& part) {
  if (!part.object_) return;
  // The queue needs shared ownership, so the part is looked up in its owner's list by address.
  for (auto& c : part.object_->components_)
    if (c.get() == &part) pendingDestroyParts_.emplace_back(c);
}

void World::CreateAndEnable(const std::vector<std::shared_ptr<Behaviour>>& parts) {
  // All are created before any is enabled, so an Enabled hook can rely on its neighbours' Created.
  for (auto& c : parts)
    if (c->present_ && !c->created_ && c->IsActiveAndEnabled()) {
      c->created_ = true;
      c->Created();
    }
  // The state is asked again because a Created hook may have switched a neighbour off. live_ is
  // set before the hook, so a change made inside Enabled does not enable the part twice.
  for (auto& c : parts)
    if (c->present_ && c->created_ && !c->live_ && c->IsActiveAndEnabled()) {
      c->live_ = true;
      TreeChanged();
      c->Enabled();
    }
}

void World::Activate(SceneObject& obj) {
  auto parts = ActiveParts(obj);
  CreateAndEnable(parts);
}

// Collects the parts of the whole subtree, since ActiveParts would skip these objects now that
// they are inactive. created_ stays set, so a later Activate sends Enabled without a second
// Created.
void World::Deactivate(SceneObject& obj) {
  std::vector<std::shared_ptr<Behaviour>> parts;
  PreOrder(obj, [&](SceneObject& o) {
    for (auto& c : o.Components()) parts.push_back(c);
  });
  for (auto& c : parts)
    if (c->live_ && !c->IsActiveAndEnabled()) {
      c->live_ = false;
      TreeChanged();
      c->Disabled();
    }
}

void World::ActivationChanged(SceneObject& obj, bool wasActive) {
  bool now = obj.ActiveInHierarchy();
  // Switching on a child under an inactive parent goes from inactive to inactive, so it sends
  // nothing and leaves the tree version alone.
  if (now == wasActive) return;
  TreeChanged();
  if (now)
    Activate(obj);
  else
    Deactivate(obj);
}

void World::PartEnabledChanged(Behaviour& part) {
  if (!part.object_ || !part.object_->inWorld_ || !part.present_) return;
  if (part.IsActiveAndEnabled()) {
    if (!part.created_) {
      part.created_ = true;
      part.Created();
    }
    // Asked again because Created may have disabled the part.
    if (!part.live_ && part.IsActiveAndEnabled()) {
      part.live_ = true;
      TreeChanged();
      part.Enabled();
    }
  } else if (part.live_) {
    part.live_ = false;
    TreeChanged();
    part.Disabled();
  }
}

void World::PartAttached(Behaviour& part) {
  // Needed even for a part that starts out disabled, since the version has to change when a part
  // joins.
  TreeChanged();
  PartEnabledChanged(part);
}

void World::ChildAttached(SceneObject& child) { Enter(child); }

void World::Reparent(SceneObject& obj, SceneObject* newParent) {
  if (!obj.present_ || (newParent && !newParent->present_)) {
    DW_ASSERT(false, "a removed object cannot be moved, and nothing can move under one");
    return;
  }
  if (obj.inWorld_ && newParent && !newParent->inWorld_) {
    DW_ASSERT(false, "an object of the world cannot move under an object outside it");
    return;
  }
  TreeChanged();
  bool wasInWorld = obj.inWorld_;
  // Activity and world position are read before the links change, to compare with and restore
  // afterwards. self keeps the object alive while no list owns it.
  bool wasActive = wasInWorld && obj.ActiveInHierarchy();
  Vec3 world = obj.Position();
  auto self = obj.shared_from_this();
  if (obj.parent_) {
    std::erase(obj.parent_->children_, self);
  } else {
    // A root is listed once, with its scene or with the survivors; a survivor that moves under
    // another object goes wherever its new parent goes.
    std::erase(roots_, self);
    std::erase(persistent_, self);
    obj.persistent_ = false;
  }
  obj.parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(self);
  else
    roots_.push_back(self);
  obj.SetPosition(world);
  if (!wasInWorld) {
    Enter(obj);
    return;
  }
  bool now = obj.ActiveInHierarchy();
  if (now && !wasActive)
    Activate(obj);
  else if (!now && wasActive)
    Deactivate(obj);
}

// Works in passes over the whole tree: Disabled, Removed, flags, then reference fields. present_
// and the fields stay intact until the last Removed hook has run, so a hook can still use other
// parts of the tree. The caller unlinks obj from its parent or root list.
void World::RemoveTree(SceneObject& obj) {
  TreeChanged();
  std::vector<SceneObject*> all;
  PreOrder(obj, [&](SceneObject& o) { all.push_back(&o); });
  for (auto* o : all)
    for (auto& c : o->components_)
      if (c->live_) {
        c->live_ = false;
        TreeChanged();
        c->Disabled();
      }
  for (auto* o : all)
    for (auto& c : o->components_)
      if (c->created_ && c->present_) c->Removed();
  for (auto* o : all) {
    o->present_ = false;
    o->inWorld_ = false;
    for (auto& c : o->components_) c->present_ = false;
  }
  for (auto* o : all)
    for (auto& c : o->components_) ClearReferenceFields(*c);
}

void World::Discard(std::vector<std::shared_ptr<SceneObject>>& roots) {
  for (auto& root : roots) {
    if (!root) continue;
    std::vector<SceneObject*> all;
    PreOrder(*root, [&](SceneObject& o) { all.push_back(&o); });
    // References are cleared throughout the tree before the parts are released, as two parts
    // referring to each other would keep both alive.
    for (auto* o : all)
      for (auto& c : o->components_) ClearReferenceFields(*c);
    for (auto* o : all) o->components_.clear();
  }
  roots.clear();
}

void World::ClearReferenceFields(Behaviour& part) {
  const TypeInfo* type = part.Type() ? part.Type() : TypeRegistry::Instance().Find(std::type_index(typeid(part)));
  if (type)
    for (auto& clear : type->clearReferences) clear(part);
  part.DropReferences();
}

void World::ProcessRemovals() {
  // Removing can queue more removals (a Removed hook destroying something): loop until quiet.
  while (!pendingDestroy_.empty() || !pendingDestroyParts_.empty()) {
    // The queue is moved out first, so hooks can add to the member while this batch is walked; the
    // outer loop picks those up.
    auto parts = std::move(pendingDestroyParts_);
    pendingDestroyParts_.clear();
    for (auto& p : parts) {
      if (!p) continue;
      Behaviour& part = *p;
      TreeChanged();
      if (part.live_) {
        part.live_ = false;
        part.Disabled();
      }
      if (part.created_) part.Removed();
      part.present_ = false;
      ClearReferenceFields(part);
      SceneObject* owner = part.object_;
      auto& comps = owner->components_;
      auto it = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == &part; });
      if (it != comps.end()) {
        // The owner is stored with the part because the part has just a plain pointer to it, which
        // must stay valid while someone still holds the part.
        removedParts_.emplace_back(*it, owner->shared_from_this());
        comps.erase(it);
        TreeChanged();
      }
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : objs) {
      if (!r) continue;  // already removed
      auto self = r.Shared();
      // Hooks run while the object is still linked, so its parent and path are intact for them.
      RemoveTree(*self);
      if (self->parent_) {
        std::erase(self->parent_->children_, self);
        self->parent_ = nullptr;
      } else {
        std::erase(roots_, self);
        std::erase(persistent_, self);
      }
      TreeChanged();
      graveyard_.push_back(self);
    }
  }
}

void World::Sweep() {
  // A removed tree is freed once nothing outside it holds a Ref to any of its objects or parts.
  auto externallyHeld = [](const std::shared_ptr<SceneObject>& root) {
    bool held = false;
    std::function<void(SceneObject&, long)> visit = [&](SceneObject& o, long expected) {
      // shared_from_this() adds a temporary owner, hence the -1. A root owned by the graveyard and
      // one outside holder counts 3, and 3 - 1 = 2 exceeds the expected 1, so it is held. For a
      // child the expected owner is its parent's list. One held object or part keeps the whole
      // tree.
      if (o.shared_from_this().use_count() - 1 > expected) held = true;
      for (auto& c : o.components_)
        if (c.use_count() > 1) held = true;
      for (auto& ch : o.children_) visit(*ch, 1);
    };
    visit(*root, 1);
    return held;
  };
  std::vector<std::shared_ptr<SceneObject>> keep;
  for (auto& g : graveyard_) {
    if (externallyHeld(g)) {
      keep.push_back(g);
    } else {
      std::vector<SceneObject*> all;
      PreOrder(*g, [&](SceneObject& o) { all.push_back(&o); });
      for (auto* o : all) o->components_.clear();
    }
  }
  graveyard_ = std::move(keep);
  // A count of 1 means this list is the part's last holder; dropping the entry also releases the
  // owner stored with it.
  std::erase_if(removedParts_, [](auto& pr) { return pr.first.use_count() == 1; });
}

void World::Frame() {
  for (auto& s : systems_) s->BeforeUpdate();

  // Each list is held to the end of the frame, as a copied list would be: a part removed meanwhile
  // stays readable, and the sweep counts it as held.
  auto live = LiveParts();
  // Once a pass leaves the tree unchanged, later frames skip the scan. A Started hook that changes
  // the tree resets liveParts_, so the comparison fails and the new list is scanned in the next
  // frame.
  if (!live->allStarted) {
    for (auto& c : live->parts)
      if (c->live_ && c->present_ && !c->started_) {
        c->started_ = true;
        c->Started();
      }
    // Unless a Started hook changed the tree, every part of the list has started now.
    live->allStarted = live == liveParts_;
  }
  Update(live->updating, false);

  for (auto& s : systems_) s->AfterUpdate();

  // Fetched again because updates and systems may have changed the tree; otherwise this is the
  // same list.
  live = LiveParts();
  Update(live->lateUpdating, true);

  ProcessRemovals();

  if (!pendingLoad_.empty()) {
    // Taken out before loading, so a request made by a hook during the load waits for the end of
    // the next frame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    try {
      LoadNow(name);
    } catch (const std::exception& e) {
      Log::Write(e.what());
    }
  } else if (++framesSinceSweep_ >= 300) {
    framesSinceSweep_ = 0;
    Sweep();
  }
}

}  // namespace dw
