// SceneNames: the scenes the code itself loads or asks about. Scene files name their neighbours
// through their own fields (a door's nextScene); every name written in code comes from here.
#pragma once
#include <string_view>

namespace dw {

struct SceneNames {
  static constexpr const char* mainMenu = "mainMenu";
  static constexpr const char* optionsMenu = "optionsMenu";
  static constexpr const char* creditsScene = "creditsScene";
  static constexpr const char* house = "house";
  static constexpr const char* neighborhood = "neighborhood";
  static constexpr const char* neighborhoodEnding = "neighborhood_Ending";
  static constexpr const char* cutsceneOpening = "cutscene1";        // before the first Monday
  static constexpr const char* cutsceneFridayEvening = "cutscene2";  // the week's last evening
  static constexpr const char* cutsceneClosing = "cutscene3";        // after the cave rescue
  static constexpr const char* tricksMinigame = "tricksMinigame";    // the evening's training
  static constexpr const char* tricksCave = "tricksCave";            // the rescue in the cave

  // Story sequences ("cutscene..." scenes) and trick training ("...tricks..." scenes) have no
  // gameplay dog and play no day music: the rule is the scene's name.
  static constexpr bool IsCutsceneOrTricks(std::string_view scene) {
    return scene.find("cutscene") != std::string_view::npos || scene.find("tricks") != std::string_view::npos;
  }
};

}  // namespace dw
