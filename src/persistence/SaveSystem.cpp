/*
 * Moves progress between the live objects and three kinds of save file. Saving collects values
 * from the controller's day clock, mood meter and object list, or from the options' switches, and
 * hands a finished record to WriteRecord. Loading goes through ReadRecord, which decodes, checks
 * and, for a bad file, deletes, so live state changes only after a whole record has passed. Level
 * objects are matched by their position in saveObjList, which makes the order of that list part of
 * the file format. The level restore also depends on restoreDayAndMood being set beforehand.
 */
#include "persistence/SaveSystem.h"

#include <optional>
#include <utility>
#include <vector>

#include "menus/OptionsMenu.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/World.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {
namespace {

void Complete(const std::string& op) { Log::Write(std::string(29, '=') + " " + op + " complete"); }

void LogExists(const std::string& prefix, const std::string& path, bool exists) {
  Log::Write(prefix + path + " exists " + Log::Bool(exists));
}

void DeleteFile(const std::string& path) {
  if (!Storage::Delete(path)) Log::Write(" Delete failed " + path);
}

// Null when there is no live controller, so callers test the result before using it.
HudGroupObj* Controller() { return HudGroupObj::staticThis ? HudGroupObj::staticThis.Get() : nullptr; }

// The values index day tables and fill the meter: anything else is a damaged file, not a state.
bool InRange(int32_t day, int32_t mood, std::string& why) {
  // lastDay + 1 is still a valid day, and mood includes both ends, 0 and 100. DayAndMoodInRange in
  // SaveRecordCheck.cpp repeats these limits and must agree, or a file could pass one check and
  // fail the other.
  if (day < 0 || day > DayClock::lastDay + 1) {
    why = "calendar day " + std::to_string(day) + " outside 0.." + std::to_string(DayClock::lastDay + 1);
    return false;
  }
  if (mood < 0 || mood > 100) {
    why = "mood " + std::to_string(mood) + " outside 0..100";
    return false;
  }
  return true;
}

bool WriteRecord(const std::string& op, const std::string& path, const nrbf::ClassRecord& record) {
  // The record is fully encoded in memory before storage is touched.
  if (Storage::WriteReplacing(path, nrbf::Writer::Write(record))) return true;
  Log::Write(" " + op + " failed to write " + path + ", the previous file is kept");
  return false;
}

// Reads and decodes a file that exists. An empty file is deleted after `deleting` is logged; an
// unreadable or damaged one is logged with the reason, then handled like an empty one.
template <class Record>
std::optional<Record> ReadRecord(const std::string& op, const std::string& path, const std::string& deleting) {
  auto bytes = Storage::Read(path, SaveSystem::kMaxFileBytes);
  // Stays empty until a conversion succeeds; whichever step fails fills why, and the shared block
  // further down does the logging and deleting. Only an empty file returns early, so it is never
  // reported as damaged.
  std::optional<Record> record;
  std::string why;
  if (!bytes) {
    why = "cannot be read";
  } else if (bytes->empty()) {
    Log::Write(deleting);
    DeleteFile(path);
    return std::nullopt;
  } else if (auto decoded = nrbf::Reader::Read(*bytes); !decoded) {
    why = decoded.error + " at byte " + std::to_string(decoded.offset);
  } else {
    record = Record::FromRecord(*decoded.record, why);
  }
  if (record) {
    // Compiled in only for records that have a calendar day, so level and player records are
    // range-checked and the options record is not. A day of -1 resets the record here, which sends
    // the file down the same path as one that could not be decoded.
    if constexpr (requires { record->calenderDayNum; })
      if (!InRange(record->calenderDayNum, record->emotionLevel, why)) record.reset();
  }
  if (!record) {
    Log::Write(" " + op + " damaged file " + path + ": " + why);
    Log::Write(deleting);
    DeleteFile(path);
  }
  return record;
}

std::string ObjectName(const Ref<SceneObject>& o) { return o.IsSet() ? o->Name() : "null"; }

}  // namespace

// The build index is the file's identity: index 3 gives "/data_3.dat" under the data folder.
// Renumbering scenes would therefore pair a scene with another scene's file.
std::string SaveSystem::LevelFilePath(int buildIndex) {
  return Storage::DataPath() + "/data_" + std::to_string(buildIndex) + ".dat";
}
std::string SaveSystem::PlayerFilePath() { return Storage::DataPath() + playerFileName; }
std::string SaveSystem::OptionsFilePath() { return Storage::DataPath() + optionsFileName; }

