#include "persistence/SaveDataType.h"

namespace dw {
using nrbf::MemberType;
using nrbf::PrimitiveType;

nrbf::ClassRecord SaveDataType::ToRecord() const {
  nrbf::ClassRecord r(kClassName);
  r.AddString("sceneName", sceneName)
      .AddInt32("calenderDayNum", calenderDayNum)
      .AddInt32("emotionLevel", emotionLevel)
      .AddBooleanArray("objIsActiveList", objIsActiveList);
  return r;
}

std::optional<SaveDataType> SaveDataType::FromRecord(const nrbf::ClassRecord& r, std::string& why) {
  if (!r.IsClass(kClassName, why)) return std::nullopt;
  auto* scene = r.Find("sceneName", MemberType::String());
  auto* day = r.Find("calenderDayNum", MemberType::Primitive(PrimitiveType::Int32));
  auto* mood = r.Find("emotionLevel", MemberType::Primitive(PrimitiveType::Int32));
  auto* list = r.Find("objIsActiveList", MemberType::Array(PrimitiveType::Boolean));
  if (!scene || !day || !mood || !list) {
    why = "members missing or of the wrong type";
    return std::nullopt;
  }
  // The list is applied by position; without one there is nothing to apply it from.
  if (list->value.IsNull()) {
    why = "objIsActiveList is null";
    return std::nullopt;
  }
  SaveDataType d;
  d.sceneName = scene->value.text;  // a null name reads as empty: nothing reads it back
  d.calenderDayNum = day->value.AsInt32();
  d.emotionLevel = mood->value.AsInt32();
  d.objIsActiveList = list->value.AsBooleanArray();
  return d;
}

}  // namespace dw
