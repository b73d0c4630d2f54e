/*
 * Carries out the steps household members share: placing a sleeper, showing and hiding bubbles,
 * passing in and out of the front door, and moving the mood meter. A character's own state machine
 * calls these, so they set flags and positions but do not choose the next state. HUD, clock and
 * meter are reached through HudGroupObj::staticThis, and the code tests for them before use.
 * hasLeftForWork is the hinge of the day: GoAway sets it, and BedtimeComes needs it before the
 * evening can end.
 */
#include "npc/HouseholdMember.h"

#include "dog/DoorObj.h"
#include "dog/PickupObj.h"
#include "dog/PlayerDog.h"
#include "dog/SleepSpots.h"
#include "npc/PathNode.h"
#include "npc/TextBubble.h"
#include "npc/ThoughtBubble.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

namespace {
using Clip = HudGroupObj::AUDIO_CLIP_TYPE;
using Music = HudGroupObj::MUSIC_TYPE;

HudGroupObj* Hud() { return HudGroupObj::staticThis ? HudGroupObj::staticThis.Get() : nullptr; }

void Play(Clip clip) {
  if (HudGroupObj* hud = Hud()) hud->PlaySound(clip, 1.0f);
}

void PlayMusic(Music music) {
  if (HudGroupObj* hud = Hud()) hud->PlayMusic(music);
}
}  // namespace

// ---- for the probe ----------------------------------------------------------------------------

std::string HouseholdMember::ShownLine() const {
  if (!textBubble || !textBubble->Object().ActiveSelf() || !textBubble->textObj) return "";
  return textBubble->textObj->text;
}

// thoughtShown_ keeps its last value after HideThought, so the bubble's active flag decides
// whether it still counts.
ITEM_TYPE HouseholdMember::ShownThought() const {
  if (!thoughtBubble || !thoughtBubble->Object().ActiveSelf()) return ITEM_TYPE::NONE;
  return thoughtShown_;
}

// ---- the day ----------------------------------------------------------------------------------

HouseholdMember::Return HouseholdMember::ReturnFromOutside() {
  Return at = Return::NOTHING;
  Music music = Music::DAY_TIME;
  // The first test that holds wins: bedtime outranks home, home outranks away, and away outranks
  // just being up.
  if (DayClock::NPC_TimeForBedIris()) {
    at = Return::BEDTIME;
    music = Music::NIGHT_TIME;
  } else if (DayClock::NPC_BackHomeFromWorkLoadCheck()) {
    at = Return::HOME;
  } else if (DayClock::NPC_LateMustLeaveTimeIris()) {
    at = Return::AWAY;
    music = Music::GET_READY_FOR_WORK;
  } else if (DayClock::NPC_WakeUpTimeIris()) {
    at = Return::UP;
  }
  if (at == Return::NOTHING) return at;
  PlayMusic(music);
  SetAnimFlag("isSleeping", false);
  return at;
}

int HouseholdMember::DayIndex() const {
  HudGroupObj* hud = Hud();
  return hud && hud->dayClock ? hud->dayClock->calenderDayNum : 0;
}

ITEM_TYPE HouseholdMember::WorryOfDay(const std::vector<ITEM_TYPE>& list) const {
  // A list shorter than the week means no worry on the days it does not reach.
  int day = DayIndex();
  if (day < 0 || static_cast<size_t>(day) >= list.size()) return ITEM_TYPE::NONE;
  return list[static_cast<size_t>(day)];
}

bool HouseholdMember::RisesFromBed(bool upTime) {
  if (!Hud()) return false;
  PlaceAtBed();
  return upTime;
}

bool HouseholdMember::BedtimeComes() {
  // timeForBed doubles as the latch: once set, later calls answer false until it is cleared, as
  // leaving BEDTIME_SLEEPING does.
  if (!DayClock::NPC_TimeForBedIris() || !hasLeftForWork || timeForBed) return false;
  timeForBed = true;
  HideThought();
  return true;
}

// The timer restarts just when a count is granted, and the caller must raise mustGoToWorkIndex
// itself. With talkTimeMax at 4 and three counts in all, a timer starting at 0 grants them a
// little after 4, 8 and 12 seconds.
bool HouseholdMember::DoorCountDue(int counts) {
  talkTimer += Time::Delta();
  if (!(talkTimer > talkTimeMax)) return false;
  if (mustGoToWorkIndex >= counts) return false;
  talkTimer = 0;
  if (mustGoToWorkIndex < 0) mustGoToWorkIndex = 0;
  return true;
}

// ---- bubbles and looks ------------------------------------------------------------------------