void SaveSystem::SaveDataCurrentLevel() {
  if (!World::Exists()) {
    Log::Write(" SaveData skipped: no scene");
    return;
  }
  World& world = World::Current();
  std::string path = LevelFilePath(world.ActiveBuildIndex());
  Log::Write(" SaveData path " + path);
  HudGroupObj* hud = Controller();
  // A record of made-up values would overwrite real progress: without its sources, no file.
  if (!hud || !hud->dayClock || !hud->emotionObj) {
    Log::Write(" SaveData skipped: no controller with a day clock and a mood meter");
    return;
  }
  SaveDataType data;
  data.calenderDayNum = hud->dayClock->calenderDayNum;
  data.emotionLevel = hud->emotionObj->emotionNumber;
  const auto& list = hud->saveObjList;
  Log::Write(" save objs length " + std::to_string(list.size()));
  // One slot per list entry, null entries included. A list of an active object, a null and another
  // active object is stored as true, false, true, so the third keeps position 2 and the restore
  // finds it there.
  data.objIsActiveList.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // The object's own switch: a child under an inactive parent is stored as it is set.
    bool on = list[i].IsSet() && list[i]->ActiveSelf();
    data.objIsActiveList[i] = on;
    Log::Write(" saving active " + ObjectName(list[i]) + " " + std::to_string(i) + "_" + Log::Bool(on));
  }
  data.sceneName = world.ActiveSceneName();
  Log::Write(" scene Name " + data.sceneName);
  if (WriteRecord("SaveData", path, data.ToRecord())) Complete("SaveData");
}

// Call this while the scene being left is still the current one: both the name test and the file
// path are taken from World::Current().
void SaveSystem::SaveDataOnLeaving() {
  if (!World::Exists()) return;
  const std::string& scene = World::Current().ActiveSceneName();
  if (scene == HudGroupObj::sceneNameHouse || scene == HudGroupObj::sceneNameNeighborhood ||
      scene == HudGroupObj::sceneNameNeighborhoodEnding)
    SaveDataCurrentLevel();
}

void SaveSystem::SaveDataPlayer() {
  std::string path = PlayerFilePath();
  Log::Write(" SaveDataPlayer path " + path);
  HudGroupObj* hud = Controller();
  if (!hud || !hud->dayClock || !hud->emotionObj) {
    Log::Write(" SaveDataPlayer skipped: no controller with a day clock and a mood meter");
    return;
  }
  // Day and mood are stored here as well as in the level file. LoadDataPlayer applies its copy on
  // each successful load, the level restore only when restoreDayAndMood was set, so in that case
  // the file loaded last decides.
  SaveDataTypePlayer data;
  data.calenderDayNum = hud->dayClock->calenderDayNum;
  data.emotionLevel = hud->emotionObj->emotionNumber;
  data.playerProgress = hud->playerProgress;
  if (WriteRecord("SaveDataPlayer", path, data.ToRecord())) Complete("SaveDataPlayer");
}

void SaveSystem::SaveDataOptions() {
  std::string path = OptionsFilePath();
  Log::Write(" SaveDataOptions path " + path);
  // The switches are static, so options can be saved without a scene or a controller.
  SaveDataTypeOptions data;
  data.sfxVolumeOn = OptionsMenu::sfxVolumeOn;
  data.musicVolumeOn = OptionsMenu::musicVolumeOn;
  if (WriteRecord("SaveDataOptions", path, data.ToRecord())) Complete("SaveDataOptions");
}

