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

  std::vector<std::shared_ptr<SceneObject>> BuildScene(const std::string& name);
  std::shared_ptr<SceneObject> BuildTemplate(const std::string& name);
  // Builds from a JSON text already in memory (tests); `file` names it in messages.
  std::vector<std::shared_ptr<SceneObject>> BuildSceneJson(const Json& scene, const std::string& file);

 private:
  struct Pending {
    Deferred fn;
    LoadContext at;
  };
  struct Build {
    std::string file;
    std::vector<Pending> deferred;
    std::vector<std::shared_ptr<SceneObject>>* roots = nullptr;
    std::vector<std::string> templateStack;
  };
  const Json& ParseFile(const std::string& path);
  std::string SceneFile(const std::string& name);
  std::shared_ptr<SceneObject> BuildObject(const Json& j, const std::string& file, const std::string& parentPath,
                                           RefBase base, Build& b);
  void FillObject(SceneObject& obj, const Json& j, const std::string& file, const std::string& parentPath,
                  RefBase base, Build& b, bool isTemplateInstance);
  void ApplyObjectKey(SceneObject& obj, const std::string& key, const Json& v, LoadContext& ctx);
  void ApplyComponentFields(Behaviour& part, const Json& fields, LoadContext& ctx);
  void ApplySet(SceneObject& root, const Json& set, const std::string& file, const std::string& rootPath, RefBase base,
                Build& b);
  void RunDeferred(Build& b);
  LoadContext Context(const std::string& file, const std::string& path, RefBase base, Build& b);

  std::string assetsDir_;
  const TypeRegistry& types_;
  std::vector<std::string> sceneDirs_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
  std::map<std::string, Json> cache_;
};

}  // namespace dw
