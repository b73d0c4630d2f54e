// SceneLoader: builds scene object trees from the JSON files under assets/.
//
//   assets/scenes/build.json   { "scenes": ["mainMenu", "house", ...] }  (index = build index)
//   assets/scenes/NAME.json    { "name": "house", "objects": [ ...object... ] }
//   assets/templates/NAME.json one object (the template's root)
//
// A bad file is rejected whole with a SceneError naming the file, the object path and the field;
// nothing of it reaches the World. docs/scenes.md describes the format for content authors.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace dw {

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Limits on what one file may ask for, so a hostile scene is refused with a message instead of
// exhausting the stack, memory or time. The shipped scenes stay far below them (a few hundred
// objects, six levels deep).
inline constexpr size_t kMaxSceneFileBytes = 4u << 20;
inline constexpr int kMaxObjectDepth = 64;            // levels of children, template contents included
inline constexpr size_t kMaxSceneObjects = 20000;     // objects one scene or template makes
inline constexpr size_t kMaxSceneReferences = 20000;  // references and bindings one build resolves
inline constexpr size_t kMaxObjectName = 128;         // characters; keeps paths in messages bounded

class SceneLoader {
 public:
  explicit SceneLoader(std::string assetsDir, const TypeRegistry& types = TypeRegistry::Instance());

  const std::string& AssetsDir() const { return assetsDir_; }
  // Scene names in build order; throws SceneError when build.json is missing or broken.
  const std::vector<std::string>& BuildList();
  // -1 for a scene outside the build list (test scenes found through AddSceneDir).
  int BuildIndex(const std::string& name);
  // Extra folder searched for NAME.json before assets/scenes (test scenes).
  void AddSceneDir(std::string dir) { sceneDirs_.insert(sceneDirs_.begin(), std::move(dir)); }
  // The extra folders, most recent first (their art/ and animations/ subfolders are searched
  // before the assets' own).
  const std::vector<std::string>& SceneDirs() const { return sceneDirs_; }

  // Text read in place of the file at `path` (a scene dir's NAME.json, a template file), so
  // tests and the fuzzer build from memory without touching the disk.
  void Provide(const std::string& path, std::string text) { provided_[path] = std::move(text); }

  std::vector<std::shared_ptr<SceneObject>> BuildScene(const std::string& name);
  std::shared_ptr<SceneObject> BuildTemplate(const std::string& name);
  // Builds from a JSON text already in memory (tests); `file` names it in messages.
  std::vector<std::shared_ptr<SceneObject>> BuildSceneJson(const Json& scene, const std::string& file);

 private:
  // The part and field a deferred step writes to. A later read of the same field (a template's
  // value replaced through "set") voids the earlier read's steps: they would write into list
  // storage the later read has replaced, or put back a value the override meant to change.
  using Slot = std::pair<const Behaviour*, std::string>;
  struct Pending {
    Deferred fn;
    LoadContext at;
    Slot slot;
    unsigned generation = 0;
  };
  struct Build {
    std::string file;
    std::vector<Pending> deferred;
    Slot slot;                            // the field being read while deferred steps are recorded
    std::map<Slot, unsigned> generation;  // how often each field was read
    std::vector<std::shared_ptr<SceneObject>>* roots = nullptr;
    std::vector<std::string> templateStack;
    int depth = 0;
  };
  // What a piece of JSON would make once its templates are expanded.
  struct Extent {
    size_t objects = 0;
    int height = 0;  // levels, the object itself included
  };
  struct Measure {
    std::map<std::string, Extent> templates;
    std::vector<std::string> stack;  // templates being measured, outermost first
  };
  const Json& ParseFile(const std::string& path);
  std::string SceneFile(const std::string& name);
  std::shared_ptr<SceneObject> BuildObject(const Json& j, const std::string& file, const std::string& parentPath,
                                           RefBase base, Build& b);
  void FillObject(SceneObject& obj, const Json& j, const std::string& file, const std::string& parentPath, RefBase base,
                  Build& b, bool isTemplateInstance);
  void ApplyObjectKey(SceneObject& obj, const std::string& key, const Json& v, LoadContext& ctx);
  void ApplyComponentFields(Behaviour& part, const Json& fields, LoadContext& ctx, Build& b);
  void ApplySet(SceneObject& root, const Json& set, const std::string& file, const std::string& rootPath, RefBase base,
                Build& b);
  void RunDeferred(Build& b);
  // Refuses, before anything is created, a tree deeper than kMaxObjectDepth, larger than
  // kMaxSceneObjects or with a template that contains itself. Malformed parts count as one object
  // and are left for the build to report.
  Extent MeasureObject(const Json& j, const std::string& file, const std::string& path, int depth, Measure& m);
  Extent MeasureTemplate(const std::string& name, const std::string& file, const std::string& path, int depth,
                         Measure& m);
  std::string ShownName(const Json& j);
  std::string TemplateFile(const std::string& name) const { return assetsDir_ + "/templates/" + name + ".json"; }
  LoadContext Context(const std::string& file, const std::string& path, RefBase base, Build& b);

  std::string assetsDir_;
  const TypeRegistry& types_;
  std::vector<std::string> sceneDirs_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
  bool Has(const std::string& path) const;

  std::map<std::string, Json> cache_;
  std::map<std::string, std::string> provided_;
};

}  // namespace dw
