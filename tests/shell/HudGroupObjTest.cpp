// The controller's state machine: save and load sequencing, the end of the day, the day change
// and morning timing, pause, help, the quit key, HUD modes and the mouse-controller lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "dog/DoorObj.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Storage.h"
#include "tricks/TrickGame.h"

namespace dw::test {
namespace {

using V = std::vector<std::string>;

// Returns the states in the order they were entered, cutting the 13 characters of "HUD SetState "
// from each matching line. Comparing the whole list also catches a state that came and went within
// a single Step. The list reaches back to the last log.Clear(), so a test that wants just its own
// transitions clears the log first.
V StateLines(const LogCapture& log) {
  V out;
  for (auto& l : log.Lines())
    if (l.rfind("HUD SetState ", 0) == 0) out.push_back(l.substr(13));
  return out;
}

// ---- creation and the first load ----------------------------------------------------------

TEST_F(ShellTest, FirstLoadRunsLoadNeededThenLoadingThenReady) {
  // LoadNamed alone leaves the controller at the start of the sequence, because its load handler
  // has already run when the call returns. No frame has passed yet, which is why LOAD_NEEDED can
  // still be seen here.
  LoadNamed("house", HudScene());
  ASSERT_TRUE(HudGroupObj::staticThis);
  EXPECT_TRUE(Obj("Hud").Persistent());
  EXPECT_EQ(State(), S::LOAD_NEEDED);
  EXPECT_TRUE(Shown("Hud/Container/Cover"));
  EXPECT_TRUE(log.Contains("Hud=================================================== Level Loaded"));
  EXPECT_TRUE(log.Contains(" +++++++++++++ house"));

  // The first frame just moves on to LOADING. The level file must still be unread, so that the
  // cover gets a frame on screen before the work starts.
  Step();
  EXPECT_EQ(State(), S::LOADING);
  EXPECT_EQ(log.CountStartingWith(" LoadData path "), 0);
  // Started: the meter is shown and the coming-home alert hidden.
  EXPECT_TRUE(Shown("Hud/Container/Meter"));
  EXPECT_FALSE(Shown("Hud/Container/Alert"));

  // The second frame does the rest at once: it reads the level file, takes the cover away and
  // enters READY.
  Step();
  EXPECT_EQ(State(), S::READY);
  EXPECT_EQ(log.CountStartingWith(" LoadData path "), 1);
  EXPECT_FALSE(Shown("Hud/Container/Cover"));
  EXPECT_EQ(Hud().lastActiveSceneName, "house");
  EXPECT_EQ(StateLines(log), (V{"LOAD_NEEDED", "LOADING", "READY"}));
}

TEST_F(ShellTest, ASceneCarryingItsOwnControllerKeepsTheLiveOne) {
  StartReady();
  HudGroupObj* live = HudGroupObj::staticThis.Get();
  // A controller starts this test's first load with progress 0, so a 1 after the next load shows
  // that the live object and its data were kept rather than replaced by the scene's copy.
  Hud().playerProgress = 1;
  // Two frames take the save to SAVE_FINISHED, a state that holds until a load. The LOADING seen
  // further down therefore also shows that the scene load itself restarts the sequence.
  Hud().SaveNeeded();
  Step(2);
  ASSERT_EQ(State(), S::SAVE_FINISHED);

  LoadNamed("other", HudScene());
  EXPECT_EQ(HudGroupObj::staticThis.Get(), live);
  EXPECT_EQ(Hud().playerProgress, 1);
  // Only the live controller's handler ran for the load.
  int loadedLines = 0;
  // One line comes from StartReady and one from LoadNamed. A third would mean that the copy in the
  // new scene had handled the load as well.
  for (auto& l : log.Lines())
    if (l.find("Level Loaded") != std::string::npos) ++loadedLines;
  EXPECT_EQ(loadedLines, 2);
  Step();
  // The copy is counted after a frame, by which time it has to be gone together with its own
  // DayClock. Two clocks would both drive the shared time.
  EXPECT_EQ(world->FindAll<HudGroupObj>(true).size(), 1u);
  EXPECT_EQ(world->FindAll<DayClock>(true).size(), 1u);
  // The copy did not drive the shared state machine a second time in its last frame.
  EXPECT_EQ(State(), S::LOADING);
  // currentState is shared by all controllers. Had the copy updated too, the frame before would
  // have gone from LOAD_NEEDED through LOADING straight to READY, and this step would have nothing
  // left to show.
  Step();
  EXPECT_EQ(State(), S::READY);
}

TEST_F(ShellTest, ADoorCrossingPlacesTheDogAtTheLastArrivalDoorFound) {
  StartReady();
  auto dog = AddLive<PlayerDog>("Dog");
  // The dog has to outlive the load, since the door placement is applied to it after the old scene
  // is gone.
  world->KeepOnLoad(dog->Object());
  // These two statics are the message from the door that was used to the load handler: that a door
  // started the load, and which tag to look for on the arrival side.
  DoorObj::doorLoad = true;
  DoorObj::tagDoorExit = "gateTag";
  const std::string door = R"(
    { "name": "NAME", "tag": "gateTag", "position": [X, 2, 0],
      "components": [ { "type": "DoorObj", "doorExitPos": { "ref": "NAME/Exit" } } ],
      "children": [ { "name": "Exit", "position": [1, -1, 0] } ] })";
  // Fills in the template by plain text search. The name must not contain NAME, or the loop would
  // never end, and must not contain a capital X, which would be replaced in place of the
  // coordinate.
  auto at = [&](const std::string& name, const std::string& x) {
    std::string d = door;
    for (size_t p; (p = d.find("NAME")) != std::string::npos;) d.replace(p, 4, name);
    d.replace(d.find('X'), 1, x);
    return d;
  };
  LoadNamed("street", HudScene("," + at("GateA", "10") + "," + at("GateB", "20")));
  // The handler clears the request as it uses it, before any frame has run. Left set, it would
  // move the dog on the next load too.
  EXPECT_FALSE(DoorObj::doorLoad);
  EXPECT_EQ(DoorObj::tagDoorExit, "");
  EXPECT_EQ(State(), S::LOAD_NEEDED);
  // Both gates carry the tag and the later one wins: GateB at (20, 2, 0) plus its exit offset (1,
  // -1, 0) gives (21, 1, 0). GateA would have given (11, 1, 0).
  EXPECT_EQ(dog->Object().Position(), (Vec3{21, 1, 0}));

