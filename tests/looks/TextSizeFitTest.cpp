// At the largest text size every label of every screen a player meets still fits its rectangle, at
// the phone and window shapes the game is made for: menus and their panels, the HUD's help and
// pause panels, a story and the training. Drawn with captions on, so their strip is drawn too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
  const char* scene;
  const char* script;  // ends in a snapshot and a probe on the frame named by `frames`
  const char* frames;
};

const Screen kScreens[] = {
    {"optionsMenu", "5 snapshot a\n5 probe\n6 click Options/Access\n12 snapshot b\n12 probe\n", "13"},
    {"optionsMenu", "6 click Options/Reset\n12 snapshot a\n12 probe\n", "13"},
    {"mainMenu", "40 snapshot a\n40 probe\n", "41"},
    {"creditsScene", "40 snapshot a\n40 probe\n", "41"},
    {"house",
     "5 snapshot a\n5 probe\n6 click HudGroup/Container/HelpPanel/Panel/Close\n20 key escape\n25 snapshot b\n"
     "25 probe\n",
     "26"},
    {"cutscene1", "60 snapshot a\n60 probe\n", "61"},
    {"tricksMinigame", "60 snapshot a\n60 probe\n", "61"},
};

TEST(TextSizeFit, EveryLabelFitsAtTheLargestTextSizeOnEveryShape) {
  const fs::path data = TestTempDir() / ("dogweek-text-size-fit-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  for (const char* shape : {"360x640", "1280x720", "2400x1080", "1080x2400"})
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(std::string(s.scene) + " at " + shape);
      std::ofstream(data / "settings.txt") << "version=1\ntextSize=150\ncaptions=on\n";
      const std::string script = WriteTempFile(std::string("text-fit-") + s.scene + ".txt", s.script);
      std::string out, err;
      ASSERT_EQ(RunBinary({"--headless", "--scene", s.scene, "--screen", shape, "--data-dir", data.string(), "--script",
                           script, "--frames", s.frames, "--snapshot-dir", (data / "shots").string()},
                          out, err),
                0)
          << err;
      std::istringstream in(out);
      int probes = 0;
      for (std::string l; std::getline(in, l);) {
        if (l.rfind("PROBE ", 0) != 0) continue;
        auto p = nlohmann::json::parse(l.substr(6));
        ++probes;
        EXPECT_EQ(p["settings"]["textSize"], "150");
        EXPECT_EQ(p["textOverflow"], nlohmann::json::array()) << "frame " << p["frame"];
      }
      EXPECT_GE(probes, 1);
    }
  fs::remove_all(data);
}

}  // namespace
}  // namespace dw::test
