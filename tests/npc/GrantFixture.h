// A small house for Grant built in code: a path graph with a front door, a hall, two rooms and his
// bed; the controller's clock and mood meter; a dog; and an Iris whose object is switched off, so
// that her fields are exactly what a test sets (her own schedule never runs here).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "NpcFixture.h"
#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/Animation.h"
#include "platform/Enum.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {
inline void PrintTo(GrantNPC::STATES s, std::ostream* os) { *os << EnumName(s); }
}  // namespace dw

namespace dw::test {

using G = GrantNPC::STATES;

class GrantTest : public NpcTest {
 protected:
  // Every step is exact in binary: "more than 2 s" is the ninth frame.
  static constexpr float dt = 0.25f;

  void SetUp() override {
    NpcTest::SetUp();
    LoadNamed(SceneName(), R"({ "objects": [] })");
    BuildController();
    graph = BuildGraph({
        {"Door", {0, 0, 0}, {"Hall"}, PathNode::ATTR::FRONT_DOOR, 1, 2},
        {"Hall", {4, 0, 0}, {"Door", "Room", "Bed", "Den"}},
        {"Room", {8, 0, 0}, {"Hall"}, PathNode::ATTR::NONE, 2, 3},
        {"Den", {4, -4, -4}, {"Hall"}, PathNode::ATTR::NONE, 50, 50},
        {"Bed", {4, 4, 4}, {"Hall"}, PathNode::ATTR::BED, 1, 2},
    });
    BuildIris();
    BuildDog();
    BuildGrant();
  }
  virtual std::string SceneName() const { return "house"; }
  void TearDown() override {
    HudGroupObj::staticThis = {};
    NpcTest::TearDown();
  }

  // ---- the controller: just its clock (frozen unless a test runs it) and its mood meter ----
  void BuildController() {
    auto root = std::make_shared<SceneObject>("Hud");
    auto clockObj = std::make_shared<SceneObject>("Clock");
    clock = clockObj->Add<DayClock>();
    clock->minuteTimeMax = 1e9f;
    root->AddChild(clockObj);
    auto meterObj = std::make_shared<SceneObject>("Meter");
    meter = meterObj->Add<EmotionHUDObj>();
    root->AddChild(meterObj);
    controller = std::make_shared<HudGroupObj>();
    controller->dayClock = clock;
    controller->emotionObj = meter;
    HudGroupObj::staticThis = Ref<HudGroupObj>(controller);
    world->AddRoot(root);
  }

  void BuildIris() {
    auto obj = std::make_shared<SceneObject>("Iris");
    obj->SetActive(false);
    iris = obj->Add<IrisNPC>();
    world->AddRoot(obj);
    IrisNPC::staticThis = iris;
  }

  void BuildDog() {
    auto obj = std::make_shared<SceneObject>("Dog");
    obj->SetLocalPosition({6, -2, 0});
    dog = obj->Add<PlayerDog>();
    world->AddRoot(obj);
    PlayerDog::staticThis = dog;
  }

  void BuildGrant() {
    auto bedObj = std::make_shared<SceneObject>("GrantBed");
    bedObj->SetLocalPosition({5, 5, 5});
    auto exit = std::make_shared<SceneObject>("Exit");
    exit->SetLocalPosition({-1, -1, 0});
    bedObj->AddChild(exit);
    bed = bedObj->Add<BedSleepObj>();
    bed->exitPos = exit->Self();
    world->AddRoot(bedObj);

    auto doorObj = std::make_shared<SceneObject>("FrontDoorArt");
    door = doorObj->Add<DoorObj>();
    door->timeOpenMove = 1e9f;
    world->AddRoot(doorObj);

    // Built whole before it joins the world, so the animation is loaded with its parameters.
    auto obj = std::make_shared<SceneObject>("Grant");
    obj->SetLocalPosition({6, 1, 0});
    SceneObject& g = *obj;
    sprite = g.Add<Sprite>();
    animator = g.Add<AnimationController>();
    animator->controller = "grant";
    g.Add<PathManager>()->pathNodeGroup = graph;
    grant = g.Add<GrantNPC>();
    grant->animator = animator;
    grant->myBed = bed;
    grant->frontDoor = door;
    grant->frontDoorPathNode = N("Door");
    grant->bedPathNode = N("Bed");
    grant->worryListAfterWork = {ITEM_TYPE::GRANT_TOY,      ITEM_TYPE::GRANT_TOY, ITEM_TYPE::SWEATER_GRANT,
                                 ITEM_TYPE::MAGAZINE_GRANT, ITEM_TYPE::UMBRELLA,  ITEM_TYPE::NONE};

    auto speechObj = std::make_shared<SceneObject>("Speech");
    speechObj->SetActive(false);
    auto labelObj = std::make_shared<SceneObject>("Text");
    auto label = labelObj->Add<TextLabel>();
    speechObj->AddChild(labelObj);
    speech = speechObj->Add<TextBubble>();
    speech->textObj = label;
    g.AddChild(speechObj);
    grant->textBubble = speech;

    auto thoughtObj = std::make_shared<SceneObject>("Thought");
    for (int i = 0; i < 19; ++i)
      thoughtObj->AddChild(std::make_shared<SceneObject>(EnumName(static_cast<ITEM_TYPE>(i))));
    thought = thoughtObj->Add<ThoughtBubble>();
    g.AddChild(thoughtObj);
    grant->thoughtBubble = thought;
    world->AddRoot(obj);
  }