  // A load that no door started leaves the dog where it is.
  dog->Object().SetPosition({3, 3, 3});
  // The scene again has a door with the tag used before, so the dog can stay put only because the
  // earlier request was consumed.
  LoadNamed("street", HudScene("," + at("GateA", "10")));
  EXPECT_EQ(dog->Object().Position(), (Vec3{3, 3, 3}));
}

// ---- save and load ----------------------------------------------------------------------------

TEST_F(ShellTest, SaveWritesBothFilesTwoFramesLaterBehindTheCover) {
  // The SaveMe tag is what gets Keys into the level file, which is needed for the restore at the
  // end of this test.
  StartReady(R"(, { "name": "Keys", "tag": "SaveMe" })");
  // Drops the lines of the first load, so that the counts and the final state list begin with this
  // save.
  log.Clear();
  Hud().SaveNeeded();
  EXPECT_EQ(State(), S::SAVE_NEEDED);
  EXPECT_TRUE(Shown("Hud/Container/Cover"));

  const std::string levelFile = SaveSystem::LevelFilePath(world->ActiveBuildIndex());
  const std::string playerFile = SaveSystem::PlayerFilePath();
  Step();  // the cover is on screen for this frame before anything is written
  EXPECT_EQ(State(), S::SAVING);
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path ") + log.CountStartingWith(" SaveData path "), 0);
  EXPECT_FALSE(Storage::Exists(playerFile));
  EXPECT_FALSE(Storage::Exists(levelFile));

  Step();
  EXPECT_EQ(State(), S::SAVE_FINISHED);
  EXPECT_TRUE(Storage::Exists(playerFile));
  EXPECT_TRUE(Storage::Exists(levelFile));
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path "), 1);
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), 1);
  // SaveFinished() is what a caller can wait on before it loads another scene. Gameplay stays off
  // meanwhile, so nothing changes after the files were written.
  EXPECT_TRUE(Hud().SaveFinished());
  EXPECT_FALSE(Hud().GameplayActive());

  // SAVE_FINISHED holds, cover shown, and further save requests are ignored.
  Hud().SaveNeeded();
  Step(30);
  EXPECT_EQ(State(), S::SAVE_FINISHED);
  EXPECT_TRUE(Shown("Hud/Container/Cover"));
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path "), 1);

  // Only a load leads out of it; the file is read two frames later (the saved "on" comes back).
  Obj("Keys").SetActive(false);
  Hud().LoadNeeded();
  EXPECT_EQ(State(), S::LOAD_NEEDED);
  // Counted after the request and before any frame, so the two checks below can tell which of the
  // two frames reads the file.
  int reads = log.CountStartingWith(" LoadData path ");
  Step();
  EXPECT_EQ(State(), S::LOADING);
  EXPECT_EQ(log.CountStartingWith(" LoadData path "), reads);
  EXPECT_FALSE(Shown("Keys"));
  Step();
  EXPECT_EQ(State(), S::READY);
  EXPECT_EQ(log.CountStartingWith(" LoadData path "), reads + 1);
  EXPECT_TRUE(Shown("Keys"));
  EXPECT_FALSE(Shown("Hud/Container/Cover"));
  EXPECT_EQ(StateLines(log), (V{"SAVE_NEEDED", "SAVING", "SAVE_FINISHED", "LOAD_NEEDED", "LOADING", "READY"}));
}

// Only a scene that keeps a level file writes one (with the player file beside it); closed on a
// menu, a story or the credits, the folder is left as the last save left it.
TEST_F(ShellTest, ClosingFromOutsideSavesWithinTheFramesTheBackendGives) {
  struct Case {
    const char* scene;
    bool writes;
  };
  for (const Case& c : {Case{"house", true}, Case{"neighborhood", true}, Case{"neighborhood_Ending", true},
                        Case{"creditsScene", false}, Case{"mainMenu", false}, Case{"cutscene2", false}}) {
    SCOPED_TRACE(c.scene);
    Restart();
    ASSERT_NO_FATAL_FAILURE(StartReady(R"(, { "name": "Keys", "tag": "SaveMe" })", c.scene));
    ASSERT_GE(world->ActiveBuildIndex(), 0);
    Application::RequestClose();
    Step(Application::kClosingFrames);
    EXPECT_EQ(State(), S::SAVE_FINISHED);
    EXPECT_EQ(Storage::Exists(SaveSystem::PlayerFilePath()), c.writes);
    EXPECT_EQ(Storage::Exists(SaveSystem::LevelFilePath(world->ActiveBuildIndex())), c.writes);
    Storage::Delete(SaveSystem::PlayerFilePath());
    Storage::Delete(SaveSystem::LevelFilePath(world->ActiveBuildIndex()));
  }
}

