// HouseholdMember: what every member of the household does the same way, on top of the walking in
// NpcWalker: the scene wiring of bed, front door and bubbles, the day's worries read from the
// lists, lying down and getting up, the way out of the front door and back in, the count at the
// door, the night's sleep, and the reactions' first steps (which dog, which line, which mood).
// A character derives from it, keeps its own STATES machine and lines, and calls these from it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "dog/ItemType.h"
#include "npc/NpcWalker.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "shell/DayRecord.h"

namespace dw {

class BedSleepObj;
class DoorObj;
class PathNode;
class PlayerDog;
class TextBubble;
class ThoughtBubble;

// One row of a character's timetable: after `after` seconds in `state` it goes on to `next`.
template <class States>
struct TimedState {
  States state;
  float after;
  States next;
};

class HouseholdMember : public NpcWalker {
 public:
  // ---- scene wiring (each character registers it in its own Describe) ----
  Ref<BedSleepObj> myBed;  // sleeps at its position and gets up at its exitPos
  Ref<DoorObj> frontDoor;  // its object is hidden while the character walks out
  Ref<PathNode> frontDoorPathNode;
  Ref<PathNode> bedPathNode;
  Ref<ThoughtBubble> thoughtBubble;
  Ref<TextBubble> textBubble;
  std::vector<ITEM_TYPE> worryList;           // morning worry by day index
  std::vector<ITEM_TYPE> worryListAfterWork;  // evening worry by day index; NONE = none that day

  // ---- the day ----
  float currentStateTime = 0;   // seconds in the character's current state
  bool hasLeftForWork = false;  // away today already; stays true through the evening
  bool timeForBed = false;
  bool startCalled = false;
  float talkTimer = 0;
  float talkTimeMax = 4;      // seconds between the counts at the door
  int mustGoToWorkIndex = 0;  // counts at the door today

  // Register the wiring a scene sets, for a derived character's Describe (in two parts, so that
  // a character's own fields keep their place between them).
  template <class T>
  static void DescribeHome(TypeBuilder<T>& t) {
    t.template Field<Ref<BedSleepObj>>("myBed", &T::myBed)
        .template Field<Ref<DoorObj>>("frontDoor", &T::frontDoor)
        .template Field<Ref<PathNode>>("frontDoorPathNode", &T::frontDoorPathNode)
        .template Field<Ref<PathNode>>("bedPathNode", &T::bedPathNode);
  }
  template <class T>
  static void DescribeBubblesAndWorries(TypeBuilder<T>& t) {
    t.template Field<Ref<ThoughtBubble>>("thoughtBubble", &T::thoughtBubble)
        .template Field<Ref<TextBubble>>("textBubble", &T::textBubble)
        .template Field<std::vector<ITEM_TYPE>>("worryList", &T::worryList)
        .template Field<std::vector<ITEM_TYPE>>("worryListAfterWork", &T::worryListAfterWork);
  }

  bool StartCalled() const { return startCalled; }
  // What the speech bubble shows now (for the probe): the line up, or "".
  std::string ShownLine() const;
  // The item kind the thought bubble shows now, or NONE.
  ITEM_TYPE ShownThought() const;

 protected:
  // Back from the neighbourhood: the day goes on where the clock stands (asleep, just home, away,
  // or up), with its music. setState sets one of the character's States; itemSettled is the
  // character's morning worry, settled by any time after it has left.
  template <class States, class Set>
  void ResumeTheDay(Set setState, bool& itemSettled) {
    switch (ReturnFromOutside()) {
      case Return::NOTHING: break;
      case Return::BEDTIME:
        hasLeftForWork = timeForBed = itemSettled = true;
        setState(States::IDLE);
        setState(States::SLEEPING);
        PlaceAtBed();
        break;
      case Return::HOME:
        hasLeftForWork = itemSettled = true;
        setState(States::IDLE);
        setState(States::BACK_HOME_HELLO);
        break;
      case Return::AWAY:
        hasLeftForWork = true;
        setState(States::IDLE);
        setState(States::GONE_TO_WORK);
        break;
      case Return::UP:
        setState(States::IDLE);
        setState(States::WAKE_UP);
        PlaceAtBedExit();
        break;
    }
  }

  int DayIndex() const;
  ITEM_TYPE WorryOfDay(const std::vector<ITEM_TYPE>& list) const;

  void Say(const std::string& line, float seconds);
  void ShowThought(ITEM_TYPE item);
  void HideThought();
  void SetAnimFlag(const char* name, bool value);
  void PlaceAtBed();
  void PlaceAtBedExit();

