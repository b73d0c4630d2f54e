// SaveSystem: writes, reads and deletes the game's save files in the persistent data folder:
// one level file per scene (by build index), the player file and the options file, each holding
// one record (SaveDataType, SaveDataTypePlayer, SaveDataTypeOptions) as an MS-NRBF stream.
// Reading applies the record straight to the live objects reached through the controller and the
// options' switches; redrawing them is the caller's business.
//
// Files are outside input. Writes replace the file atomically, so a kill at any moment leaves the
// old or the new record. A file that is empty, larger than any save, not a record of the expected
// class, or holds a calendar day or mood the game cannot hold, is logged, deleted and nothing of it
// applied. One that cannot be read at all (permissions, an I/O error) is logged and kept.
// The completion banner is logged only for an operation that completed.
#pragma once
#include <cstddef>
#include <string>

namespace dw {

class SaveSystem {
 public:
  // Appended to the data folder's path (which has no trailing separator).
  static inline const std::string optionsFileName = "/data_options.dat";
  static inline const std::string playerFileName = "/data_player.dat";
  // There only while DeleteData runs: a wipe cut short is finished by the next load.
  static inline const std::string wipeMarkFileName = "/data_wipe.dat";

  // Larger files are not ours: a level file holds one byte per saveable object.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // Set by the main menu just before it leaves for a game (continue, a chosen day, or a training
  // that comes back to the house). Only the level restore that follows puts back the calendar day
  // and mood stored in the scene's level file; any other restore (coming back through a door, from
  // the week's own training) keeps the live day and mood, since the file may be days old. Consumed
  // by the next level restore of a scene that has a level file, so the training scene in between
  // passes it on.
  static inline bool restoreDayAndMood = false;
  static void ResetStatics() { restoreDayAndMood = false; }

  // The scenes that keep a level file: the house, the neighbourhood and the ending.
  static bool HasLevelFile(const std::string& sceneName);

  // Writes the active scene's level file and then the player file: both hold the day and mood,
  // and the main menu reads them from the player file.
  static void SaveDataCurrentLevel();
  // Every way out of a gameplay scene (house or neighbourhood) that is not a door writes the
  // level file of the scene left, as a door does: the main menu, the evening story, the forced
  // way home, a window or page closed from outside. Otherwise a continue would bring back
  // delivered items and an older mood. A scene without a level file writes nothing.
  static void SaveDataOnLeaving();
  static void SaveDataPlayer();
  static void SaveDataOptions();
  static void LoadDataCurrentLevel();
  static void LoadDataPlayer();
  static void LoadDataOptions();
  // Level files of build indexes 0..9 and the player file; resets the live progress. The options
  // file stays, so the sound switches survive a progress reset. The wipe is marked in the data
  // folder while it runs, and LoadDataPlayer and LoadDataCurrentLevel finish a marked one first:
  // a kill at any step leaves either the progress as it was or a clean new game.
  static void DeleteData();
  static void DeleteDataPlayer();
  static void DeleteDataOptions();

  static std::string LevelFilePath(int buildIndex);
  static std::string PlayerFilePath();
  static std::string OptionsFilePath();
  static std::string WipeMarkPath();
};

}  // namespace dw