TEST_F(ShellTest, LoadRequestsActInEveryStateSaveOnlyInReady) {
  struct Case {
    S from;
    void (HudGroupObj::*request)();
    S expected;
  };
  // LoadNeeded goes through LOAD_NEEDED and so gets the covered frame, while DoNewLoad jumps
  // directly to LOADING. A save request outside READY leaves the state as it was, so it cannot cut
  // off a load or a day change halfway.
  const Case cases[] = {
      {S::DAY_CHANGE, &HudGroupObj::LoadNeeded, S::LOAD_NEEDED},
      {S::MORNING_STARTS, &HudGroupObj::DoNewLoad, S::LOADING},
      {S::SAVE_FINISHED, &HudGroupObj::DoNewLoad, S::LOADING},
      {S::FIRST_MORNING, &HudGroupObj::LoadNeeded, S::LOAD_NEEDED},
      {S::LOADING, &HudGroupObj::SaveNeeded, S::LOADING},
      {S::DAY_CHANGE, &HudGroupObj::SaveNeeded, S::DAY_CHANGE},
      {S::MORNING_STARTS, &HudGroupObj::SaveNeeded, S::MORNING_STARTS},
  };
  StartReady();
  for (const auto& c : cases) {
    // The state is written directly and no frame runs between cases. Each case thus tests the
    // request alone, without the effects of entering or updating the state.
    HudGroupObj::currentState = c.from;
    (Hud().*c.request)();
    EXPECT_EQ(State(), c.expected) << EnumName(c.from);
  }
}

TEST_F(ShellTest, FirstTimeHelpOpensOnceWhenIrisIsPresent) {
  StartReady();
  EXPECT_EQ(Hud().playerProgress, 0);  // no Iris in the first load: no help
  EXPECT_FALSE(Shown("Hud/Container/Help"));

  // Progress is still 0, so adding Iris and restoring again is enough to meet both conditions for
  // the help: a new player and Iris in the scene.
  AddLive<IrisNPC>("Iris");
  Hud().LoadNeeded();
  Step(2);
  EXPECT_EQ(Hud().playerProgress, 1);
  EXPECT_TRUE(Shown("Hud/Container/Help"));
  // The new progress is written to the player file in the same restore. Without that, quitting now
  // would bring the help up again in the next session.
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path "), 1);
  Step();
  EXPECT_EQ(Time::Scale(), 0.0f);  // the help panel holds the game

  // Closed before the second load, so a panel showing afterwards could only have been opened
  // again.
  Hud().CloseHelpPanel();
  Hud().LoadNeeded();
  Step(2);
  EXPECT_FALSE(Shown("Hud/Container/Help"));
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path "), 1);
}

TEST_F(ShellTest, RestoreConsumesTheOneShotRequests) {
  StartReady();
  // Both are static requests left by another scene for the next restore. -1 stands for no forced
  // day, as 0 is a real one, Monday.
  HudGroupObj::forceDayIndex = 2;
  HudGroupObj::resetAfterTraining = true;
  Hud().LoadNeeded();
  Step(2);
  EXPECT_EQ(Hud().dayClock->calenderDayNum, 2);
  EXPECT_EQ(HudGroupObj::forceDayIndex, -1);
  EXPECT_FALSE(HudGroupObj::resetAfterTraining);
  EXPECT_TRUE(log.Contains("Hud=================================================== LoadWatcher reset after training"));
  EXPECT_TRUE(log.Contains("SetAfterTraining"));

  // A day other than the forced one: had the request survived, this load would set the calendar
  // back to 2.
  Hud().dayClock->calenderDayNum = 3;
  // The first restore logged SetAfterTraining, and that old line would satisfy the search below.
  log.Clear();
  Hud().LoadNeeded();
  Step(2);
  EXPECT_EQ(Hud().dayClock->calenderDayNum, 3);
  EXPECT_FALSE(log.Contains("SetAfterTraining"));
}

TEST_F(ShellTest, NeighbourhoodRestoresEndWithTheMeterHidden) {
  // The controller shows the meter as it starts, so hiding it for the neighbourhood scenes has to
  // come later, in the restore. The house is the counter-case where it stays.
  for (std::string scene : {"neighborhood", "neighborhood_Ending", "house"}) {
    Restart();
    StartReady("", scene);
    EXPECT_EQ(Shown("Hud/Container/Meter"), scene == "house") << scene;
  }
}

// ---- end of the day -----------------------------------------------------------------------------

struct Sleepers {
  bool iris, grant, dog;
};

// Adds live characters to a running scene so the end-of-day check has a household to read. Call
// Household after StartReady, or after each Restart, as the characters go into the world that
// exists at that moment.
class EndOfDay : public ShellTest {
 protected:
  void Household(Sleepers s) {
    iris = AddLive<IrisNPC>("Iris");
    grant = AddLive<GrantNPC>("Grant");
    dog = AddLive<PlayerDog>("Dog");
    // The states are set without going through the characters' own bedtime logic. Iris and Grant
    // count as asleep in BEDTIME_SLEEPING, the dog in plain SLEEPING.
    iris->currentState = s.iris ? IrisNPC::STATES::BEDTIME_SLEEPING : IrisNPC::STATES::IDLE;
    grant->currentState = s.grant ? GrantNPC::STATES::BEDTIME_SLEEPING : GrantNPC::STATES::IDLE;
    dog->currentState = s.dog ? PlayerDog::STATES::SLEEPING : PlayerDog::STATES::IDLE;
  }
  Ref<IrisNPC> iris;
  Ref<GrantNPC> grant;
  Ref<PlayerDog> dog;
};

