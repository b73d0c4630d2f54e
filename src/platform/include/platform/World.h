// World: the live scene graph and the one place that dispatches the frame loop's lifecycle.
//
// Scenes are loaded by name through a SceneLoader; a load requested during a frame replaces the
// active scene at the end of that frame, before the next one. Objects kept with KeepOnLoad survive
// loads (and receive SceneLoaded). Removal (Destroy) is deferred to the end of the frame.
// Systems (physics, UI routing) hook into fixed points of the frame through the System interface.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class SceneLoader;

// A service that runs at fixed points of every frame. Owned by the World.
class System {
 public:
  virtual ~System() = default;
  // After input, before any part's FrameUpdate (UI presses, taps).
  virtual void BeforeUpdate() {}
  // After all FrameUpdates, before LateFrameUpdate (physics step and contact callbacks).
  virtual void AfterUpdate() {}
  // After the active scene was replaced (old objects already removed).
  virtual void SceneReplaced() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists() { return current_ != nullptr; }

  // Scenes
  void SetLoader(std::shared_ptr<SceneLoader> loader);
  SceneLoader* Loader() const { return loader_.get(); }
  // Replaces the active scene at the end of the current frame (or at once between frames via LoadNow).
  void RequestLoad(std::string sceneName);
  bool LoadPending() const { return !pendingLoad_.empty(); }
  // Loads at once; throws SceneError (the old scene stays) when the scene cannot be built.
  void LoadNow(const std::string& sceneName);
  const std::string& ActiveSceneName() const { return sceneName_; }
  int ActiveBuildIndex() const { return buildIndex_; }
  // Roots of the active scene in order (survivors not included).
  std::vector<Ref<SceneObject>> RootObjects() const;
  // Survivors of scene loads, in the order they were kept.
  std::vector<Ref<SceneObject>> PersistentObjects() const;

  // Lookup (survivors included)
  Ref<SceneObject> Find(std::string_view path) const;
  std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> FindAll(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    ForEachObject([&](SceneObject& o) {
      if (!includeInactive && !o.ActiveInHierarchy()) return;
      for (auto& c : o.Components())
        if (auto p = std::dynamic_pointer_cast<T>(c)) out.emplace_back(p);
    });
    return out;
  }
  template <class T>
  Ref<T> FindFirst(bool includeInactive = false) const {
    auto all = FindAll<T>(includeInactive);
    return all.empty() ? Ref<T>() : all.front();
  }
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  // Changes whenever an object or part joins or leaves the tree, moves in it, or a part starts or
  // stops being live (or an object being active in the hierarchy): a system may keep what it
  // found in the tree for as long as this stays the same.
  unsigned long TreeVersion() const { return treeVersion_; }

  // Object lifetime
  // Adds a root object built in code (tests, tools); its parts are created and enabled now.
  Ref<SceneObject> AddRoot(std::shared_ptr<SceneObject> obj);
  // Builds a template (assets/templates/NAME.json) at a world position, under parent or as a root.
  Ref<SceneObject> Instantiate(const std::string& templateName, Vec3 position, SceneObject* parent = nullptr);
  // Frees trees that never entered a World (a scene refused halfway through its build): the
  // references between their parts would otherwise keep them alive for ever.
  static void Discard(std::vector<std::shared_ptr<SceneObject>>& roots);
  void KeepOnLoad(SceneObject& obj);
  void Destroy(SceneObject& obj);
  void Destroy(Behaviour& part);

  // Frame: Started, FrameUpdate, systems, LateFrameUpdate, removals, pending load.
  void Frame();
  template <class S, class... A>
  S& AddSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    for (auto& s : systems_)
      if (auto p = dynamic_cast<S*>(s.get())) return p;
    return nullptr;
  }

  // Called by SceneObject/Behaviour when flags change; not for game code.
  void ActivationChanged(SceneObject& obj, bool wasActive);
  void PartEnabledChanged(Behaviour& part);
  void PartAttached(Behaviour& part);
  void ChildAttached(SceneObject& child);
  // SceneObject::SetParent for objects of the world: keeps the root lists right and runs the
  // same lifecycle as an activation change (Enabled/Disabled when the move changes whether the
  // object is active in the hierarchy; Created and Enabled when it joins the world).
  void Reparent(SceneObject& obj, SceneObject* newParent);

 private:
  void Activate(SceneObject& obj);
  void Deactivate(SceneObject& obj);
  void RemoveTree(SceneObject& obj);
  void ProcessRemovals();
  void Sweep();
  // The live parts in tree order, survivors first. Made again only after the tree changed; the
  // caller's copy keeps its parts alive (and counted as held by the sweep) as a copied list would.
  struct LiveList {
    std::vector<std::shared_ptr<Behaviour>> parts;
    // Those of them not yet known to have no update of that kind (pointers into `parts`).
    std::vector<Behaviour*> updating, lateUpdating;
    bool allStarted = false;  // Started went to every one while this was the world's list
  };
  std::shared_ptr<LiveList> LiveParts() const;
  static void Update(std::vector<Behaviour*>& parts, bool late);
  void TreeChanged() {
    ++treeVersion_;
    liveParts_.reset();
  }
  unsigned long treeVersion_ = 0;
  mutable std::shared_ptr<LiveList> liveParts_;
  void Enter(SceneObject& obj);
  static void ClearReferenceFields(Behaviour& part);
  void CreateAndEnable(const std::vector<std::shared_ptr<Behaviour>>& parts);
  void ReplaceScene(std::vector<std::shared_ptr<SceneObject>> roots, const std::string& name, int index);

  static inline World* current_ = nullptr;
  std::shared_ptr<SceneLoader> loader_;
  std::string sceneName_;
  int buildIndex_ = -1;
  int framesSinceSweep_ = 0;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<SceneObject>> persistent_;
  std::vector<std::shared_ptr<SceneObject>> roots_;
  std::vector<std::shared_ptr<SceneObject>> graveyard_;
  std::vector<std::pair<std::shared_ptr<Behaviour>, std::shared_ptr<SceneObject>>> removedParts_;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<Ref<Behaviour>> pendingDestroyParts_;
  std::vector<std::unique_ptr<System>> systems_;
};

// Short forms for game code.
inline void Destroy(SceneObject& o) { World::Current().Destroy(o); }
inline void KeepOnLoad(SceneObject& o) { World::Current().KeepOnLoad(o); }

}  // namespace dw
