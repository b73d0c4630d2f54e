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

#include "platform/Math.h"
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

 private:
  Ref<Behaviour> pressed_;
  bool ownsPress_ = false;
};

}  // namespace dw