TEST_F(EndOfDay, AllAsleepFromNineEndsTheDayAtOnceOtherwiseAtTenToMidnight) {
  struct Case {
    int h, m;
    Sleepers asleep;
    S expected;
  };
  // Each rule is tried on both sides of its limit. 20:55 is one clock step before nine, and 23:45
  // one step before the forced end. At 21:00, 22:30 and 23:45 a different one of the three is
  // awake in turn, so none of them can be left out of the check.
  const Case cases[] = {
      {21, 0, {true, true, true}, S::DAY_CHANGE},
      {20, 55, {true, true, true}, S::READY},
      {21, 0, {false, true, true}, S::READY},
      {22, 30, {true, false, true}, S::READY},
      {23, 45, {true, true, false}, S::READY},
      {23, 50, {false, false, false}, S::DAY_CHANGE},
      {23, 55, {true, false, true}, S::DAY_CHANGE},
      {3, 0, {true, true, true}, S::READY},  // the hour after 23 is 3: no longer bedtime
  };
  for (const auto& c : cases) {
    Restart();
    StartReady();
    Household(c.asleep);
    SetTime(c.h, c.m);
    // A single frame is enough: the check reads the clock and the states directly and does not
    // wait for a clock step.
    Step();
    EXPECT_EQ(State(), c.expected) << c.h << ":" << c.m;
    if (c.expected == S::DAY_CHANGE) {
      // A forced end puts everyone to sleep first.
      EXPECT_TRUE(iris->IsSleeping());
      EXPECT_TRUE(grant->IsSleeping());
      EXPECT_TRUE(dog->IsSleeping());
    }
  }
}

TEST_F(EndOfDay, IrisSleepingInSLEEPINGStateAlsoCounts) {
  StartReady();
  Household({true, true, true});
  // For Iris, SLEEPING counts as the night's sleep too. Grant differs: his SLEEPING is the morning
  // lie-in and IsSleeping() is false in it.
  iris->currentState = IrisNPC::STATES::SLEEPING;
  SetTime(21, 5);
  Step();
  EXPECT_EQ(State(), S::DAY_CHANGE);
  EXPECT_EQ(iris->currentState, IrisNPC::STATES::SLEEPING);  // not moved to BEDTIME_SLEEPING
}

TEST_F(EndOfDay, CharactersOfAnUnloadedSceneAreReadByTheirLastState) {
  StartReady();
  Household({true, true, true});
  // The dog survives loads; the household stays behind in the old scene.
  world->KeepOnLoad(dog->Object());
  LoadNamed("neighborhood", HudScene());
  Step(2);
  // A Ref tests false once its object is gone, while IsSet() still tells that it had one. The
  // check needs that difference: a household left in another scene is judged by its last state,
  // but where none was ever met, 21:00 does not end the day.
  ASSERT_FALSE(iris);
  ASSERT_TRUE(iris.IsSet());
  SetTime(21, 0);
  Step();
  EXPECT_EQ(State(), S::DAY_CHANGE);
}

TEST_F(EndOfDay, WithoutAnyHouseholdOnlyTheForcedEndApplies) {
  StartReady();
  // Well past nine with nobody to ask: an empty household must not be taken for one that is all
  // asleep.
  SetTime(23, 45);
  Step();
  EXPECT_EQ(State(), S::READY);
  SetTime(23, 50);
  Step();
  EXPECT_EQ(State(), S::DAY_CHANGE);
}

TEST_F(EndOfDay, OnlyTheHouseAndTheNeighbourhoodEndTheDay) {
  // The ending's walk runs on past ten to midnight on a slow Friday; a day change there would
  // race the rescue. Story, trick and menu scenes hand back to the house before the day ends.
  struct Case {
    const char* scene;
    bool endsDay;
  };
  const Case cases[] = {{"house", true},           {"neighborhood", true}, {"neighborhood_Ending", false},
                        {"cutscene2", false},      {"cutscene3", false},   {"tricksCave", false},
                        {"tricksMinigame", false}, {"mainMenu", false}};
  struct Moment {
    int h, m;
    Sleepers asleep;
  };
  // One moment for each way a day can end: early because everyone sleeps, and forced while
  // everyone is awake. Every scene goes through both.
  const Moment moments[] = {{21, 0, {true, true, true}}, {23, 50, {false, false, false}}};
  for (const auto& c : cases)
    for (const auto& at : moments) {
      Restart();
      StartReady("", c.scene);
      Household(at.asleep);
      SetTime(at.h, at.m);
      Step();
      // At ten to midnight the neighbourhood first sends the dog home; the house then ends the day.
      const bool sentHome = std::string(c.scene) == "neighborhood" && at.h == 23;
      const S expected = sentHome ? S::LOAD_NEEDED : c.endsDay ? S::DAY_CHANGE : S::READY;
      EXPECT_EQ(State(), expected) << c.scene << " " << at.h << ":" << at.m;
      if (!c.endsDay) {
        EXPECT_EQ(world->ActiveSceneName(), c.scene) << "no trip home from " << c.scene;
        EXPECT_FALSE(world->LoadPending()) << c.scene;
        // Comparing with the starting value covers both moments: at 23:50 Iris must still be
        // awake, and at 21:00 still asleep.
        EXPECT_EQ(iris->IsSleeping(), at.asleep.iris) << "nobody is put to bed in " << c.scene;
      }
    }
}

TEST_F(EndOfDay, QuarterToMidnightInTheNeighbourhoodSendsTheDogHomeAndSkipsTheQuitKey) {
  StartReady("", "neighborhood");
  Household({false, false, false});
  LoadNamed("house", HudScene());  // a house scene to go home to
  LoadNamed("neighborhood", HudScene());
  Step(2);
  ASSERT_EQ(State(), S::READY);
  // Taken just before the trip, as the scene loads above may have written level files of their
  // own.
  int writes = log.CountStartingWith(" SaveData path ");
  SetTime(23, 45);
  // The key and the trip home fall in the same frame. The trip has to win and end the update
  // there, otherwise the game would quit with a load under way.
  Input::Escape();
  Step(1);
  // The house was loaded at the end of that frame; the handler has already run for it.
  EXPECT_EQ(world->ActiveSceneName(), "house");
  EXPECT_EQ(State(), S::LOAD_NEEDED);
  EXPECT_FALSE(log.Contains("quit the game "));
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), writes + 1);  // the neighbourhood's level file, as a door would
}

