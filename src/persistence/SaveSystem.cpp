#include "persistence/SaveSystem.h"

#include <optional>
#include <utility>
#include <vector>

#include "menus/OptionsMenu.h"
#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "persistence/SaveRecordCheck.h"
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

bool WriteRecord(const std::string& op, const std::string& path, const nrbf::ClassRecord& record) {
  // The record is fully encoded in memory before storage is touched.
  if (Storage::WriteReplacing(path, nrbf::Writer::Write(record))) return true;
  Log::Write(" " + op + " failed to write " + path + ", the previous file is kept");
  return false;
}

// Reads and decodes a file that exists. An empty file is deleted after `deleting` is logged; a
// damaged one is logged with the reason, then handled like an empty one. One that could not be
// read (permissions, an I/O error, a folder in its place) may hold good progress: it is
// reported and kept, and nothing of it applied.
template <class Record>
std::optional<Record> ReadRecord(const std::string& op, const std::string& path, const std::string& deleting) {
  FileReadResult read = Storage::ReadFile(path, SaveSystem::kMaxFileBytes);
  if (!read && read.status != FileReadStatus::TooLarge) {
    Log::Write(" " + op + " cannot read " + path + ": " + read.why + "; the file is kept");
    return std::nullopt;
  }
  std::optional<Record> record;
  std::string why;
  if (!read) {
    why = "larger than any save file";  // judged by its size alone: none of ours comes near
  } else if (read.bytes.empty()) {
    Log::Write(deleting);
    DeleteFile(path);
    return std::nullopt;
  } else if (auto decoded = nrbf::Reader::Read(read.bytes); !decoded) {
    why = decoded.error + " at byte " + std::to_string(decoded.offset);
  } else {
    record = Record::FromRecord(*decoded.record, why);
  }
  if (record) {
    if constexpr (requires { record->calenderDayNum; })
      if (!DayAndMoodInRange(record->calenderDayNum, record->emotionLevel, why)) record.reset();
  }
  if (!record) {
    Log::Write(" " + op + " damaged file " + path + ": " + why);
    Log::Write(deleting);
    DeleteFile(path);
  }
  return record;
}

std::string ObjectName(const Ref<SceneObject>& o) { return o.IsSet() ? o->Name() : "null"; }

// The level files first and the player file last: even a wipe that could not be marked, cut
// short, leaves the week's player file rather than a new game that finds last week's level files.
void DeleteProgressFiles() {
  for (int i = 0; i <= 9; ++i) {
    std::string path = SaveSystem::LevelFilePath(i);
    bool exists = Storage::Exists(path);
    LogExists(" DeleteData path ", path, exists);
    if (exists) {
      Log::Write(" Deleting...");
      DeleteFile(path);
    }
  }
  SaveSystem::DeleteDataPlayer();
}

// A wipe cut short (the game killed, the power gone) left its mark: finished before anything of
// the half-wiped progress is read, so the game starts clean rather than from a mixture.
void FinishInterruptedWipe() {
  const std::string mark = SaveSystem::WipeMarkPath();
  if (!Storage::Exists(mark)) return;
  Log::Write(" DeleteData finishing a wipe cut short, marked by " + mark);
  DeleteProgressFiles();
  DeleteFile(mark);
}

}  // namespace

std::string SaveSystem::LevelFilePath(int buildIndex) {
  return Storage::DataPath() + "/data_" + std::to_string(buildIndex) + ".dat";
}
std::string SaveSystem::PlayerFilePath() { return Storage::DataPath() + playerFileName; }
std::string SaveSystem::OptionsFilePath() { return Storage::DataPath() + optionsFileName; }
std::string SaveSystem::WipeMarkPath() { return Storage::DataPath() + wipeMarkFileName; }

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
  data.objIsActiveList.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // The object's own switch: a child under an inactive parent is stored as it is set.
    bool on = list[i].IsSet() && list[i]->ActiveSelf();
    data.objIsActiveList[i] = on;
    Log::Write(" saving active " + ObjectName(list[i]) + " " + std::to_string(i) + "_" + Log::Bool(on));
  }
  data.sceneName = world.ActiveSceneName();
  Log::Write(" scene Name " + data.sceneName);
  if (!WriteRecord("SaveData", path, data.ToRecord())) return;
  Complete("SaveData");
  // The main menu reads the day and mood from the player file: it must hold what was just saved.
  SaveDataPlayer();
}

bool SaveSystem::HasLevelFile(const std::string& scene) {
  return scene == HudGroupObj::sceneNameHouse || scene == HudGroupObj::sceneNameNeighborhood ||
         scene == HudGroupObj::sceneNameNeighborhoodEnding;
}

void SaveSystem::SaveDataOnLeaving() {
  if (World::Exists() && HasLevelFile(World::Current().ActiveSceneName())) SaveDataCurrentLevel();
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
  if (!World::Exists()) return;
  const bool applyDayAndMood =
      HasLevelFile(World::Current().ActiveSceneName()) && std::exchange(restoreDayAndMood, false);
  FinishInterruptedWipe();
  std::string path = LevelFilePath(World::Current().ActiveBuildIndex());
  bool exists = Storage::Exists(path);
  LogExists(" LoadData path ", path, exists);
  if (!exists) return;
  auto data = ReadRecord<SaveDataType>("LoadData", path, " Deleting...");
  if (!data) return;
  HudGroupObj* hud = Controller();
  if (!hud) {
    Log::Write(" LoadData skipped: no controller");
    return;
  }
  const auto& stored = data->objIsActiveList;
  Log::Write(" data loaded length" + std::to_string(stored.size()));
  // By position, as far as both lists reach.
  const auto& list = hud->saveObjList;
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
  FinishInterruptedWipe();
  std::string path = PlayerFilePath();
  bool exists = Storage::Exists(path);
  LogExists(" LoadDataPlayer path ", path, exists);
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
  // The mark goes down whole before the first file goes: from then on the next start finishes the
  // wipe, so a kill at any step leaves either the progress as it was or none of it.
  const std::string mark = WipeMarkPath();
  const bool marked = Storage::WriteReplacing(mark, {'w', 'i', 'p', 'e'});
  if (!marked) Log::Write(" DeleteData could not write " + mark + "; wiping without a mark");
  DeleteProgressFiles();
  if (marked) DeleteFile(mark);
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
