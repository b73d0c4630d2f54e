// The real game with the browser's saves: every file kept as a record in a store of text values
// (here in memory, in the page the browser's localStorage). Monday's shoes brought to Iris, out to
// the title through the pause menu; then a second start on the same store whose continue brings
// back the day, the mood and the shoes put away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Fixture.h"
#include "app/GameLayers.h"
#include "app/Probe.h"
#include "platform/Backend.h"
#include "platform/RecordStorage.h"
#include "platform/Storage.h"
#include "platform/session/ScriptPlayer.h"
#include "platform/session/Session.h"

namespace dw::test {
namespace {

class RecordBackend : public Backend {
 public:
  explicit RecordBackend(std::shared_ptr<TextStore> store) : store_(std::move(store)) {}
  void Install(World&) override { Storage::SetBackend(std::make_unique<RecordStorage>(store_)); }

 private:
  std::shared_ptr<TextStore> store_;
};

// One start of the game in this process, as the page starts it: the probe of every frame.
std::vector<nlohmann::json> Start(const std::shared_ptr<TextStore>& store, const std::string& scene,
                                  const std::string& script, long frames) {
  ResetAllStatics();
  ConfigureGameLayers();
  RunnerOptions o;
  o.scene = scene;
  o.dt = 0.05f;
  o.frames = frames;
  o.dataDir = TestTempDir("record-storage").string();  // names the records; no file is written there
  o.script = WriteTempFile("record-storage-" + scene + ".txt", script);
  ScriptPlayer player;
  std::vector<nlohmann::json> probes;
  EXPECT_EQ(Session::Prepare(o, player), 0);
  {
    Session session;
    RecordBackend backend(store);
    EXPECT_EQ(session.Open(o, DOGWEEK_ASSETS, true, backend), 0);
    std::string error;
    for (long frame = 1; frame <= frames; ++frame) {
      Session::StartFrame(o.dt);
      EXPECT_TRUE(session.RunFrame(frame, player, o, GameProbe, error)) << error;
      probes.push_back(Session::Probe(frame, GameProbe));
      if (Session::FinishFrame(frame, player, o, GameProbe)) break;
    }
  }
  Storage::SetBackend(nullptr);
  return probes;
}

bool HasItem(const nlohmann::json& probe, const std::string& type) {
  const auto& items = probe["items"];
  return std::any_of(items.begin(), items.end(), [&](const nlohmann::json& i) { return i["type"] == type; });
}

TEST(RecordStorageScenario, ContinueBringsBackTheDayTheMoodAndADeliveredItem) {
  LogCapture quiet;
  auto store = std::make_shared<MemoryTextStore>();
  // Monday: the shoes from beside the den sofa to Iris in Grant's room (the runner's Iris test
  // walks the same way), then the pause menu's way to the title.
  std::string monday =
      "5 click /HudGroup/Container/HelpPanel/Panel/Close\n10 tap-world 6 -0.2\n50 tap-world 6 -4\n"
      "70 tap-world 9.2 -6.5\n92 tap-world 6 -4\n112 tap-world 6 0\n132 tap-world 30 0.2\n400 tap-world 30 4.6\n"
      "470 click HudGroup/Container/PauseButton\n480 click HudGroup/Container/PauseMenu/Panel/MainMenu\n";
  auto first = Start(store, "house", monday, 500);
  ASSERT_EQ(first.size(), 500u);
  ASSERT_TRUE(HasItem(first[20], "SHOES")) << "the shoes lie about on a new Monday";
  auto given = std::find_if(first.begin(), first.end(), [](const nlohmann::json& p) {
    return p["iris"].is_object() && p["iris"]["state"] == "GOT_CORRECT_ITEM";
  });
  ASSERT_NE(given, first.end()) << "Iris never got her shoes";
  const auto& left = first[478];  // the pause menu over the house, just before the title
  EXPECT_EQ(left["scene"], "house");
  EXPECT_EQ(left["paused"], true);
  EXPECT_FALSE(HasItem(left, "SHOES"));
  const int mood = left["mood"].get<int>();
  EXPECT_GT(mood, 70) << "her thanks raised the mood";
  EXPECT_EQ(first.back()["scene"], "mainMenu");
  EXPECT_FALSE(store->Values().empty());
  EXPECT_TRUE(std::filesystem::is_empty(TestTempDir("record-storage"))) << "nothing went to the disk";

  for (const auto& [key, value] : store->Values())
    EXPECT_EQ(value.rfind("dogweek-record-1 ", 0), 0u) << key << " is kept as a checked record";

  auto second = Start(store, "mainMenu", "5 click Menu/Play\n", 30);
  ASSERT_EQ(second.size(), 30u);
  for (const auto& p : second) EXPECT_NE(p["scene"], "cutscene1") << "a continue, not the opening story";
  const auto& back = second.back();
  EXPECT_EQ(back["scene"], "house");
  EXPECT_EQ(back["hud"], "READY");
  EXPECT_EQ(back["day"], 0);
  EXPECT_EQ(back["mood"], mood);
  EXPECT_EQ(back["help"], false);
  EXPECT_TRUE(back["items"].is_array());
  EXPECT_FALSE(HasItem(back, "SHOES")) << "the shoes stay put away";
}

}  // namespace
}  // namespace dw::test

namespace dw::test {
namespace {

TEST(RecordStorageScenario, SettingsAreKeptAmongTheRecordsAndReadOnTheNextStart) {
  LogCapture quiet;
  auto store = std::make_shared<MemoryTextStore>();
  auto first = Start(store, "optionsMenu",
                     "5 click Options/Access\n10 click Options/AccessPanel/Panel/TextSize/Size150\n"
                     "14 click Options/AccessPanel/Panel/Captions/Switch\n",
                     20);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first.back()["settings"]["textSize"], "150");
  const auto kept = std::find_if(store->Values().begin(), store->Values().end(),
                                 [](const auto& kv) { return kv.first.ends_with("/settings.txt"); });
  ASSERT_NE(kept, store->Values().end()) << "the settings file is one of the page's records";
  EXPECT_EQ(kept->second.rfind("dogweek-record-1 ", 0), 0u);

  auto second = Start(store, "house", "", 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["settings"]["textSize"], "150");
  EXPECT_EQ(second[0]["settings"]["captions"], "on");
}

}  // namespace
}  // namespace dw::test