TEST_F(EndOfDay, QuarterToMidnightInTheHouseWaitsForTenToMidnight) {
  StartReady();
  Household({false, false, false});
  SetTime(23, 45);
  Step();
  EXPECT_EQ(world->ActiveSceneName(), "house");
  // The scene name alone would not show a trip that was merely queued, so the pending load is
  // checked as well.
  EXPECT_FALSE(world->LoadPending());
  EXPECT_EQ(State(), S::READY);
}

TEST_F(EndOfDay, ComingHomeAlertShowsFromFiveToHalfPastFive) {
  StartReady();
  struct Case {
    int h, m;
    bool shown;
  };
  // The start is included and the end is not: 17:00 shows the alert, 17:30 hides it. The times run
  // upward in one session, so the alert must also be taken down again, not just put up.
  for (const Case& c : {Case{16, 55, false}, Case{17, 0, true}, Case{17, 25, true}, Case{17, 30, false}}) {
    SetTime(c.h, c.m);
    Step();
    EXPECT_EQ(Shown("Hud/Container/Alert"), c.shown) << c.h << ":" << c.m;
  }
}

TEST_F(ShellTest, TouchDotFollowsTheHeldPointer) {
  StartReady();
  auto dotObj = std::make_shared<SceneObject>("Dot");
  auto dot = dotObj->Add<TouchDot>();
  Obj("Hud/Container").AddChild(dotObj);
  Hud().touchDot = dot;
  auto camObj = std::make_shared<SceneObject>("Cam");
  // The marker's place comes from turning the screen point into a world point, which needs a main
  // camera.
  camObj->Add<Camera>();
  world->AddRoot(camObj);
  // A depth other than 0 makes it visible if placing the marker overwrites z along with x and y.
  dotObj->SetPosition({0, 0, -2});
  Step();
  EXPECT_FALSE(dotObj->ActiveSelf());
  Input::PointerDown({100, 100});
  Step(3);
  EXPECT_TRUE(dotObj->ActiveSelf());
  Vec2 under = Camera::Main()->ScreenToWorld({100, 100});
  EXPECT_FLOAT_EQ(dotObj->Position().x, under.x);
  EXPECT_FLOAT_EQ(dotObj->Position().y, under.y);
  EXPECT_FLOAT_EQ(dotObj->Position().z, -2) << "the marker keeps its own depth";
  Input::PointerUp();
  // The pointer moves on after its release. With no dog in the scene there is no walk to mark, so
  // the marker goes at once and must not follow.
  Input::PointerMove({300, 300});
  Step();
  EXPECT_FALSE(dotObj->ActiveSelf());
  EXPECT_FLOAT_EQ(dotObj->Position().x, under.x) << "not moved once the pointer is up";
}

// A quick tap is over before the dog has taken a step: the marker must stay on the walk's goal
// until the dog is there, or the player never sees where the dog is going.
TEST_F(ShellTest, TouchDotStaysOnTheWalksGoalUntilTheDogArrives) {
  StartReady();
  auto dotObj = std::make_shared<SceneObject>("Dot");
  auto dot = dotObj->Add<TouchDot>();
  Obj("Hud/Container").AddChild(dotObj);
  Hud().touchDot = dot;
  auto camObj = std::make_shared<SceneObject>("Cam");
  camObj->Add<Camera>();
  world->AddRoot(camObj);
  dotObj->SetPosition({0, 0, -2});
  auto dog = AddLive<PlayerDog>("Dog");
  Step();
  Vec2 goal = Camera::Main()->ScreenToWorld({900, 200});
  Input::PointerDown({900, 200});
  // One frame with the pointer down is all the dog needs to take the goal. The next frame, after
  // the release, is the one under test.
  Step();
  Input::PointerUp();
  Step();
  ASSERT_EQ(dog->currentState, PlayerDog::STATES::WALKING);
  EXPECT_TRUE(dotObj->ActiveSelf()) << "still going there";
  // The marker is compared exactly with the dog's own target, since that is what it follows now.
  // The tapped point is matched more loosely below, to 0.01.
  EXPECT_FLOAT_EQ(dotObj->Position().x, dog->targetMovePos.x);
  EXPECT_FLOAT_EQ(dotObj->Position().y, dog->targetMovePos.y);
  EXPECT_NEAR(dotObj->Position().x, goal.x, 0.01f);
  EXPECT_FLOAT_EQ(dotObj->Position().z, -2);
  // The frame limit keeps a dog that never arrives from hanging the test; the assertion after the
  // loop fails instead.
  for (int i = 0; i < 600 && dog->currentState == PlayerDog::STATES::WALKING; ++i) Step();
  ASSERT_NE(dog->currentState, PlayerDog::STATES::WALKING);
  // Gives the controller a frame in which it finds the walk finished.
  Step();
  EXPECT_FALSE(dotObj->ActiveSelf()) << "arrived: the marker goes";
}

// ---- day change and morning --------------------------------------------------------------------

