/*
 * Describes the UI components' fields and operations, loads operation bindings from JSON and runs
 * them when a control is used. Reading a binding checks its component, operation and argument
 * against the type registry, so a bad name or value is reported at load. Button::Click and
 * Toggle::SetIsOn call OpBinding::Invoke, which looks up the component and operation again by
 * name. Both are described as operations themselves, so a binding can drive another control.
 */
#include "platform/Ui.h"

#include "platform/SceneObject.h"
#include "platform/Strings.h"
#include "platform/TypeRegistry.h"

namespace dw {
namespace {

const char* ArgWanted(const std::string& argType) {
  if (argType == "bool") return "true or false";
  if (argType == "int") return "a whole number";
  if (argType == "float") return "a number";
  if (argType == "string") return "a string";
  return "no argument";
}

std::string OpNames(const TypeInfo& t) {
  if (t.ops.empty()) return " (it has no operations)";
  std::string s = " (it has";
  for (size_t i = 0; i < t.ops.size(); ++i) s += (i ? ", " : " ") + t.ops[i].name;
  return s + ")";
}

}  // namespace

// Only the descriptions below read bindings, so the codec stays here, out of Ui.h.
template <>
struct FieldCodec<OpBinding> {
  static constexpr const char* name = "operation binding";
  static void Read(const Json& j, OpBinding& out, LoadContext& ctx);
};

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

void UiRect::Describe(TypeBuilder<UiRect>& t) {
  t.Field("anchor", &UiRect::anchor)
      .Field("pivot", &UiRect::pivot)
      .Field("offset", &UiRect::offset)
      .Field("size", &UiRect::size)
      .Field("stretch", &UiRect::stretch);
}

// An empty key leaves text as it is, so a label with literal text passes through unchanged.
void TextLabel::Relabel() {
  if (!textKey.empty()) text = Strings::Text(textKey);
}

void TextLabel::Describe(TypeBuilder<TextLabel>& t) {
  t.Field("text", &TextLabel::text)
      .Field("textKey", &TextLabel::textKey)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("color", &TextLabel::color)
      .Field("alignment", &TextLabel::alignment)
      .Field("wrap", &TextLabel::wrap)
      .Field("worldWidth", &TextLabel::worldWidth)
      .Field("worldHeight", &TextLabel::worldHeight)
      .Field("sortingOrder", &TextLabel::sortingOrder);
}

void FillImage::Describe(TypeBuilder<FillImage>& t) {
  t.Field("sprite", &FillImage::sprite)
      .Field("color", &FillImage::color)
      .Field("fillAmount", &FillImage::fillAmount)
      .Field("fillMethod", &FillImage::fillMethod)
      .Field("raycastTarget", &FillImage::raycastTarget);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("focusFirst", &Button::focusFirst)
      .Field("pressedByBack", &Button::pressedByBack)
      .Field("padButton", &Button::padButton)
      .Op("Click", &Button::Click);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Field("interactable", &Toggle::interactable)
      .Field("focusFirst", &Toggle::focusFirst)
      .Field("graphic", &Toggle::graphic)
      .Op("SetIsOn", &Toggle::SetIsOn);
}

void FieldCodec<OpBinding>::Read(const Json& j, OpBinding& out, LoadContext& ctx) {
  // The JSON cannot set passesValue (the key check below refuses it), so it is carried over the
  // reset. Losing it would make a bool operation without a written argument fail to load.
  bool passes = out.passesValue;
  out = OpBinding{};
  out.passesValue = passes;
  if (j.is_null()) return;
  if (!j.is_object())
    throw FieldError(R"(expected { "target": { "ref": "Path" }, "component": "Type", "operation": "Name" })");
  // A misspelt optional key such as "arguments" is refused here; otherwise it would go unnoticed.
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "component" && k != "operation" && k != "argument")
      throw FieldError("unknown key '" + k + "' in a binding");
  if (!j.contains("target") || j["target"].is_null()) throw FieldError("a binding needs a \"target\" object");
  if (!j.contains("component") || !j["component"].is_string())
    throw FieldError("a binding needs a \"component\" type name");
  if (!j.contains("operation") || !j["operation"].is_string())
    throw FieldError("a binding needs an \"operation\" name");
  std::string component = j["component"].get<std::string>();
  std::string operation = j["operation"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(component);
  if (!type) throw FieldError("unknown component '" + component + "'");
  const OpInfo* op = type->FindOp(operation);
  if (!op) throw FieldError("'" + component + "' has no operation '" + operation + "'" + OpNames(*type));
  std::string what = "operation '" + operation + "' of '" + component + "'";

  if (j.contains("argument") && !j["argument"].is_null()) {
    const Json& a = j["argument"];
    // A float operation takes 3 as well as 3.5, but an int operation refuses 3.0, which the parser
    // keeps as a floating-point number.
    bool fits = (op->argType == "bool" && a.is_boolean()) || (op->argType == "int" && a.is_number_integer()) ||
                (op->argType == "float" && a.is_number()) || (op->argType == "string" && a.is_string());
    // Must come before the test of fits, which is false when there is no argument type and would
    // give a muddled message.
    if (op->argType.empty()) throw FieldError(what + " takes no argument");
    // Only a plain value is quoted back: writing out a nested array or object would recurse on
    // however deep the file made it.
    std::string given = a.is_primitive() ? a.dump() : a.is_array() ? "an array" : "an object";
    if (!fits) throw FieldError(what + " takes " + ArgWanted(op->argType) + " as \"argument\", not " + given);
    if (op->argType == "bool") out.argument = a.get<bool>();
    if (op->argType == "int") out.argument = ReadInt(a);
    if (op->argType == "float") out.argument = static_cast<float>(ReadNumber(a));
    if (op->argType == "string") out.argument = a.get<std::string>();
  } else if (!op->argType.empty() && !(passes && op->argType == "bool")) {
    // A bool operation may omit its argument when passesValue is set; argument then stays empty
    // and Invoke fills it from the caller's value.
    throw FieldError(what + " needs an \"argument\": " + ArgWanted(op->argType));
  }

  out.component = component;
  out.operation = operation;
  // target is set only when the object has a component of exactly this type name. The lambda holds
  // out by reference, so the binding must stay where it is until the lambda has run.
  ReadObjectRef(
      j["target"],
      [&out, component](Ref<SceneObject> r, LoadContext& at) {
        for (auto& c : r->Components())
          if (c->TypeName() == component) {
            out.target = r;
            return;
          }
        at.Fail("binding target '" + r->Path() + "' has no '" + component + "'");
      },
      ctx);
}

// Calls the first present component of the named type and stops there; without a target, a match
// or the operation it does nothing.
void OpBinding::Invoke(const OpArg& overrideArg) const {
  if (!target || operation.empty()) return;
  auto parts = target->Components();  // the operation may add or remove parts
  for (auto& c : parts) {
    if (!c->IsPresent() || c->TypeName() != component) continue;
    const OpInfo* op = c->Type() ? c->Type()->FindOp(operation) : nullptr;
    if (!op) return;
    // A written argument wins. With none, a bool operation takes the caller's bool: a toggle
    // switched on passes true, but a binding with argument false still calls with false.
    OpArg arg = argument;
    if (std::holds_alternative<std::monostate>(arg) && op->argType == "bool" &&
        std::holds_alternative<bool>(overrideArg))
      arg = overrideArg;
    op->call(*c, arg);
    return;
  }
}

void Button::Click() {
  if (interactable) onClick.Invoke();
}

// Setting the current value does nothing, and isOn changes before the event goes out. Two toggles
// bound to each other therefore settle: A turns B on, B calls back A, which is already on and
// returns.
void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  ShowGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

// Brings the graphic into line with the starting isOn without running onValueChanged.
void Toggle::Started() { ShowGraphic(); }

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(isOn);
}

}  // namespace dw
