// The naming rule that keeps the gameplay dog and the day music out of story and training scenes.
#include <gtest/gtest.h>

#include "shell/SceneNames.h"

namespace dw {
namespace {

TEST(SceneNamesTest, StoryAndTrainingScenesAreKnownByTheirNames) {
  struct Case {
    const char* scene;
    bool cutsceneOrTricks;
  };
  for (const auto& c : {Case{SceneNames::cutsceneFridayEvening, true}, Case{"cutscene1", true}, Case{"tricks", true},
                        Case{"house_tricks", true}, Case{SceneNames::house, false},
                        Case{SceneNames::neighborhood, false}, Case{SceneNames::neighborhoodEnding, false},
                        Case{SceneNames::mainMenu, false}, Case{"Cutscene1", false}, Case{"", false}})
    EXPECT_EQ(SceneNames::IsCutsceneOrTricks(c.scene), c.cutsceneOrTricks) << '"' << c.scene << '"';
}

}  // namespace
}  // namespace dw