TEST_F(EndOfDay, DayChangeLastsMoreThanThreeSecondsAndTheMorningMoreThanOne) {
  StartReady();
  Household({true, true, true});
  Hud().dayClock->calenderDayNum = 1;
  Hud().emotionObj->emotionNumber = 50;
  int writes = log.CountStartingWith(" SaveData path ");
  SetTime(21, 0);
  log.Clear();
  const float dt = 0.5f;  // exact in binary, so "exactly 3.0 s" is reached exactly
  Step(1, dt);
  ASSERT_EQ(State(), S::DAY_CHANGE);
  EXPECT_FALSE(Shown("Hud/Container/Meter"));
  EXPECT_TRUE(Shown("Hud/Container/Clock/Night"));
  EXPECT_TRUE(Shown("Hud/Container/Clock/Morning"));

  Step(6, dt);  // 3.0 s: not yet
  EXPECT_EQ(State(), S::DAY_CHANGE);
  EXPECT_EQ(HudGroupObj::currentStateTime, 3.0f);

  // Paused: nothing moves, however long.
  Hud().PauseGame();
  Step(40, dt);
  EXPECT_EQ(State(), S::DAY_CHANGE);
  Hud().PauseGame();

  Step(1, dt);
  ASSERT_EQ(State(), S::MORNING_STARTS);
  EXPECT_EQ(Hud().dayClock->calenderDayNum, 2);
  EXPECT_EQ(Hud().emotionObj->emotionNumber, 40);
  EXPECT_EQ(DayClock::hourCount, 6);
  EXPECT_FALSE(Shown("Hud/Container/Clock/Night"));
  EXPECT_FALSE(Shown("Hud/Container/Clock/Morning"));
  // Reset for the day; in the same frame their own updates may already have laid them down again.
  EXPECT_TRUE(iris->currentState == IrisNPC::STATES::RESET_DAY || iris->currentState == IrisNPC::STATES::SLEEPING)
      << EnumName(iris->currentState);
  EXPECT_TRUE(grant->currentState == GrantNPC::STATES::RESET_DAY || grant->currentState == GrantNPC::STATES::SLEEPING)
      << EnumName(grant->currentState);
  EXPECT_FALSE(grant->hasLeftForWork);
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), writes + 1);  // the new day and mood are in the level file
  EXPECT_EQ(log.CountStartingWith(" SaveDataPlayer path "), 1);     // and in the player file the menu reads
  EXPECT_FALSE(Shown("Hud/Container/Meter"));

  Step(2, dt);  // 1.0 s: not yet
  EXPECT_EQ(State(), S::MORNING_STARTS);
  Hud().PauseGame();
  Step(10, dt);
  EXPECT_EQ(State(), S::MORNING_STARTS);
  Hud().PauseGame();
  Step(1, dt);
  EXPECT_EQ(State(), S::READY);
  EXPECT_TRUE(Shown("Hud/Container/Meter"));
  EXPECT_EQ(StateLines(log), (V{"DAY_CHANGE", "MORNING_STARTS", "READY"}));
}

TEST_F(EndOfDay, MorningSkipsCharactersNotLiveInThisScene) {
  StartReady("", "neighborhood");
  Household({true, true, true});
  // Only the dog comes along to the house. Iris and Grant stay behind in the unloaded
  // neighbourhood, yet the controller still holds their last state.
  world->KeepOnLoad(dog->Object());
  LoadNamed("house", HudScene());
  Step(2);
  SetTime(23, 50);
  Step();
  ASSERT_EQ(State(), S::DAY_CHANGE);
  // At 60 frames a second, 3 s and 1 s make 240 frames, plus one for each because both limits must
  // be exceeded.
  Step(4 * 60 + 2);
  EXPECT_EQ(State(), S::READY);
  // The household's last state is left as it was; only the live dog was reached.
  EXPECT_EQ(iris->currentState, IrisNPC::STATES::BEDTIME_SLEEPING);
  // Reading a character that is gone is allowed for the bedtime check, but the morning reset must
  // skip it. A reset here would change someone who is not in the scene.
  EXPECT_EQ(grant->currentState, GrantNPC::STATES::BEDTIME_SLEEPING);
}

// ---- pause, help, quit ----------------------------------------------------------------------------

TEST_F(ShellTest, PauseTogglesTheMenuTheClockAndTheTimeScale) {
  StartReady();
  Hud().PauseGame();
  EXPECT_EQ(Time::Scale(), 0.0f);
  EXPECT_TRUE(Shown("Hud/Container/Pause"));
  EXPECT_TRUE(Hud().dayClock->pausedTime);
  // The controller keeps updating while paused, and none of those updates may set the time scale
  // back.
  Step(5);
  EXPECT_EQ(Time::Scale(), 0.0f);

  Hud().PauseGame();
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_FALSE(Shown("Hud/Container/Pause"));
  EXPECT_FALSE(Hud().dayClock->pausedTime);
}

TEST_F(ShellTest, PauseReachesALiveTrickGame) {
  StartReady();
  auto trick = AddLive<TrickGame>("Tricks");
  auto canvas = std::make_shared<SceneObject>("TrickCanvas");
  world->AddRoot(canvas);
  // Wired by hand, as no scene file does it here. The pause hides the trick canvas and the second
  // call brings it back.
  trick->canvasTricks = Ref<SceneObject>(canvas);
  Hud().PauseGame();
  EXPECT_FALSE(canvas->ActiveSelf());
  Hud().PauseGame();
  EXPECT_TRUE(canvas->ActiveSelf());
}

