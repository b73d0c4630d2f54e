// SaveDataType: what a level file holds. A plain record; the two conversions are the serializer's
// view of it (member names and types exactly as stored, including the spelling calenderDayNum).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/ClassRecord.h"

namespace dw {

class SaveDataType {
 public:
  std::string sceneName;
  int32_t calenderDayNum = 0;
  int32_t emotionLevel = 0;
  std::vector<bool> objIsActiveList;

  static constexpr const char* kClassName = "SaveDataType";
  nrbf::ClassRecord ToRecord() const;
  // nullopt (and why) unless the record is this class with every member of the right type.
  static std::optional<SaveDataType> FromRecord(const nrbf::ClassRecord& r, std::string& why);
};

}  // namespace dw
