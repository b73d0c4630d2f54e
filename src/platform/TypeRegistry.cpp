#include "platform/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace dw {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::AddReset(void (*reset)()) {
  if (std::find(resets_.begin(), resets_.end(), reset) == resets_.end()) resets_.push_back(reset);
}

void TypeRegistry::ResetStatics() const {
  for (auto reset : resets_) reset();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, info] : byName_) out.push_back(info.get());
  return out;
}

std::shared_ptr<Behaviour> TypeRegistry::Make(std::string_view name) const {
  const TypeInfo* t = Find(name);
  return t ? t->make() : nullptr;
}

std::string ComponentTypeName(std::type_index t) {
  const TypeInfo* info = TypeRegistry::Instance().Find(t);
  return info ? info->name : std::string("the wanted component");
}

std::string LoadContext::Where() const {
  std::string w = file;
  if (!objectPath.empty()) w += ": object '" + objectPath + "'";
  if (!field.empty()) w += ": field '" + field + "'";
  return w;
}

void LoadContext::Fail(const std::string& what) const { throw FieldError(what); }

void ReadObjectRef(const Json& j, std::function<void(Ref<SceneObject>, LoadContext&)> assign, LoadContext& ctx) {
  if (j.is_null()) return;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    throw FieldError("expected { \"ref\": \"Path/To/Object\" } or null");
  for (auto& [k, v] : j.items())
    if (k != "ref" && k != "component") throw FieldError("unknown key '" + k + "' in reference");
  if (j.contains("component") && !j["component"].is_string()) throw FieldError("\"component\" must be a type name");
  std::string path = j["ref"].get<std::string>();
  ctx.Defer([path, assign](LoadContext& at) {
    Ref<SceneObject> r = at.resolve(path, at.base);
    if (!r) at.Fail("dangling reference '" + path + "'");
    assign(r, at);
  });
}

void FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext&) {
  if (!j.is_boolean()) throw FieldError("expected true or false");
  out = j.get<bool>();
}

void FieldCodec<int>::Read(const Json& j, int& out, LoadContext&) { out = ReadInt(j); }

void FieldCodec<float>::Read(const Json& j, float& out, LoadContext&) { out = static_cast<float>(ReadNumber(j)); }

void FieldCodec<double>::Read(const Json& j, double& out, LoadContext&) { out = ReadNumber(j); }

void FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext&) {
  if (!j.is_string()) throw FieldError("expected a string");
  out = j.get<std::string>();
}

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext&) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) throw FieldError("expected [x, y]");
  out = {static_cast<float>(ReadNumber(j[0])), static_cast<float>(ReadNumber(j[1]))};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext&) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, depth]");
  for (auto& e : j)
    if (!e.is_number()) throw FieldError("expected [x, y] or [x, y, depth]");
  out = {static_cast<float>(ReadNumber(j[0])), static_cast<float>(ReadNumber(j[1])),
         j.size() == 3 ? static_cast<float>(ReadNumber(j[2])) : 0.0f};
}

std::string ReadValueName(const Json& j) {
  if (!j.is_string()) throw FieldError("expected a value name");
  return j.get<std::string>();
}

size_t ArraySize(const Json& j) {
  if (!j.is_array()) throw FieldError("expected an array");
  return j.size();
}

const Json& ArrayElement(const Json& j, size_t i) { return j[i]; }

std::string WantedComponent(const Json& j) {
  return j.is_object() && j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>()
                                                                                : std::string();
}

namespace {
std::string NumberText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

double ReadNumber(const Json& j) {
  if (!j.is_number()) throw FieldError("expected a number");
  double v = j.get<double>();
  if (!std::isfinite(v)) throw FieldError("the number is not finite");
  if (std::fabs(v) > kMaxFieldMagnitude)
    throw FieldError(j.dump() + " is outside -" + NumberText(kMaxFieldMagnitude) + ".." +
                     NumberText(kMaxFieldMagnitude));
  return v;
}

int ReadInt(const Json& j) {
  if (!j.is_number_integer()) throw FieldError("expected a whole number");
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                     : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
  if (!fits)
    throw FieldError(j.dump() + " is outside the whole numbers a field holds (" + std::to_string(lo) + ".." +
                     std::to_string(hi) + ")");
  return static_cast<int>(j.get<int64_t>());
}

std::string DescribeRange(const FieldRange& r) { return NumberText(r.lo) + ".." + NumberText(r.hi); }

void CheckInRange(double v, const FieldRange& r) {
  if (!(v >= r.lo && v <= r.hi)) throw FieldError(NumberText(v) + " is outside " + DescribeRange(r));
}

namespace {
float Hex2(const std::string& s, size_t i) {
  return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
}
}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) throw FieldError("expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    out = {Hex2(s, 1), Hex2(s, 3), Hex2(s, 5), s.size() == 9 ? Hex2(s, 7) : 1.0f};
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) throw FieldError("expected \"#rrggbb\" or [r, g, b, a]");
  for (auto& e : j)
    if (!e.is_number()) throw FieldError("expected \"#rrggbb\" or [r, g, b, a]");
  auto c = [&](size_t i) { return static_cast<float>(ReadNumber(j[i])); };
  out = {c(0), c(1), c(2), j.size() == 4 ? c(3) : 1.0f};
}

}  // namespace dw
