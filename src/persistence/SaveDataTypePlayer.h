// SaveDataTypePlayer: what the player file holds (calendar day, mood, story progress).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/nrbf/ClassRecord.h"

namespace dw {

class SaveDataTypePlayer {
 public:
  int32_t calenderDayNum = 0;
  int32_t emotionLevel = 0;
  int32_t playerProgress = 0;

  static constexpr const char* kClassName = "SaveDataTypePlayer";
  nrbf::ClassRecord ToRecord() const;
  static std::optional<SaveDataTypePlayer> FromRecord(const nrbf::ClassRecord& r, std::string& why);
};

}  // namespace dw
