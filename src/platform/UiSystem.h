// UiSystem: routes presses of the primary pointer. A press on a UI element that takes presses
// (a Button, a Toggle, or a FillImage with raycastTarget) belongs to the UI for as long as the
// pointer is held: Input::PressTakenByUi() is true from that press through its release, and the
// world hears nothing of it. A button clicks (a toggle flips) when the pointer is released over
// the control it was pressed on. A press that no UI element takes is a tap on the world: the
// topmost collider under the pointer (through the main camera) gets Tapped, before any part's
// frame update.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"
#include "platform/World.h"

namespace dw {

class UiSystem : public System {
 public:
  void BeforeUpdate() override;

  struct Hit {
    SceneObject* element = nullptr;  // the element hit (valid during the call only)
    Behaviour* control = nullptr;    // the Button or Toggle it belongs to, if any
  };
  // The topmost element taking presses at a screen point; none when the press goes to the world.
  static std::optional<Hit> HitTest(Vec2 screen);
  // Screen centre of the Button or Toggle at an object path (the runner's `click`).
  static std::optional<Vec2> ControlCenter(const std::string& path);

  // A live Button or Toggle as the player meets it (the probe's `controls`).
  struct ControlOnScreen {
    std::string path;  // object path, as `click` takes it
    bool toggle = false;
    bool interactable = true;
    PixelRect rect;
    // Share of a 5 x 5 grid of points over the rectangle where a press lands on this control:
    // 1 when nothing covers it, 0 under a panel or another control, between when partly covered.
    float reach = 0;
    std::string coveredBy;   // path of the topmost element over the part not reached, if any
    std::string underLayer;  // a layer drawn above that takes every press on the screen, if any
  };
  // Every live control in draw order (the topmost last).
  static std::vector<ControlOnScreen> Controls();

 private:
  Ref<Behaviour> pressed_;
  bool ownsPress_ = false;
  int stringsRevision_ = -1;  // the language the labels show (Strings::Revision)
};

}  // namespace dw
