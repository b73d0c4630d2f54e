/*
 * Converts the two sound switches to a stored record and back. FromRecord looks up the names
 * ToRecord writes, so a renamed member must change in both.
 */
#include "persistence/SaveDataTypeOptions.h"

namespace dw {
using nrbf::MemberType;
using nrbf::PrimitiveType;

nrbf::ClassRecord SaveDataTypeOptions::ToRecord() const {
  nrbf::ClassRecord r(kClassName);
  r.AddBoolean("sfxVolumeOn", sfxVolumeOn).AddBoolean("musicVolumeOn", musicVolumeOn);
  return r;
}

std::optional<SaveDataTypeOptions> SaveDataTypeOptions::FromRecord(const nrbf::ClassRecord& r, std::string& why) {
  if (!r.IsClass(kClassName, why)) return std::nullopt;
  auto boolean = MemberType::Primitive(PrimitiveType::Boolean);
  auto* sfx = r.Find("sfxVolumeOn", boolean);
  auto* music = r.Find("musicVolumeOn", boolean);
  // One absent or mistyped switch rejects the whole record, so a half-read file cannot pass with a
  // default in place of the lost value.
  if (!sfx || !music) {
    why = "members missing or of the wrong type";
    return std::nullopt;
  }
  SaveDataTypeOptions d;
  d.sfxVolumeOn = sfx->value.AsBoolean();
  d.musicVolumeOn = music->value.AsBoolean();
  return d;
}

}  // namespace dw
