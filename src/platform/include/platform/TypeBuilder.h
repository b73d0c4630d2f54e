// The component type registry: how scene files create parts, set their fields by the code's own
// field names and bind buttons to public operations.
//
// Each component class describes itself once. Its header declares, with only platform/Describe.h,
//
//   static void Describe(TypeBuilder<DoorObj>& t);
//
// and its .cpp, which includes this header, defines it:
//
//   void DoorObj::Describe(TypeBuilder<DoorObj>& t) {
//     t.Field("nextScene", &DoorObj::nextScene)
//      .Field("doorExitPos", &DoorObj::doorExitPos)
//      .Op("OpenDoor", &DoorObj::OpenDoor);
//   }
//
// and src/app/Components.cpp registers every class in one explicit list:
//   registry.Register<DoorObj>("DoorObj");
//
// Field types: bool, int, float, double, std::string, Vec2, Vec3, Color, named enums (Enum.h),
// Ref<SceneObject>, Ref<Component>, std::vector of any of these. A field type needs a
// FieldCodec specialisation; add one below for a new value type, or in the .cpp of the one
// class that reads it.
//
// The JSON library is only forward declared here: a Describe names fields and operations, and
// the codecs read JSON through functions of TypeRegistry.cpp. Code that reads or writes JSON
// itself includes platform/TypeRegistry.h, which adds the library.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/OpArg.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

// A content error in one field; the loader adds file and object path.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where references written in a piece of JSON are resolved: relative to a template instance's
// root (template files) or to the roots of the scene being built (scene files). "/A/B" is always
// resolved from the scene roots.
struct RefBase {
  SceneObject* templateRoot = nullptr;
};

using Json = nlohmann::json;

class LoadContext;
using Deferred = std::function<void(LoadContext&)>;

class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  RefBase base;
  // Resolves a path as written in the current file; empty Ref when nothing is there.
  std::function<Ref<SceneObject>(const std::string& path, const RefBase& base)> resolve;
  // Runs after every object of the scene exists (references, bindings), with a context that
  // still names the file, object and field where it was written.
  std::function<void(Deferred, const LoadContext&)> defer;
  void Defer(Deferred d) const { defer(std::move(d), *this); }
  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;
};

struct FieldInfo {
  std::string name;
  std::string typeName;  // for docs and messages
  std::function<void(Behaviour&, const Json&, LoadContext&)> read;
};

