/*
 * Judges a save file in two steps: its name gives the record class it must hold, then the record
 * is converted as that class and its day and mood are checked against their ranges. A refusal
 * leaves its reason in why.
 */
#include "persistence/SaveRecordCheck.h"

#include <filesystem>

#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "time/DayClock.h"

namespace dw {

std::string SaveClassForFile(const std::string& fileName) {
  std::string name = std::filesystem::path(fileName).filename().string();
  if (name == "data_player.dat") return SaveDataTypePlayer::kClassName;
  if (name == "data_options.dat") return SaveDataTypeOptions::kClassName;
  // "data_3.dat" has 10 characters and its first non-digit from position 5 is at 6, which is 10 -
  // 4, so it passes. "data_.dat" would satisfy that test too (5 is 9 - 4); the size check refuses
  // it.
  if (name.starts_with("data_") && name.ends_with(".dat") && name.size() > 9 &&
      name.find_first_not_of("0123456789", 5) == name.size() - 4)
    return SaveDataType::kClassName;
  return "";
}

bool DayAndMoodInRange(int32_t day, int32_t mood, std::string& why) {
  // The day after lastDay is still accepted. InRange in SaveSystem.cpp holds the same limits, so
  // change both together.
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

bool AcceptedByTheGame(const nrbf::ClassRecord& r, const std::string& expectedClass, std::string& why) {
  const std::string& cls = expectedClass.empty() ? r.Name() : expectedClass;
  if (cls == SaveDataType::kClassName) {
    auto d = SaveDataType::FromRecord(r, why);
    // A failed conversion stops at d, which keeps the reason FromRecord gave.
    return d && DayAndMoodInRange(d->calenderDayNum, d->emotionLevel, why);
  }
  if (cls == SaveDataTypePlayer::kClassName) {
    auto d = SaveDataTypePlayer::FromRecord(r, why);
    return d && DayAndMoodInRange(d->calenderDayNum, d->emotionLevel, why);
  }
  if (cls == SaveDataTypeOptions::kClassName) return SaveDataTypeOptions::FromRecord(r, why).has_value();
  why = "class " + r.Name() + " is none of the game's save records";
  return false;
}

}  // namespace dw