void SaveSystem::LoadDataCurrentLevel() {
  // Taken and cleared before any early return, so a restore that finds no file or a damaged one
  // still uses up the request. Left set, it would make a later return through a door bring back an
  // old day and mood.
  const bool applyDayAndMood = std::exchange(restoreDayAndMood, false);
  if (!World::Exists()) return;
  std::string path = LevelFilePath(World::Current().ActiveBuildIndex());
  bool exists = Storage::Exists(path);
  LogExists(" LoadData path ", path, exists);
  if (!exists) return;
  auto data = ReadRecord<SaveDataType>("LoadData", path, " Deleting...");
  // ReadRecord has already logged and deleted the file, and no live object has been touched.
  if (!data) return;
  HudGroupObj* hud = Controller();
  // Unlike a damaged file, a good one is kept when there is nothing to apply it to.
  if (!hud) {
    Log::Write(" LoadData skipped: no controller");
    return;
  }
  const auto& stored = data->objIsActiveList;
  Log::Write(" data loaded length" + std::to_string(stored.size()));
  // By position, as far as both lists reach.
  const auto& list = hud->saveObjList;
  // With 5 live objects and 3 stored values, objects 0 to 2 are set and 3 and 4 stay as the scene
  // has them. A null entry is skipped without shifting the ones after it.
  for (size_t i = 0; i < list.size() && i < stored.size(); ++i) {
    if (!list[i]) continue;
    list[i]->SetActive(stored[i]);
    Log::Write(" Turning on/off " + list[i]->Name() + " " + std::to_string(i) + "_" + Log::Bool(stored[i]));
  }
  if (applyDayAndMood) {
    if (hud->dayClock) hud->dayClock->calenderDayNum = data->calenderDayNum;
    if (hud->emotionObj) hud->emotionObj->emotionNumber = data->emotionLevel;
  }
  Complete("LoadData");
}

void SaveSystem::LoadDataPlayer() {
  std::string path = PlayerFilePath();
  bool exists = Storage::Exists(path);
  LogExists(" LoadDataPlayer path ", path, exists);
  // A missing file is not a reset: the live day, mood and progress keep their values.
  if (!exists) {
    DeleteDataPlayer();
    return;
  }
  auto data = ReadRecord<SaveDataTypePlayer>("LoadDataPlayer", path, " Deleting...");
  if (!data) return;
  HudGroupObj* hud = Controller();
  if (!hud) {
    Log::Write(" LoadDataPlayer skipped: no controller");
    return;
  }
  // The clock and the meter are tested separately, so the lack of one does not block the other or
  // the progress. Saving is stricter and needs both.
  if (hud->dayClock) hud->dayClock->calenderDayNum = data->calenderDayNum;
  if (hud->emotionObj) hud->emotionObj->emotionNumber = data->emotionLevel;
  hud->playerProgress = data->playerProgress;
  Complete("LoadDataPlayer");
}

void SaveSystem::LoadDataOptions() {
  std::string path = OptionsFilePath();
  bool exists = Storage::Exists(path);
  LogExists(" LoadData path ", path, exists);
  if (!exists) {
    DeleteDataOptions();
    return;
  }
  auto data = ReadRecord<SaveDataTypeOptions>("LoadDataOptions", path, " Deleting Options...");
  if (!data) return;
  // Both switches change only once the complete record has been read; a missing or rejected file
  // leaves them as they were.
  OptionsMenu::sfxVolumeOn = data->sfxVolumeOn;
  OptionsMenu::musicVolumeOn = data->musicVolumeOn;
  Complete("LoadDataOptions");
}

void SaveSystem::DeleteData() {
  // The bound has to reach the highest build index that gets a level file, since a file numbered
  // 10 or more is not touched by this loop.
  for (int i = 0; i <= 9; ++i) {
    std::string path = LevelFilePath(i);
    bool exists = Storage::Exists(path);
    LogExists(" DeleteData path ", path, exists);
    if (exists) {
      Log::Write(" Deleting...");
      DeleteFile(path);
    }
  }
  DeleteDataPlayer();
  // Live values are reset along with the files; otherwise the next save would write the old
  // progress back. Without a controller only the files go.
  if (HudGroupObj* hud = Controller()) {
    hud->playerProgress = 0;
    if (hud->emotionObj) hud->emotionObj->GameReset();
    if (hud->dayClock) hud->dayClock->GameReset();
  }
}

// Removes the file alone; resetting the live values is left to DeleteData.
void SaveSystem::DeleteDataPlayer() {
  std::string path = PlayerFilePath();
  bool exists = Storage::Exists(path);
  LogExists(" DeleteDataPlayer path ", path, exists);
  if (exists) {
    Log::Write(" Deleting...");
    DeleteFile(path);
  }
}

void SaveSystem::DeleteDataOptions() {
  std::string path = OptionsFilePath();
  bool exists = Storage::Exists(path);
  LogExists(" DeleteDataOptions path ", path, exists);
  if (exists) {
    Log::Write(" Deleting...");
    DeleteFile(path);
  }
}

}  // namespace dw
