/*
 * Turns scene and template JSON into trees of scene objects, in three passes over the same data. A
 * measuring pass expands templates on paper and refuses trees that are too deep, too large or
 * self-containing. The build pass then creates objects, components and children, and records
 * references as deferred steps, because their targets may not exist yet. Once the roots are in
 * place, the last pass runs those steps. One Build record carries the roots, steps and field
 * generations between the passes, and problems found on the way surface as a SceneError that names
 * the place.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <filesystem>

#include "platform/FileRead.h"
#include "platform/Layers.h"
#include "platform/World.h"

namespace dw {
namespace fs = std::filesystem;

namespace {
// The keys an object may carry; FillObject rejects others, so a new key has to be added here as
// well as handled there. "set" is listed but accepted only beside "template".
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "template", "set"};

bool IsObjectKey(const std::string& k) {
  for (auto* o : kObjectKeys)
    if (k == o) return true;
  return false;
}

// Root objects have no leading slash in their path: "" and "house" give "house", then "house" and
// "door" give "house/door".
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Scene and template names become file names: one that reaches outside its folder is refused.
bool PlainName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
         n.find("..") == std::string::npos;
}

// Empty parts are left out, so a path "house/door" and field "scale" in a.json give "a.json:
// object 'house/door': field 'scale'", and an empty path gives "a.json: field 'scale'".
std::string At(const std::string& file, const std::string& path, const std::string& field) {
  std::string w = file;
  if (!path.empty()) w += ": object '" + path + "'";
  if (!field.empty()) w += ": field '" + field + "'";
  return w;
}

// "A -> B -> A": the whole loop, so an author sees which files to mend.
std::string Cycle(const std::vector<std::string>& stack, const std::string& again) {
  // Callers have already found `again` on the stack. Entries before it lead to the loop but are
  // not in it: a stack of A, B, C with B again gives "B -> C -> B".
  auto from = std::find(stack.begin(), stack.end(), again);
  std::string s;
  for (auto it = from; it != stack.end(); ++it) s += *it + " -> ";
  return s + again;
}

// Object-level values: the house spans a few thousand units; far beyond that is a typo or an
// attack, and multiplied down a tree it would overflow what physics can take.
constexpr FieldRange kPositionRange{-1e5, 1e5};
constexpr FieldRange kScaleRange{-1e3, 1e3};
constexpr FieldRange kRotationRange{-36000, 36000};
}  // namespace

// The registry is kept by reference, so it must outlive the loader.
SceneLoader::SceneLoader(std::string assetsDir, const TypeRegistry& types)
    : assetsDir_(std::move(assetsDir)), types_(types) {}

// Parses each path once and keeps the result as long as the loader lives, so text provided for a
// path after its first parse is not seen. Provided text is looked up before the disk and obeys the
// same size limit. A failed read or parse stores nothing.
const Json& SceneLoader::ParseFile(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second;
  std::string text, error;
  if (auto p = provided_.find(path); p != provided_.end()) {
    if (p->second.size() > kMaxSceneFileBytes)
      throw SceneError(path + ": is larger than " + std::to_string(kMaxSceneFileBytes) + " bytes");
    text = p->second;
  } else if (!ReadBoundedText(path, kMaxSceneFileBytes, text, error)) {
    throw SceneError(error);
  }
  Json j;
  try {
    j = Json::parse(text);
  } catch (const std::exception& e) {
    throw SceneError(path + ": bad JSON: " + e.what());
  }
  // A std::map never moves its elements, so the returned reference stays good while nested
  // templates add more entries. BuildObject and MeasureTemplate rely on this: they hold one file's
  // JSON while parsing others.
  return cache_.emplace(path, std::move(j)).first->second;
}

// The error_code overload makes a path the filesystem cannot examine count as absent instead of
// throwing an exception that is not a SceneError.
bool SceneLoader::Has(const std::string& path) const {
  std::error_code ec;
  return provided_.count(path) > 0 || fs::exists(path, ec);
}

const std::vector<std::string>& SceneLoader::BuildList() {
  if (buildListRead_) return buildList_;
  std::string file = assetsDir_ + "/scenes/build.json";
  const Json& j = ParseFile(file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw SceneError(file + ": expected { \"scenes\": [ names in build order ] }");
  for (auto& s : j["scenes"]) {
    if (!s.is_string()) throw SceneError(file + ": scene names must be strings");
    buildList_.push_back(s.get<std::string>());
  }
  // A flag records the read, since an empty list is a valid result and its size could not tell
  // "read" from "not read yet".
  buildListRead_ = true;
  return buildList_;
}

// When a name is listed twice, the first position is its index.
int SceneLoader::BuildIndex(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

// Extra folders win over the build list, and a scene found there need not be listed. A listed
// scene is not checked for existence here; ParseFile reports a missing file.
std::string SceneLoader::SceneFile(const std::string& name) {
  if (!PlainName(name)) throw SceneError("scene '" + name + "' is not a plain scene name");
  for (auto& d : sceneDirs_) {
    std::string p = d + "/" + name + ".json";
    if (Has(p)) return p;
  }
  if (BuildIndex(name) < 0)
    throw SceneError("scene '" + name + "' is not listed in " + assetsDir_ + "/scenes/build.json");
  return assetsDir_ + "/scenes/" + name + ".json";
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::BuildScene(const std::string& name) {
  std::string file = SceneFile(name);
  return BuildSceneJson(ParseFile(file), file);
}

// Checks the outer shape, measures the whole scene, and only then creates objects, so an oversized
// scene costs no construction. The "name" key is accepted but not read; the file name identifies
// the scene.
std::vector<std::shared_ptr<SceneObject>> SceneLoader::BuildSceneJson(const Json& scene, const std::string& file) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw SceneError(file + ": expected { \"name\": ..., \"objects\": [ ... ] }");
  for (auto& [k, v] : scene.items())
    if (k != "name" && k != "objects") throw SceneError(file + ": unknown key '" + k + "'");
  // Shared by all roots, so a template used by many of them is measured once, while `total` still
  // counts its objects at each use.
  Measure m;
  size_t total = 0;
  for (auto& o : scene["objects"]) {
    total += MeasureObject(o, file, ShownName(o), 1, m).objects;
    if (total > kMaxSceneObjects)
      throw SceneError(At(file, "", "objects") + ": the scene would make more than " +
                       std::to_string(kMaxSceneObjects) + " objects");
  }
  std::vector<std::shared_ptr<SceneObject>> roots;
  Build b;
  b.file = file;
  b.roots = &roots;
  try {
    for (auto& o : scene["objects"]) roots.push_back(BuildObject(o, file, "", RefBase{}, b));
    // Has to wait until the last root is in the list: a reference may name an object that stands
    // later in the file.
    RunDeferred(b);
  } catch (...) {
    World::Discard(roots);
    throw;
  }
  return roots;
}

// Wraps the name in a one-key instance, { "template": name }, and builds that like any object in a
// scene. Name checks, limits and reference handling are therefore the same for a template made
// alone and one placed in a scene.
std::shared_ptr<SceneObject> SceneLoader::BuildTemplate(const std::string& name) {
  std::vector<std::shared_ptr<SceneObject>> roots;
  Build b;
  b.file = assetsDir_ + "/templates/" + name + ".json";
  b.roots = &roots;
  Json inst = {{"template", name}};
  Measure m;
  MeasureObject(inst, b.file, ShownName(inst), 1, m);
  try {
    roots.push_back(BuildObject(inst, b.file, "", RefBase{}, b));
    RunDeferred(b);
  } catch (...) {
    World::Discard(roots);
    throw;
  }
  return roots.front();
}

// The context's defer callback holds `b` by reference, so neither the context nor its copies may
// be used after that Build is gone. Each recorded step is stamped with the slot being read and its
// current generation, which RunDeferred compares later.
LoadContext SceneLoader::Context(const std::string& file, const std::string& path, RefBase base, Build& b) {
  LoadContext ctx;
  ctx.file = file;
  ctx.objectPath = path;
  ctx.base = base;
  ctx.defer = [&b](Deferred d, const LoadContext& at) {
    // Each waiting step keeps its context (file, path, field): their number is what a file of
    // tiny references could otherwise grow without bound.
    if (b.deferred.size() >= kMaxSceneReferences)
      throw SceneError(at.Where() + ": the scene holds more than " + std::to_string(kMaxSceneReferences) +
                       " references");
    b.deferred.push_back({std::move(d), at, b.slot, b.generation[b.slot]});
  };
  return ctx;
}

// An instance is filled twice on the same object: first from the template file, then from the keys
// written beside "template", so the outer file has the last word. The template pass gets the new
// object as its reference base, which keeps relative paths inside this instance; the outer pass
// keeps the caller's base.
std::shared_ptr<SceneObject> SceneLoader::BuildObject(const Json& j, const std::string& file,
                                                      const std::string& parentPath, RefBase base, Build& b) {
  if (!j.is_object()) throw SceneError(file + ": under '" + parentPath + "': an object must be a JSON object");
  auto obj = std::make_shared<SceneObject>();
  std::string shownName = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  if (j.contains("template")) {
    if (!j["template"].is_string())
      throw SceneError(file + ": object '" + Join(parentPath, shownName) + "': \"template\" must be a name");
    std::string tname = j["template"].get<std::string>();
    if (!PlainName(tname))
      throw SceneError(At(file, Join(parentPath, shownName), "template") + ": '" + tname +
                       "' is not a plain template name");
    std::string tfile = TemplateFile(tname);
    if (std::find(b.templateStack.begin(), b.templateStack.end(), tname) != b.templateStack.end())
      throw SceneError(At(file, Join(parentPath, shownName), "template") +
                       ": templates contain each other: " + Cycle(b.templateStack, tname));
    if (!Has(tfile))
      throw SceneError(file + ": object '" + Join(parentPath, shownName) + "': unknown template '" + tname + "'");
    const Json& tj = ParseFile(tfile);
    if (tj.contains("template")) throw SceneError(tfile + ": a template's root cannot itself be a template instance");
    // On the stack only while the template's own contents are built. Children written beside
    // "template" are built after the pop and may use the same template again without forming a
    // loop.
    b.templateStack.push_back(tname);
    obj->SetName(tj.contains("name") && tj["name"].is_string() ? tj["name"].get<std::string>() : tname);
    FillObject(*obj, tj, tfile, parentPath, RefBase{obj.get()}, b, false);
    b.templateStack.pop_back();
    // Keys beside "template" override the template's own, written in the outer file.
    FillObject(*obj, j, file, parentPath, base, b, true);
  } else {
    FillObject(*obj, j, file, parentPath, base, b, false);
  }
  return obj;
}

// The name comes first because the paths in messages and of children are made from it. Keys are
// all checked before the rest is applied. Components and children follow, and "set" comes last
// because it looks up parts and children that must already exist.
void SceneLoader::FillObject(SceneObject& obj, const Json& j, const std::string& file, const std::string& parentPath,
                             RefBase base, Build& b, bool isTemplateInstance) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw SceneError(file + ": \"name\" must be a string");
    if (j["name"].get_ref<const std::string&>().size() > kMaxObjectName)
      throw SceneError(At(file, parentPath, "name") + ": a name has at most " + std::to_string(kMaxObjectName) +
                       " characters");
    obj.SetName(j["name"].get<std::string>());
  }
  std::string path = Join(parentPath, obj.Name());
  LoadContext ctx = Context(file, path, base, b);
  for (auto& [k, v] : j.items()) {
    if (!IsObjectKey(k)) throw SceneError(ctx.Where() + ": unknown key '" + k + "'");
    if (k == "set" && !isTemplateInstance) throw SceneError(ctx.Where() + ": \"set\" only goes beside \"template\"");
  }
  for (const char* key : {"tag", "layer", "active", "position", "rotation", "scale"})
    if (j.contains(key)) ApplyObjectKey(obj, key, j[key], ctx);

  if (j.contains("components")) {
    if (!j["components"].is_array()) throw SceneError(ctx.Where() + ": \"components\" must be an array");
    for (auto& cj : j["components"]) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        throw SceneError(ctx.Where() + ": each component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      // Each entry makes a new part, also in the pass for keys beside "template"; changing a part
      // the template already made is the job of "set".
      auto part = types_.Make(type);
      if (!part) throw SceneError(ctx.Where() + ": unknown component '" + type + "'");
      obj.AttachComponent(part);
      ApplyComponentFields(*part, cj, ctx, b);
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) throw SceneError(ctx.Where() + ": \"children\" must be an array");
    for (auto& cj : j["children"]) {
      auto child = BuildObject(cj, file, path, base, b);
      obj.AddChild(child);
    }
  }
  if (isTemplateInstance && j.contains("set")) ApplySet(obj, j["set"], file, path, base, b);
}

// Shared by plain objects and "set" overrides. The field name is put in the context while the
// value is read so that errors point at it; a FieldError, which knows no place, is rethrown as a
// SceneError that does.
void SceneLoader::ApplyObjectKey(SceneObject& obj, const std::string& key, const Json& v, LoadContext& ctx) {
  ctx.field = key;
  try {
    if (key == "tag") {
      std::string t;
      FieldCodec<std::string>::Read(v, t, ctx);
      obj.SetTag(t);
    } else if (key == "layer") {
      std::string l;
      FieldCodec<std::string>::Read(v, l, ctx);
      int idx = Layers::Index(l);
      if (idx < 0) throw FieldError("too many layers (32 at most)");
      obj.SetLayer(idx);
    } else if (key == "active") {
      bool a = true;
      FieldCodec<bool>::Read(v, a, ctx);
      obj.SetActive(a);
    } else if (key == "position") {
      Vec3 p;
      FieldCodec<Vec3>::Read(v, p, ctx);
      CheckRange(p, kPositionRange);
      obj.SetLocalPosition(p);
    } else if (key == "rotation") {
      float r = 0;
      FieldCodec<float>::Read(v, r, ctx);
      CheckRange(r, kRotationRange);
      obj.SetLocalRotation(r);
    } else if (key == "scale") {
      Vec2 s;
      // A single number scales both axes: 2 becomes {2, 2}.
      if (v.is_number()) {
        float f = static_cast<float>(ReadNumber(v));
        s = {f, f};
      } else {
        FieldCodec<Vec2>::Read(v, s, ctx);
      }
      CheckRange(s, kScaleRange);
      obj.SetLocalScale(s);
    }
  } catch (const FieldError& e) {
    throw SceneError(ctx.Where() + ": " + e.what());
  }
  ctx.field.clear();
}

void SceneLoader::ApplyComponentFields(Behaviour& part, const Json& fields, LoadContext& ctx, Build& b) {
  const TypeInfo* t = part.Type();
  for (auto& [k, v] : fields.items()) {
    if (k == "type") continue;
    const FieldInfo* f = t ? t->FindField(k) : nullptr;
    ctx.field = k + "' of '" + part.TypeName();
    if (!f) throw SceneError(ctx.Where() + ": unknown field");
    // The generation rises before the read, so steps recorded during it carry the new number. If a
    // template sets a field (generation 1) and "set" reads it again (generation 2), the steps
    // stamped 1 no longer match and are skipped.
    b.slot = {&part, k};
    ++b.generation[b.slot];
    try {
      f->read(part, v, ctx);
    } catch (const FieldError& e) {
      throw SceneError(ctx.Where() + ": " + e.what());
    }
    // Steps recorded outside a field read fall in the empty slot, whose generation stays 0, so
    // they are never voided.
    b.slot = {};
  }
  ctx.field.clear();
}

// Keys of "set" are paths below the instance root. Within an override, the six listed object keys
// act on the child itself; any other key is taken as a component's type name, and the first
// component of that type receives the fields.
void SceneLoader::ApplySet(SceneObject& root, const Json& set, const std::string& file, const std::string& rootPath,
                           RefBase base, Build& b) {
  LoadContext ctx = Context(file, rootPath, base, b);
  if (!set.is_object()) throw SceneError(ctx.Where() + ": \"set\" must map child paths to overrides");
  for (auto& [path, over] : set.items()) {
    Ref<SceneObject> target = root.Find(path);
    if (!target) throw SceneError(ctx.Where() + ": \"set\" names no child '" + path + "'");
    LoadContext tctx = Context(file, Join(rootPath, path), base, b);
    if (!over.is_object()) throw SceneError(tctx.Where() + ": an override must be a JSON object");
    for (auto& [key, val] : over.items()) {
      if (key == "tag" || key == "layer" || key == "active" || key == "position" || key == "rotation" ||
          key == "scale") {
        ApplyObjectKey(*target, key, val, tctx);
        continue;
      }
      Behaviour* part = nullptr;
      for (auto& c : target->Components())
        if (c->TypeName() == key) {
          part = c.get();
          break;
        }
      if (!part) throw SceneError(tctx.Where() + ": has no component '" + key + "' to override");
      if (!val.is_object()) throw SceneError(tctx.Where() + ": fields of '" + key + "' must be a JSON object");
      ApplyComponentFields(*part, val, tctx, b);
    }
  }
}

void SceneLoader::RunDeferred(Build& b) {
  // Inside a template a relative path starts at the instance root, with "" or "." meaning that
  // root. A leading slash, or no template base, searches the roots by name: "/house/door" looks
  // for "door" under root "house". Roots may share a name, so one that lacks the rest does not end
  // the search.
  auto resolve = [&b](const std::string& path, const RefBase& base) -> Ref<SceneObject> {
    std::string p = path;
    bool absolute = !p.empty() && p[0] == '/';
    if (absolute) p.erase(0, 1);
    if (!absolute && base.templateRoot) {
      if (p.empty() || p == ".") return base.templateRoot->Self();
      return base.templateRoot->Find(p);
    }
    size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
    for (auto& r : *b.roots)
      if (r->Name() == first)
        if (auto f = r->Find(rest)) return f;
    return {};
  };
  // Deferred steps may add more (a reference inside a reference list); run until none are left.
  for (size_t i = 0; i < b.deferred.size(); ++i) {
    // Copied, not referenced: the step may append to the list, and a vector that grows moves its
    // elements.
    Pending pend = b.deferred[i];
    if (pend.generation != b.generation[pend.slot]) continue;  // a later read replaced the field
    // Steps added by this one inherit its slot and generation, as if recorded during the original
    // read.
    b.slot = pend.slot;
    pend.at.resolve = resolve;
    try {
      pend.fn(pend.at);
    } catch (const FieldError& e) {
      throw SceneError(pend.at.Where() + ": " + e.what());
    }
  }
}

// The name an object shows in paths before it is built: its own, else its template's.
std::string SceneLoader::ShownName(const Json& j) {
  // Looks only in the cache and reads no file, so it cannot fail on a missing template. Until the
  // template has been parsed, messages show its file name; afterwards, the name its root carries.
  if (!j.is_object()) return "";
  auto name = j.find("name");
  if (name != j.end() && name->is_string()) return name->get<std::string>();
  auto tmpl = j.find("template");
  if (tmpl == j.end() || !tmpl->is_string()) return "";
  std::string tname = tmpl->get<std::string>();
  auto cached = cache_.find(TemplateFile(tname));
  if (cached != cache_.end() && cached->second.is_object()) {
    auto own = cached->second.find("name");
    if (own != cached->second.end() && own->is_string()) return own->get<std::string>();
  }
  return tname;
}

// Counts the object, its expanded template and its children. A template of 5 objects and height 2
// with one plain child beside it gives 6 objects, height still 2. The depth check precedes the
// recursion, which bounds this function's own stack use too.
SceneLoader::Extent SceneLoader::MeasureObject(const Json& j, const std::string& file, const std::string& path,
                                               int depth, Measure& m) {
  Extent e{1, 1};
  if (!j.is_object()) return e;
  if (depth > kMaxObjectDepth)
    throw SceneError(At(file, path, "children") + ": objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                     " levels");
  auto tmpl = j.find("template");
  if (tmpl != j.end() && tmpl->is_string()) e = MeasureTemplate(tmpl->get<std::string>(), file, path, depth, m);
  auto children = j.find("children");
  if (children == j.end() || !children->is_array()) return e;
  for (auto& c : *children) {
    Extent ce = MeasureObject(c, file, Join(path, ShownName(c)), depth + 1, m);
    e.objects += ce.objects;
    e.height = std::max(e.height, ce.height + 1);
    // Checked after each child, so the sum stops just past the limit instead of growing with the
    // file.
    if (e.objects > kMaxSceneObjects)
      throw SceneError(At(file, path, "children") + ": would make more than " + std::to_string(kMaxSceneObjects) +
                       " objects");
  }
  return e;
}

// Results are remembered by name, so templates that use each other many times over cost one
// measurement each, not one per expansion. A bad name or missing file counts as one object, and
// BuildObject reports it.
SceneLoader::Extent SceneLoader::MeasureTemplate(const std::string& name, const std::string& file,
                                                 const std::string& path, int depth, Measure& m) {
  if (std::find(m.stack.begin(), m.stack.end(), name) != m.stack.end())
    throw SceneError(At(file, path, "template") + ": templates contain each other: " + Cycle(m.stack, name));
  auto it = m.templates.find(name);
  if (it == m.templates.end()) {
    std::string tfile = TemplateFile(name);
    if (!PlainName(name) || !Has(tfile)) return {1, 1};
    const Json& tj = ParseFile(tfile);
    // A root that is itself an instance is refused by the build; measuring it would recurse
    // without going a level deeper.
    if (tj.is_object() && tj.contains("template")) return {1, 1};
    m.stack.push_back(name);
    Extent te = MeasureObject(tj, tfile, path, depth, m);
    m.stack.pop_back();
    it = m.templates.emplace(name, te).first;
  }
  // Repeated for remembered templates, because the height is relative to where the template is
  // placed. With a limit of 64, height 3 fits at depth 62 (62 + 3 - 1 = 64) but not at 63.
  if (depth + it->second.height - 1 > kMaxObjectDepth)
    throw SceneError(At(file, path, "template") + ": template '" + name + "' nests objects deeper than " +
                     std::to_string(kMaxObjectDepth) + " levels here");
  return it->second;
}

}  // namespace dw
