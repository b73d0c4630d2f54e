// SaveSystem: the game's save files. Stand-in with only what the controller calls until the save
// system lands; keep the real class's declarations when the two meet.
#pragma once

namespace dw {

class SaveSystem {
 public:
  // Stand-in counters, so tests can see when the controller asks for a file.
  static inline int levelWrites = 0, playerWrites = 0, levelReads = 0;
  static void SaveDataCurrentLevel() { ++levelWrites; }
  static void SaveDataPlayer() { ++playerWrites; }
  static void LoadDataCurrentLevel() { ++levelReads; }
  static void ResetStatics() { levelWrites = playerWrites = levelReads = 0; }
};

}  // namespace dw
