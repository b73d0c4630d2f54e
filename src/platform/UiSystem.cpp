/*
 * Carries a pointer press from the frame it goes down to its release. BeforeUpdate updates the pad
 * and the focus, then asks HitTest who gets a new press: the UI, which remembers it in ownsPress_
 * and pressed_, or the world, which is tapped at once. On release the remembered control is
 * checked again before it clicks or flips. ControlCenter serves callers that know a control by
 * path.
 */
#include "platform/UiSystem.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PadRoute.h"
#include "platform/PhysicsSystem.h"
#include "platform/Strings.h"
#include "platform/UiFocus.h"
#include "platform/UiLayout.h"

namespace dw {
namespace {

// The Button or Toggle of an object, if it has a live one.
Behaviour* ControlOn(const SceneObject& o) {
  if (auto b = o.Get<Button>(); b && b->IsActiveAndEnabled()) return b.Get();
  if (auto t = o.Get<Toggle>(); t && t->IsActiveAndEnabled()) return t.Get();
  return nullptr;
}

bool TakesPresses(const SceneObject& o) {
  if (ControlOn(o)) return true;
  auto img = o.Get<FillImage>();
  return img && img->IsActiveAndEnabled() && img->raycastTarget;
}

template <class T>
Ref<T> RefTo(T& part) {
  // A Ref is built from the shared pointer in the object's component list, so the part is looked
  // up there by address; a part not found gives an empty Ref.
  for (auto& c : part.Object().Components())
    if (c.get() == &part) return Ref<T>(std::static_pointer_cast<T>(c));
  return {};
}

}  // namespace

std::optional<UiSystem::Hit> UiSystem::HitTest(Vec2 p) {
  if (!World::Exists()) return std::nullopt;
  auto canvases = UiLayout::CanvasesInDrawOrder(World::Current());
  // Canvases and their elements are both walked backwards, so the first match is the one drawn
  // last, on top.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    auto elements = UiLayout::Elements(**c);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      SceneObject& o = **e;
      if (!TakesPresses(o)) continue;
      auto rect = UiLayout::RectOf(o);
      if (!rect || !UiLayout::Contains(*rect, p)) continue;
      // A picture inside a button is part of the button.
      Hit hit{&o, nullptr};
      // Climbs as far as the canvas's own object. With no control on the way the hit still stands
      // with a null control, so a plain raycastTarget panel swallows the press.
      for (SceneObject* up = &o; up; up = up->Parent()) {
        if ((hit.control = ControlOn(*up))) break;
        if (up == &(*c)->Object()) break;
      }
      return hit;
    }
  }
  return std::nullopt;
}

void UiSystem::BeforeUpdate() {
  // A change of language re-labels every label that names its text, hidden panels too, before
  // the frame is played and drawn.
  if (Strings::Revision() != stringsRevision_) {
    stringsRevision_ = Strings::Revision();
    for (auto& label : World::Current().FindAll<TextLabel>(true)) label->Relabel();
  }
  PadRoute::Update();  // the pad's keys first: the focus and the world read them
  UiFocus::Update();
  if (Input::PointerPressed()) {
    pressed_.Reset();
    ownsPress_ = false;
    if (auto hit = HitTest(Input::PointerPosition())) {
      ownsPress_ = true;
      if (hit->control) pressed_ = RefTo(*hit->control);
    } else if (auto cam = Camera::Main()) {
      if (auto* phys = PhysicsSystem::Current()) phys->Tap(cam->ScreenToWorld(Input::PointerPosition()));
    }
  }
  // Not an else of the press above: a press and release within one frame must still click.
  if (!ownsPress_) return;
  Input::MarkPressTakenByUi();
  if (!Input::PointerReleased()) return;
  ownsPress_ = false;
  // The press state is emptied before the control acts, so nothing of this press remains while its
  // handlers run.
  Ref<Behaviour> control = std::move(pressed_);
  pressed_.Reset();
  // The control may have gone or been disabled while the pointer was held.
  if (!control || !control->IsActiveAndEnabled()) return;
  auto rect = UiLayout::RectOf(control->Object());
  // The rectangle is worked out anew, so a control that moved during the press is tested where it
  // is now.
  if (!rect || !UiLayout::Contains(*rect, Input::PointerPosition())) return;
  if (auto* b = dynamic_cast<Button*>(control.Get())) b->Click();
  if (auto* t = dynamic_cast<Toggle*>(control.Get()); t && t->interactable) t->SetIsOn(!t->isOn);
}

std::optional<Vec2> UiSystem::ControlCenter(const std::string& path) {
  if (!World::Exists()) return std::nullopt;
  auto o = World::Current().Find(path);
  if (!o || (!o->Get<Button>() && !o->Get<Toggle>())) return std::nullopt;
  if (!o->ActiveInHierarchy()) {
    Log::Write("click: '" + path + "' is not active");
    return std::nullopt;
  }
  auto r = UiLayout::RectOf(*o);
  if (!r) return std::nullopt;
  return Vec2{r->x + r->w * 0.5f, r->y + r->h * 0.5f};
}

}  // namespace dw
