/*
 * Builds a small clock and mood meter in code, so tests can run them without loading a template.
 * Build creates the objects, wires the references between components, registers a controller as
 * the shared HudGroupObj, and only then hands the finished tree to the world. The remaining
 * methods read the result back by path or through the stored references. Child names carry their
 * index, which lets a test tell from a name which picture is showing.
 */
#include "TimeHud.h"

#include "platform/World.h"

namespace dw::test {

// With a null parent the object stays unattached, and the returned pointer is what keeps it alive
// until someone adopts it.
std::shared_ptr<SceneObject> NewObject(const std::string& name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(name);
  if (parent) parent->AddChild(o);
  return o;
}

namespace {

// The Sprite is added along with the overlay because NightAlpha later reads its colour from the
// same object.
Ref<TimeDayOverlay> Overlay(const std::string& name, SceneObject& parent, float z) {
  auto o = NewObject(name, &parent);
  o->SetLocalPosition({0, 0, z});
  o->Add<Sprite>();
  return o->Add<TimeDayOverlay>();
}

}  // namespace

TimeHud TimeHud::Build(World& world, float minuteTimeMax) {
  TimeHud h;
  auto root = NewObject("Hud");

  auto clockObj = NewObject("Clock", root.get());
  auto clock = clockObj->Add<DayClock>();
  clock->minuteTimeMax = minuteTimeMax;
  clock->timeText = NewObject("Time", clockObj.get())->Add<TextLabel>();
  clock->dayText = NewObject("Day", clockObj.get())->Add<TextLabel>();
  auto days = NewObject("Days", clockObj.get());
  for (const char* d : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
    clock->dayList.push_back(NewObject(d, days.get())->Add<FillImage>());
  auto tints = NewObject("Tints", clockObj.get());
  // The list order is the index order the clock works with, so these names must stay in sequence
  // through the day.
  for (const char* t : {"Morning", "Midday", "Afternoon", "Evening"})
    clock->dayOverlayList.push_back(Overlay(t, *tints, -5));
  clock->morningChangeOverlay = Overlay("MorningChange", *clockObj, -6);
  clock->nightChangeOverlay = Overlay("NightChange", *clockObj, -7);

  auto faceObj = NewObject("Face", clockObj.get());
  auto face = faceObj->Add<ClockReal>();
  auto faces = NewObject("Faces", faceObj.get());
  for (int i = 0; i < 4; ++i)
    face->clockFacePictures.push_back(NewObject("F" + std::to_string(i), faces.get())->Self());
  auto dial = NewObject("Sundial", faceObj.get());
  for (int i = 0; i < 11; ++i) face->sundialList.push_back(NewObject("S" + std::to_string(i), dial.get())->Self());
  face->hoursHand = NewObject("HourHand", faceObj.get())->Self();
  face->minutesHand = NewObject("MinuteHand", faceObj.get())->Self();
  clock->clockHUD = face;

  auto meterObj = NewObject("Meter", root.get());
  auto meter = meterObj->Add<EmotionHUDObj>();
  meter->emotionNumText = NewObject("Number", meterObj.get())->Add<TextLabel>();
  auto bars = NewObject("Bars", meterObj.get());
  for (int i = 0; i < 7; ++i)
    meter->emotionBarList.push_back(NewObject("B" + std::to_string(i), bars.get())->Add<FillImage>());
  auto icons = NewObject("Icons", meterObj.get());
  // Unlike the bars, the icons are only created as children. The meter gets the group and collects
  // them when it starts, so emotionIconList is not ready until the first step.
  for (int i = 0; i < 7; ++i) NewObject("I" + std::to_string(i), icons.get());
  meter->emotionIconGroup = icons->Self();

  // The controller is attached to no scene object; the returned TimeHud shares its ownership.
  // Building another TimeHud points staticThis at the newer controller.
  h.controller = std::make_shared<HudGroupObj>();
  h.controller->dayClock = clock;
  h.controller->emotionObj = meter;
  HudGroupObj::staticThis = Ref<HudGroupObj>(h.controller);

  h.root = world.AddRoot(root);
  h.clock = clock;
  h.face = face;
  h.meter = meter;
  return h;
}

// A path that is not found counts as not shown, so a mistyped one passes an EXPECT_FALSE. Only the
// object's own flag is asked, not its parents'.
bool TimeHud::Shown(const std::string& path) const {
  auto o = root->Find(path);
  return o && o->ActiveSelf();
}

// Names come back in child order. A missing path gives an empty list, the same as a group with
// everything hidden.
std::vector<std::string> TimeHud::ShownChildren(const std::string& path) const {
  std::vector<std::string> out;
  auto o = root->Find(path);
  if (!o) return out;
  for (auto& c : o->Children())
    if (c->ActiveSelf()) out.push_back(c->Name());
  return out;
}

float TimeHud::NightAlpha() const { return clock->nightChangeOverlay->Object().Get<Sprite>()->color.a; }
std::string TimeHud::TimeText() const { return clock->timeText->text; }
std::string TimeHud::DayText() const { return clock->dayText->text; }

}  // namespace dw::test
