/*
 * Converts the player's three numbers to a stored record and back, under names that ToRecord and
 * FromRecord must share.
 */
#include "persistence/SaveDataTypePlayer.h"

namespace dw {
using nrbf::MemberType;
using nrbf::PrimitiveType;

nrbf::ClassRecord SaveDataTypePlayer::ToRecord() const {
  nrbf::ClassRecord r(kClassName);
  r.AddInt32("calenderDayNum", calenderDayNum)
      .AddInt32("emotionLevel", emotionLevel)
      .AddInt32("playerProgress", playerProgress);
  return r;
}

std::optional<SaveDataTypePlayer> SaveDataTypePlayer::FromRecord(const nrbf::ClassRecord& r, std::string& why) {
  if (!r.IsClass(kClassName, why)) return std::nullopt;
  auto int32 = MemberType::Primitive(PrimitiveType::Int32);
  auto* day = r.Find("calenderDayNum", int32);
  auto* mood = r.Find("emotionLevel", int32);
  auto* progress = r.Find("playerProgress", int32);
  if (!day || !mood || !progress) {
    why = "members missing or of the wrong type";
    return std::nullopt;
  }
  // Only presence and type are checked up to here: a day of -5 converts without complaint, and the
  // range checks in SaveSystem and SaveRecordCheck refuse it afterwards. Neither of them limits
  // playerProgress.
  SaveDataTypePlayer d;
  d.calenderDayNum = day->value.AsInt32();
  d.emotionLevel = mood->value.AsInt32();
  d.playerProgress = progress->value.AsInt32();
  return d;
}

}  // namespace dw