struct OpInfo {
  std::string name;
  std::string argType;  // "", "bool", "int", "float", "string"
  std::function<void(Behaviour&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  // Empties every reference field; run when a part is removed so that parts pointing at each
  // other (a path graph, say) do not keep each other alive after their scene is gone.
  std::vector<std::function<void(Behaviour&)>> clearReferences;
  std::function<std::shared_ptr<Behaviour>()> make;
  std::function<bool(const Behaviour&)> is;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  const FieldInfo* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OpInfo* FindOp(std::string_view n) const {
    for (auto& o : ops)
      if (o.name == n) return &o;
    return nullptr;
  }
};

// ---- checked numbers ------------------------------------------------------------------------
// Scene numbers end up in physics, layout and clock arithmetic: a non-finite or absurd value
// there aborts or freezes the game far from the file that caused it, so it is refused here.

// The largest magnitude any number field takes, unless the field declares its own range.
inline constexpr double kMaxFieldMagnitude = 1e6;

// A finite JSON number within +-kMaxFieldMagnitude; throws FieldError otherwise.
double ReadNumber(const Json& j);
// A JSON whole number that fits an int; throws FieldError otherwise (never narrows).
int ReadInt(const Json& j);

// The values a field may take, where the game has a meaningful range (a clock step of 1..60
// minutes, a mood of 0..100). Applies to each number of a vector or list field.
struct FieldRange {
  double lo;
  double hi;
};
// Throws FieldError naming the value and the range when v lies outside.
void CheckInRange(double v, const FieldRange& r);

// ---- field codecs -------------------------------------------------------------------------
// The templates below reach into JSON only through these, so that they need no more than the
// JSON library's forward declarations.

// The string of a value name; FieldError when it is not a string.
std::string ReadValueName(const Json& j);
// The length of an array; FieldError when it is not an array.
size_t ArraySize(const Json& j);
const Json& ArrayElement(const Json& j, size_t i);
// The "component" of a reference ({ "ref": ..., "component": "Type" }), empty when not given.
std::string WantedComponent(const Json& j);

template <>
struct FieldCodec<bool> {
  static constexpr const char* name = "bool";
  static void Read(const Json& j, bool& out, LoadContext&);
};
template <>
struct FieldCodec<int> {
  static constexpr const char* name = "int";
  static void Read(const Json& j, int& out, LoadContext&);
};
template <>
struct FieldCodec<float> {
  static constexpr const char* name = "float";
  static void Read(const Json& j, float& out, LoadContext&);
};
template <>
struct FieldCodec<double> {
  static constexpr const char* name = "double";
  static void Read(const Json& j, double& out, LoadContext&);
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* name = "string";
  static void Read(const Json& j, std::string& out, LoadContext&);
};
template <>
struct FieldCodec<Vec2> {
  static constexpr const char* name = "[x, y]";
  static void Read(const Json& j, Vec2& out, LoadContext&);
};
template <>
struct FieldCodec<Vec3> {
  static constexpr const char* name = "[x, y, depth]";
  static void Read(const Json& j, Vec3& out, LoadContext&);
};
template <>
struct FieldCodec<Color> {
  static constexpr const char* name = "colour";
  static void Read(const Json& j, Color& out, LoadContext&);  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] 0..1
};
template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
  static constexpr const char* name = "enum";
  static void Read(const Json& j, E& out, LoadContext&) {
    std::string n = ReadValueName(j);
    auto v = EnumFromName<E>(n);
    if (!v) throw FieldError("unknown value '" + n + "'");
    out = *v;
  }
};
template <class F>
struct FieldCodec<std::vector<F>> {
  static constexpr const char* name = "array";
  static void Read(const Json& j, std::vector<F>& out, LoadContext& ctx) {
    size_t n = ArraySize(j);
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
      try {
        FieldCodec<F>::Read(ArrayElement(j, i), out[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  }
};

// Reference fields: { "ref": "Path/To/Object" } (optionally "component": "Type"), or null.
void ReadObjectRef(const Json& j, std::function<void(Ref<SceneObject>, LoadContext&)> assign, LoadContext& ctx);
std::string ComponentTypeName(std::type_index t);

template <>
struct FieldCodec<Ref<SceneObject>> {
  static constexpr const char* name = "object reference";
  static void Read(const Json& j, Ref<SceneObject>& out, LoadContext& ctx) {
    ReadObjectRef(
        j, [&out](Ref<SceneObject> r, LoadContext&) { out = r; }, ctx);
  }
};
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static constexpr const char* name = "component reference";
  static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    std::string wanted = WantedComponent(j);
    ReadObjectRef(
        j,
        [&out, wanted](Ref<SceneObject> r, LoadContext& at) {
          if (!r) {
            out = {};
            return;
          }
          for (auto& c : r->Components()) {
            if (!wanted.empty() && c->TypeName() != wanted) continue;
            if (auto p = std::dynamic_pointer_cast<T>(c)) {
              out = Ref<T>(p);
              return;
            }
          }
          at.Fail("object '" + r->Path() + "' has no " + (wanted.empty() ? ComponentTypeName(typeid(T)) : wanted));
        },
        ctx);
  }
};

template <class F>
struct IsReferenceField : std::false_type {};
template <class X>
struct IsReferenceField<Ref<X>> : std::true_type {};
template <class X>
struct IsReferenceField<std::vector<Ref<X>>> : std::true_type {};

// How a field's type reads in messages and the generated component reference: enumerations
// list their value names, arrays name their element type.
template <class F>
std::string DescribeFieldType() {
  if constexpr (NamedEnum<F>) {
    std::string s = "one of ";
    bool first = true;
    for (auto& e : EnumEntries<F>()) {
      s += first ? "" : ", ";
      s += e.second;
      first = false;
    }
    return s;
  } else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
    return "array of " + DescribeFieldType<typename F::value_type>();
  } else {
    return FieldCodec<F>::name;
  }
}

