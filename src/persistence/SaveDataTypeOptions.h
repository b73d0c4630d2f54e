// SaveDataTypeOptions: what the options file holds (the two sound switches).
#pragma once
#include <optional>
#include <string>

#include "platform/nrbf/ClassRecord.h"

namespace dw {

class SaveDataTypeOptions {
 public:
  bool sfxVolumeOn = false;
  bool musicVolumeOn = false;

  static constexpr const char* kClassName = "SaveDataTypeOptions";
  nrbf::ClassRecord ToRecord() const;
  static std::optional<SaveDataTypeOptions> FromRecord(const nrbf::ClassRecord& r, std::string& why);
};

}  // namespace dw