TEST_F(ShellTest, ALoadEndsAPauseCarriedOver) {
  StartReady();
  // The controller outlives the load, so its menu, the clock's flag and the time scale would all
  // carry over and leave the new scene frozen unless the load resets them.
  Hud().PauseGame();
  LoadNamed("house", HudScene());
  Step(2);
  EXPECT_FALSE(Shown("Hud/Container/Pause"));
  EXPECT_FALSE(Hud().dayClock->pausedTime);
  EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(ShellTest, HelpPanelHoldsTimeUntilClosed) {
  StartReady();
  Hud().OpenHelpPanel();
  Step();
  EXPECT_EQ(Time::Scale(), 0.0f);
  // Pausing while the help is up takes the un-pause path; the panel stops time again next frame.
  Hud().PauseGame();
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_FALSE(Shown("Hud/Container/Pause"));
  Step();
  EXPECT_EQ(Time::Scale(), 0.0f);

  Hud().CloseHelpPanel();
  EXPECT_FALSE(Shown("Hud/Container/Help"));
  EXPECT_EQ(Time::Scale(), 1.0f);
  // The open panel stops time again in each frame. A few frames at full speed show that this ends
  // with the panel, not just that closing set the scale once.
  Step(3);
  EXPECT_EQ(Time::Scale(), 1.0f);
}

// Escape (and a phone's back gesture) steps back one layer or pauses; it never ends the game, in
// any of the controller's states, so a day in progress cannot be lost to one key.
TEST_F(ShellTest, EscapeStepsBackAndNeverQuits) {
  struct Case {
    const char* name;
    std::vector<std::string> shown;  // shown before the key (PauseReg is shown by the scene)
    std::vector<std::string> hidden;
    std::vector<std::string> shownAfter;
    std::vector<std::string> hiddenAfter;
    float scaleAfter;
  };
  const Case cases[] = {
      {"play_opens_the_pause_menu", {}, {}, {"Hud/Container/Pause"}, {}, 0},
      {"training_opens_the_pause_menu",
       {"Hud/Container/PauseTrick"},
       {"Hud/Container/PauseReg"},
       {"Hud/Container/Pause"},
       {},
       0},
      {"the_pause_menu_resumes", {"Hud/Container/Pause"}, {}, {}, {"Hud/Container/Pause"}, 1},
      {"the_help_panel_closes", {"Hud/Container/Help"}, {}, {}, {"Hud/Container/Help", "Hud/Container/Pause"}, 1},
      {"a_menu_asks_first", {}, {"Hud/Container/PauseReg"}, {"Hud/QuitAsk"}, {"Hud/Container/Pause"}, 1},
      {"the_question_is_answered_stay", {"Hud/QuitAsk"}, {"Hud/Container/PauseReg"}, {}, {"Hud/QuitAsk"}, 1},
  };
  // (A level restore resumes a paused game itself, so LOADING is left out.)
  for (S state : {S::READY, S::SAVE_FINISHED, S::DAY_CHANGE, S::FIRST_MORNING})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + EnumName(state));
      Restart();
      StartReady();
      for (auto& p : c.shown) Obj(p).SetActive(true);
      for (auto& p : c.hidden) Obj(p).SetActive(false);
      if (Shown("Hud/Container/Pause") || Shown("Hud/Container/Help")) Time::SetScale(0);
      HudGroupObj::currentState = state;
      Input::BeginFrame();
      Input::Escape();
      Time::BeginFrame(1.0f / 60);
      world->Frame();
      for (auto& p : c.shownAfter) EXPECT_TRUE(Shown(p)) << p;
      for (auto& p : c.hiddenAfter) EXPECT_FALSE(Shown(p)) << p;
      EXPECT_EQ(Time::Scale(), c.scaleAfter);
      Step(3);
      EXPECT_FALSE(Application::QuitRequested());
    }
}

// A question a scene asks of its own (the options' reset) is the top layer: Escape answers it by
// its safe button rather than asking to quit over it. With it closed, a menu asks first again.
TEST_F(ShellTest, EscapeAnswersASceneQuestionByItsBackButton) {
  StartReady(R"(,
    { "name": "Switch", "components": [ { "type": "Toggle", "graphic": { "ref": "Ask" } } ] },
    { "name": "Ask", "components": [ { "type": "Canvas", "sortingOrder": 50 }, { "type": "UiRect", "stretch": true },
        { "type": "FillImage", "raycastTarget": true } ], "children": [
      { "name": "Cancel", "components": [ { "type": "UiRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [200, 80] },
          { "type": "Button", "pressedByBack": true, "onClick": { "target": { "ref": "Switch" }, "component": "Toggle",
              "operation": "SetIsOn", "argument": false } } ] } ] })");
  Obj("Hud/Container/PauseReg").SetActive(false);  // a menu, not play
  auto escape = [&] {
    Input::BeginFrame();
    Input::Escape();
    Time::BeginFrame(1.0f / 60);
    world->Frame();
  };
  ASSERT_TRUE(Shown("Ask"));
  escape();
  EXPECT_FALSE(Shown("Ask")) << "Escape pressed the question's Cancel";
  EXPECT_FALSE(Shown("Hud/QuitAsk")) << "and asked nothing over it";
  escape();
  EXPECT_TRUE(Shown("Hud/QuitAsk")) << "with no question open, a menu asks first";
}

// Quit (the pause menu's, or the question's) writes what a window closed from outside writes, and
// the game ends only once that is on disk.
TEST_F(ShellTest, QuitSavesAsClosingTheWindowDoesThenEnds) {
  StartReady(R"(, { "name": "Keys", "tag": "SaveMe" })");
  Hud().PauseGame();
  Hud().QuitGame();
  bool endedUnsaved = false;
  for (int frame = 0; frame <= Application::kClosingFrames; ++frame) {
    Step(1);
    endedUnsaved |= Application::QuitRequested() && !Storage::Exists(SaveSystem::PlayerFilePath());
  }
  EXPECT_FALSE(endedUnsaved);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_TRUE(Storage::Exists(SaveSystem::PlayerFilePath()));
  EXPECT_TRUE(Storage::Exists(SaveSystem::LevelFilePath(world->ActiveBuildIndex())));
}

// Where closing saves nothing (the night's change of day), quitting does not wait for a save.
TEST_F(ShellTest, QuitDuringTheChangeOfDayEndsAtOnce) {
  StartReady();
  HudGroupObj::currentState = S::DAY_CHANGE;
  Hud().QuitGame();
  Step(1);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_FALSE(Storage::Exists(SaveSystem::PlayerFilePath()));
}

// A page cannot close its own tab: there Escape on a menu asks nothing and the pause menu offers no
// Quit; in play it pauses as anywhere.
TEST_F(ShellTest, OnAPageEscapeOnAMenuAsksNothingAndThePauseMenuHasNoQuit) {
  Application::SetQuitAllowed(false);
  StartReady(R"(, { "name": "QuitButton" })");
  Hud().pauseMenu->quitButton = world->Find("QuitButton");
  auto escape = [&] {
    Input::BeginFrame();
    Input::Escape();
    Time::BeginFrame(1.0f / 60);
    world->Frame();
  };
  escape();
  EXPECT_TRUE(Shown("Hud/Container/Pause"));
  EXPECT_FALSE(Shown("QuitButton"));
  escape();
  EXPECT_FALSE(Shown("Hud/Container/Pause"));
  Obj("Hud/Container/PauseReg").SetActive(false);
  escape();
  EXPECT_FALSE(Shown("Hud/QuitAsk"));
  Step(3);
  Application::SetQuitAllowed(true);
  EXPECT_FALSE(Application::QuitRequested());
}

// A hidden page may be ended without another frame: the level file is written once per hiding, as
// leaving for the menu writes it, and only in play.
TEST_F(ShellTest, AHiddenPageWritesTheLevelFileOncePerHidingInPlay) {
  StartReady();
  const int before = log.CountStartingWith(" SaveData path ");
  Application::SetHidden(true);
  Step(3);
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), before + 1);
  Application::SetHidden(false);
  Step();
  Application::SetHidden(true);
  Step();
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), before + 2) << "hidden again, written again";
  Application::SetHidden(false);

  HudGroupObj::currentState = S::LOADING;  // mid-load the scene still shows what its file replaces
  const int loading = log.CountStartingWith(" SaveData path ");
  Application::SetHidden(true);
  Hud().FrameUpdate();
  EXPECT_EQ(log.CountStartingWith(" SaveData path "), loading);
  Application::SetHidden(false);
}

