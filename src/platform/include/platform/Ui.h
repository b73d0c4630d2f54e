// UI: elements laid out on the screen (or, for world-space text, in the world).
//
// A UI element is an object with a UiRect under an object with a Canvas. Its rectangle is placed
// by anchors (0..1 of the canvas, origin top-left), a pixel offset and a pixel size at the canvas's
// reference resolution; the canvas scales everything to the real screen. Presses on UI elements
// that take input (Button, Toggle) are routed before world taps and hide the press from the world
// (Input::PressTakenByUi).
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Gamepad.h"
#include "platform/Math.h"
#include "platform/OpArg.h"

namespace dw {

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1280, 720};
  int sortingOrder = 100;  // canvases draw over the world, higher on top
  static void Describe(TypeBuilder<Canvas>& t);
};

class UiRect : public Behaviour {
 public:
  Vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1, origin top-left
  Vec2 pivot{0.5f, 0.5f};   // point of this rectangle placed at the anchor
  Vec2 offset{};            // reference pixels, y down
  Vec2 size{100, 100};      // reference pixels
  bool stretch = false;     // cover the parent rectangle (anchor, pivot, offset and size unused)
  static void Describe(TypeBuilder<UiRect>& t);
};

// The player's text size: a factor (1 to 2) on the authored size of every label on a canvas. A
// label grows by it as far as its rectangle holds the text (wrapped, no taller than the rectangle;
// unwrapped, no wider), never below its authored size, so a layout made for the authored size
// fits at any factor on any screen. World text is left to its owner (a speech bubble grows whole).
class TextScale {
 public:
  static float Get() { return factor_; }
  static void Set(float f) { factor_ = f >= 1 && f <= 2 ? f : 1; }
  static void ResetStatics() {
    factor_ = 1;
    overflowing_.clear();
  }
  // Labels of the last frame drawn that the fit rule could not fit (object paths): content to
  // mend. The probe's `textOverflow`.
  static const std::vector<std::string>& Overflowing() { return overflowing_; }
  static std::vector<std::string>& OverflowingForDrawing() { return overflowing_; }

 private:
  static inline float factor_ = 1;
  static inline std::vector<std::string> overflowing_;
};

DW_ENUM(TextAlign, int, LEFT, CENTER, RIGHT);
// Text on the HUD (inside a UiRect) or in the world (no canvas above it: size in world units).
// A label with a `textKey` shows that name's text in the player's language (assets/strings/);
// labels whose text the code sets leave it empty.
class TextLabel : public Behaviour {
 public:
  std::string text;
  std::string textKey;
  float fontSize = 24;  // reference pixels, or world units for world-space text
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAlign alignment = TextAlign::CENTER;
  bool wrap = true;       // wrap inside the rectangle (world text: inside `worldWidth`)
  float worldWidth = 4;   // world-space text only
  float worldHeight = 0;  // world-space text only: the height it must fit in (0: any)
  int sortingOrder = 0;
  // Drawing's note of the size last fitted (TextFit.h) and what it was fitted to, so a label is
  // measured again only when its text, size or box changes.
  struct Fitted {
    std::string text;
    float pixelSize = 0, w = 0, h = 0;
    bool wrap = true;
    float size = 0;
    float factor = 1;  // the text size it was fitted at
    bool fits = true;  // false: the fit rule could not fit it (drawn overflowing)
  } fitted;
  static void Describe(TypeBuilder<TextLabel>& t);
  void Created() override { Relabel(); }
  // Takes the text of `textKey` in the language shown now (after a change of language).
  void Relabel();
};

DW_ENUM(FillMethod, int, HORIZONTAL, VERTICAL, RADIAL);
// A picture filling its UiRect, cut to fillAmount (0..1) along fillMethod.
class FillImage : public Behaviour {
 public:
  std::string sprite;  // file under assets/art; empty draws a plain rectangle in `color`
  Color color{};
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  bool raycastTarget = false;  // opaque panels swallow presses so nothing behind reacts
  static void Describe(TypeBuilder<FillImage>& t);
};

// A public operation of a component, named in the scene file and bound at load:
//   { "target": { "ref": "Path" }, "component": "MainMenu", "operation": "PlayGame", "argument": 2 }
// Checked at load: the target must carry the component, the component must have the operation,
// and `argument` must fit the operation's argument type (a whole number fits a float operation).
struct OpBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string operation;
  OpArg argument;
  // A toggle's binding: a bool operation without `argument` receives the toggle's new value.
  bool passesValue = false;
  static OpBinding PassingValue() {
    OpBinding b;
    b.passesValue = true;
    return b;
  }
  // Calls the operation (Toggle passes its new value instead of `argument` to a bool operation).
  // A target or component removed since load is skipped silently.
  void Invoke(const OpArg& overrideArg = std::monostate{}) const;
};

class Button : public Behaviour {
 public:
  OpBinding onClick;
  bool interactable = true;
  bool focusFirst = false;  // where the keys' focus lands first on its screen (UiFocus)
  // Escape and the back gesture press it while a press can reach it: the safe answer of a
  // question a scene asks of its own (UiFocus::PressBackButton).
  bool pressedByBack = false;
  // The gamepad button that presses this one while a press could reach it (a trick's answer, the
  // pause button's START); the screen shows it on the button while a pad is in use.
  PadButton padButton = PadButton::NONE;
  static void Describe(TypeBuilder<Button>& t);
  void Click();
};

class Toggle : public Behaviour {
 public:
  bool isOn = true;
  OpBinding onValueChanged = OpBinding::PassingValue();  // called with the new value
  bool interactable = true;
  bool focusFirst = false;   // as for Button
  Ref<SceneObject> graphic;  // shown while on, hidden while off (a check mark)
  static void Describe(TypeBuilder<Toggle>& t);
  void SetIsOn(bool on);  // calls the binding when the value changes
  void SetIsOnWithoutNotify(bool on);
  void Started() override;

 private:
  void ShowGraphic();
};

}  // namespace dw