template <class F>
void CheckRange(const F& v, const FieldRange& r) {
  if constexpr (std::is_arithmetic_v<F>) {
    CheckInRange(static_cast<double>(v), r);
  } else if constexpr (std::is_same_v<F, Vec2>) {
    CheckInRange(v.x, r);
    CheckInRange(v.y, r);
  } else if constexpr (std::is_same_v<F, Vec3>) {
    CheckInRange(v.x, r);
    CheckInRange(v.y, r);
    CheckInRange(v.z, r);
  } else {
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        CheckRange(v[i], r);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  }
}
std::string DescribeRange(const FieldRange& r);
template <class F>
std::string DescribeRangedType(const FieldRange& r) {
  return DescribeFieldType<F>() + " in " + DescribeRange(r);
}

// ---- type builder and registry --------------------------------------------------------------

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    info_.fields.push_back({name, DescribeFieldType<F>(), [member](Behaviour& b, const Json& j, LoadContext& ctx) {
                              FieldCodec<F>::Read(j, static_cast<T&>(b).*member, ctx);
                            }});
    if constexpr (IsReferenceField<F>::value)
      info_.clearReferences.push_back([member](Behaviour& b) { static_cast<T&>(b).*member = F{}; });
    return *this;
  }
  // A number field (or a vector or list of numbers) limited to `range`.
  template <class F>
  TypeBuilder& Field(const char* name, F T::*member, FieldRange range) {
    info_.fields.push_back(
        {name, DescribeRangedType<F>(range), [member, range](Behaviour& b, const Json& j, LoadContext& ctx) {
           F value{};
           FieldCodec<F>::Read(j, value, ctx);
           CheckRange(value, range);
           static_cast<T&>(b).*member = std::move(value);
         }});
    return *this;
  }
  TypeBuilder& Op(const char* name, void (T::*fn)()) {
    info_.ops.push_back({name, "", [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  TypeBuilder& Op(const char* name, void (T::*fn)(bool)) {
    info_.ops.push_back({name, "bool", [fn](Behaviour& b, const OpArg& a) {
                           (static_cast<T&>(b).*fn)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
                         }});
    return *this;
  }
  TypeBuilder& Op(const char* name, void (T::*fn)(int)) {
    info_.ops.push_back({name, "int", [fn](Behaviour& b, const OpArg& a) {
                           (static_cast<T&>(b).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                         }});
    return *this;
  }
  TypeBuilder& Op(const char* name, void (T::*fn)(float)) {
    info_.ops.push_back({name, "float", [fn](Behaviour& b, const OpArg& a) {
                           (static_cast<T&>(b).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
                         }});
    return *this;
  }
  TypeBuilder& Op(const char* name, void (T::*fn)(std::string)) {
    info_.ops.push_back({name, "string", [fn](Behaviour& b, const OpArg& a) {
                           (static_cast<T&>(b).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                                           : std::string());
                         }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  void Register(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    TypeInfo* raw = info.get();
    info->make = [raw] {
      auto p = std::make_shared<T>();
      static_cast<Behaviour&>(*p).type_ = raw;
      return std::shared_ptr<Behaviour>(p);
    };
    info->is = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    // A class with class-wide values resets them through its ResetStatics; registering the class
    // is what puts that reset on the list ResetStatics() runs, so no list is kept by hand.
    if constexpr (requires { T::ResetStatics(); }) AddReset(&T::ResetStatics);
    byType_[typeid(T)] = raw;
    byName_[name] = std::move(info);
  }
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index t) const;
  std::vector<const TypeInfo*> All() const;
  // Creates a part by type name, tagged with its TypeInfo (nullptr for an unknown name).
  std::shared_ptr<Behaviour> Make(std::string_view name) const;
  void Clear() {
    byName_.clear();
    byType_.clear();
    resets_.clear();
  }

  // Class-wide values. A class that is not a registered part but keeps such values adds its
  // reset here; a reset added twice (a class and the subclass that inherits it) runs once.
  void AddReset(void (*reset)());
  // Runs every reset, in the order the classes were registered (tests, between cases).
  void ResetStatics() const;

 private:
  std::vector<void (*)()> resets_;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace dw