// ---- HUD modes ------------------------------------------------------------------------------------

TEST_F(ShellTest, TrickLayoutSwapsPauseButtonsAndHidesTheClock) {
  StartReady();
  // Only the pause button and the clock depend on the trick layout. The meter must stay, as mood
  // still matters there, and passing false has to undo both swaps.
  Hud().ToggleTrickMenu(true);
  EXPECT_FALSE(Shown("Hud/Container/PauseReg"));
  EXPECT_TRUE(Shown("Hud/Container/PauseTrick"));
  EXPECT_FALSE(Shown("Hud/Container/Clock"));
  EXPECT_TRUE(Shown("Hud/Container/Meter"));
  Hud().ToggleTrickMenu(false);
  EXPECT_TRUE(Shown("Hud/Container/PauseReg"));
  EXPECT_FALSE(Shown("Hud/Container/PauseTrick"));
  EXPECT_TRUE(Shown("Hud/Container/Clock"));
}

TEST_F(ShellTest, MeterFollowsWorkHoursExceptOnTheLastWeekday) {
  StartReady();
  Hud().GoneToWork();
  EXPECT_FALSE(Shown("Hud/Container/Meter"));
  Hud().HomeFromWork();
  EXPECT_TRUE(Shown("Hud/Container/Meter"));

  // On the last day coming home no longer brings the meter back, so the hiding done by GoneToWork
  // stays in force.
  Hud().dayClock->calenderDayNum = DayClock::lastDay;
  Hud().GoneToWork();
  Hud().HomeFromWork();
  EXPECT_FALSE(Shown("Hud/Container/Meter"));

  // The whole container is switched off, which hides its children without touching their own
  // on/off state.
  Hud().SetMenuUse();
  EXPECT_FALSE(Shown("Hud/Container"));
  Hud().SetGameplayUse();
  EXPECT_TRUE(Shown("Hud/Container"));
}

// ---- mouse-controller lock -------------------------------------------------------------------------

TEST_F(ShellTest, MouseControllerLockHasOneHolder) {
  StartReady();
  auto a = world->AddRoot(std::make_shared<SceneObject>("A"));
  auto b = world->AddRoot(std::make_shared<SceneObject>("B"));
  EXPECT_TRUE(Hud().SetMouseController(a));
  // A refused request returns false and leaves the holder in place, so a caller has to look at the
  // result before it acts on the pointer.
  EXPECT_FALSE(Hud().SetMouseController(b));
  EXPECT_EQ(HudGroupObj::mouseController.Get(), a.Get());
  // A release names its holder and is ignored when that is someone else. Otherwise B, which never
  // got the lock, could take it from A in the middle of a drag.
  Hud().ClearMouseController(b);
  EXPECT_EQ(HudGroupObj::mouseController.Get(), a.Get());
  Hud().ClearMouseController(a);
  EXPECT_FALSE(HudGroupObj::mouseController.IsSet());
  EXPECT_TRUE(Hud().SetMouseController(b));
  // Without an argument the lock is freed whoever holds it, here B.
  Hud().ClearMouseController();
  EXPECT_FALSE(HudGroupObj::mouseController.IsSet());

  EXPECT_TRUE(Hud().SetMouseController(a));
  LoadNamed("house", HudScene());  // every load frees the lock
  EXPECT_FALSE(HudGroupObj::mouseController.IsSet());
}

}  // namespace
}  // namespace dw::test