void HouseholdMember::Say(const std::string& line, float seconds) {
  if (textBubble) textBubble->SetText(line, seconds);
}

// Needs thoughtBubble to be set, so callers test it first. They also test that it is hidden, since
// a call per frame would replay the sound.
void HouseholdMember::ShowThought(ITEM_TYPE item) {
  Play(Clip::THOUGHT_APPEAR);
  thoughtBubble->Object().SetActive(true);
  thoughtShown_ = item;
  thoughtBubble->SetItemType(item);
}

void HouseholdMember::HideThought() {
  if (thoughtBubble) thoughtBubble->Object().SetActive(false);
}

void HouseholdMember::SetAnimFlag(const char* name, bool value) {
  if (animator) animator->SetFlag(name, value);
}

void HouseholdMember::SetSorting(int order) {
  if (auto sprite = Object().Get<Sprite>()) sprite->sortingOrder = order;
}

void HouseholdMember::PlaceAtBed() {
  if (myBed) Object().SetPosition(myBed->Object().Position());
}

void HouseholdMember::PlaceAtBedExit() {
  if (myBed && myBed->exitPos) Object().SetPosition(myBed->exitPos->Position());
}

// ---- the shared states ------------------------------------------------------------------------

void HouseholdMember::LieDown() {
  SetSorting(PickupObj::onTopSorting);
  moveVec = {};
  SetAnimFlag("isSleeping", true);
}

void HouseholdMember::GetUp() {
  SetSorting(PickupObj::defaultingSorting);
  SetAnimFlag("isSleeping", false);
  SetAnimFlag("pajamas", false);
}

void HouseholdMember::FallAsleep() {
  HideThought();
  // The morning lie-in enters the same state, so the clock decides whether the sound belongs here.
  if (DayClock::NPC_TimeForBedIris()) Play(Clip::IRIS_SLEEP);
  LieDown();
}

void HouseholdMember::SleepTheNight() {
  HideThought();
  SetWalkingFlag(false);
  LieDown();
}

void HouseholdMember::PutOnPajamas() {
  StandStill();
  SetAnimFlag("pajamas", true);
  HideThought();
}

void HouseholdMember::ThoughtSettled() {
  Play(Clip::THOUGHT_DISAPPEAR);
  HideThought();
  StandStill();
}

void HouseholdMember::StepOutOfDoor() {
  SetWalkingFlag(true);
  // The door object stays hidden until GoAway or ComeHome shows it again.
  if (frontDoor) frontDoor->Object().SetActive(false);
}

void HouseholdMember::GoAway(Vec3 awayOffset) {
  if (HudGroupObj* hud = Hud()) hud->GoneToWork();
  if (frontDoorPathNode) {
    Vec3 door = frontDoorPathNode->Position();
    // Smaller x is outside: with the door at x 5, a dog at x 3 is moved to the door and one at x 6
    // stays put.
    if (auto& dog = PlayerDog::staticThis; dog && dog->Object().Position().x < door.x) dog->Object().SetPosition(door);
    Object().SetPosition(door + awayOffset);
  }
  if (frontDoor) frontDoor->Object().SetActive(true);
  hasLeftForWork = true;
  StandStill();
}

void HouseholdMember::ComeHome(Vec3 spotOffset) {
  if (HudGroupObj* hud = Hud()) hud->HomeFromWork();
  if (frontDoorPathNode) Object().SetPosition(frontDoorPathNode->Position() + spotOffset);
  SetWalkingFlag(false);
  if (frontDoor) frontDoor->Object().SetActive(true);
}

// ---- reactions --------------------------------------------------------------------------------

Ref<PlayerDog> HouseholdMember::DogBringing(const Contact& contact) const {
  if (!contact.object) return {};
  auto dog = contact.object->Get<PlayerDog>();
  if (!dog || !dog->pickupMouthObj) return {};
  if (textBubble && textBubble->Object().ActiveSelf()) return {};  // one line at a time
  return dog;
}

int HouseholdMember::AddMood(int amount) {
  HudGroupObj* hud = Hud();
  if (!hud || !hud->emotionObj) return 0;
  // Reading the meter before and after gives the change really made: 3 below its upper limit, an
  // amount of 10 returns 3.
  const int before = hud->emotionObj->emotionNumber;
  hud->emotionObj->AddEmotion(amount);
  return hud->emotionObj->emotionNumber - before;
}

void HouseholdMember::AddMoodForGift(DayRecord::WHO who, ITEM_TYPE item, int amount) {
  // The record gets the clamped change but judges good or bad by the amount asked for, so a
  // welcome gift at a full meter still counts as good.
  DayRecord::Brought(who, item, AddMood(amount), amount > 0);
}

}  // namespace dw