  // ---- driving ----
  static void SetTime(int h, int m) {
    DayClock::hourCount = h;
    DayClock::minuteCount = m;
  }
  void SetDay(int day) { clock->calenderDayNum = day; }
  void Frames(int n) { Step(n, dt); }
  // Lets the first frames place him (asleep in bed), then freezes the clock at the given time.
  // Each call starts a fresh morning for both characters.
  void StartAt(int h, int m, int day = 0) {
    SetDay(day);
    SetTime(h, m);
    iris->lateForWork = iris->correctItemFound = iris->hasLeftForWork = false;
    iris->currentState = IrisNPC::STATES::INIT;
    iris->targetNode.Reset();
    grant->walkSpeed = 3;
    if (grant->startCalled) grant->ResetForNextDay();
    Frames(1);
    clock->SetPaused(true);
    SetTime(h, m);
  }
  // Grant standing at `node` at the end of a leg: the next frame makes the arrival decision.
  void ArriveAt(const std::string& node) {
    grant->Object().SetPosition(N(node)->Position());
    grant->targetNode = N(node);
    grant->targetMovePos = N(node)->Position();
    grant->currentState = G::WALKING;
    grant->currentStateTime = 0;
  }
  // Puts him into a state as its frame work sees it (the entry action is not run).
  void Put(G state) {
    grant->currentState = state;
    grant->currentStateTime = 0;
  }
  // An item of kind k in the dog's mouth, then the dog bumps into Grant.
  Ref<PickupObj> Bring(ITEM_TYPE k) {
    auto obj = std::make_shared<SceneObject>("Item" + std::to_string(items++));
    auto item = obj->Add<PickupObj>();
    item->itemType = k;
    world->AddRoot(obj);
    dog->pickupMouthObj = item;
    grant->CollisionEntered(Contact{{}, dog->ObjectRef(), false});
    return item;
  }
  std::string Said() const { return speech->Object().ActiveSelf() ? speech->textObj->text : ""; }
  void Hush() { speech->Object().SetActive(false); }
  std::string Thought() const {
    if (!thought->Object().ActiveSelf()) return "";
    for (size_t i = 0; i < thought->Object().ChildCount(); ++i)
      if (thought->Object().Child(i)->ActiveSelf()) return EnumName(static_cast<ITEM_TYPE>(i));
    return "";
  }
  int Mood() const { return meter->emotionNumber; }
  Vec3 Pos() const { return grant->Object().Position(); }
  // Iris has gone to work this morning.
  void IrisGone() {
    iris->hasLeftForWork = true;
    iris->correctItemFound = true;
    iris->lateForWork = false;
    iris->currentState = IrisNPC::STATES::GONE_TO_WORK;
    iris->targetNode = N("Door");  // where her last leg ended
  }

  Ref<SceneObject> graph;
  std::shared_ptr<HudGroupObj> controller;
  Ref<DayClock> clock;
  Ref<EmotionHUDObj> meter;
  Ref<IrisNPC> iris;
  Ref<PlayerDog> dog;
  Ref<GrantNPC> grant;
  Ref<BedSleepObj> bed;
  Ref<DoorObj> door;
  Ref<Sprite> sprite;
  Ref<AnimationController> animator;
  Ref<TextBubble> speech;
  Ref<ThoughtBubble> thought;
  int items = 0;
};

}  // namespace dw::test