  // entering the shared states
  void FallAsleep();      // SLEEPING: the night's sound when the evening brought it
  void SleepTheNight();   // BEDTIME_SLEEPING
  void PutOnPajamas();    // BEDTIME_PREP
  void ThoughtSettled();  // an item brought settles the thought bubble's worry
  void StepOutOfDoor();   // FRONT_DOOR_LEAVE
  // GONE_TO_WORK: out of sight at the front door node plus awayOffset; a dog left outside the
  // door would be shut out of the house for the day, so it is let back in.
  void GoAway(Vec3 awayOffset);
  // BACK_HOME_HELLO: in at the front door node plus spotOffset.
  void ComeHome(Vec3 spotOffset);
  // Leaving SLEEPING or BEDTIME_SLEEPING.
  void GetUp();
  // The one way a character changes state: leave the old one, start the clock, enter the new.
  template <class States, class Leave, class Enter>
  void ChangeState(States& current, States next, Leave leave, Enter enter) {
    leave(current);
    current = next;
    currentStateTime = 0;
    enter(next);
  }
  // Leaving a state: up from the bed (the night's sleep also ends the bedtime), out of pajamas.
  template <class States>
  void LeaveHouseholdState(States oldState) {
    if (oldState == States::SLEEPING || oldState == States::BEDTIME_SLEEPING) GetUp();
    if (oldState == States::BEDTIME_SLEEPING) timeForBed = false;
    if (oldState == States::BEDTIME_PREP) SetAnimFlag("pajamas", false);
  }

  // One frame of the morning lie-in (SLEEPING): kept on the bed; true when upTime says it is time
  // to get up (never before the HUD, and with it the clock, is there).
  bool RisesFromBed(bool upTime);
  // The evening turns to bedtime once, after the day away: true the frame it does.
  bool BedtimeComes();
  // The wait at the front door: true on each frame a count is due (of counts in all).
  bool DoorCountDue(int counts);
  // One leg more: enterWalking enters the walking state, chooseNode aims at the next node.
  template <class Enter, class Choose>
  void WalkNextLeg(Enter enterWalking, Choose chooseNode) {
    enterWalking();
    chooseNode();
    BeginLeg();
    enterWalking();
  }
  // Walking again after standing somewhere off the graph: from the node nearest.
  template <class Enter, class Choose>
  void ResumeWalkingFrom(Enter enterWalking, Choose chooseNode) {
    enterWalking();
    AimAtClosestNode();
    WalkNextLeg(enterWalking, chooseNode);
  }

  // The moments every member of the household lives alike: the goodbye at the door, the
  // homecoming, getting ready for bed, and the pause over an evening item (afterItem seconds)
  // before the leg goes on.
  template <class States>
  static constexpr std::array<TimedState<States>, 4> kHouseholdMoments = {{
      {States::FRONT_DOOR_GOODBYE, 2, States::FRONT_DOOR_LEAVE},
      {States::BACK_HOME_HELLO, 2, States::BACK_HOME_CHECK_DOG},
      {States::BACK_HOME_CHECK_DOG, 2, States::IDLE},
      {States::BEDTIME_PREP, 2, States::BEDTIME_SLEEPING},
  }};
  // Follows a timetable for the state `now`, t seconds in: true when a row names it (the frame's
  // work for that state is then done).
  template <class States, class Table, class Set>
  static bool FollowTimetable(const Table& table, States now, float t, Set setState) {
    for (const TimedState<States>& row : table)
      if (row.state == now) {
        if (t > row.after) setState(row.next);
        return true;
      }
    return false;
  }

  // The dog that bumped in with something in its mouth, unless a line is still up; none else.
  Ref<PlayerDog> DogBringing(const Contact& contact) const;
  // Moves the household's mood; answers the change the meter made (after its clamp).
  static int AddMood(int amount);
  // The same for a reaction to something the dog brought, which the day's end card tells.
  static void AddMoodForGift(DayRecord::WHO who, ITEM_TYPE item, int amount);

 private:
  // Where the day stands, with the music for it already playing and the character off the bed.
  DW_NESTED_ENUM(Return, int, NOTHING = 0, BEDTIME = 1, HOME = 2, AWAY = 3, UP = 4);
  Return ReturnFromOutside();
  void LieDown();
  void SetSorting(int order);
  ITEM_TYPE thoughtShown_ = ITEM_TYPE::NONE;  // the item the thought bubble was last given
};

}  // namespace dw
