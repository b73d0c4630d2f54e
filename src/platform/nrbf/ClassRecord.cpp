/*
 * Builds members whose type and value agree, then appends them in call order. The typed Add
 * functions all end in Add, which returns the record so that calls can be chained.
 */
#include "platform/nrbf/ClassRecord.h"

namespace dw::nrbf {

ClassRecord& ClassRecord::Add(Member m) {
  members_.push_back(std::move(m));
  return *this;
}

// Stored low byte first whatever the machine's byte order: 258 becomes 2, 1, 0, 0. The unsigned
// copy gives negative numbers well-defined shifts.
ClassRecord& ClassRecord::AddInt32(std::string name, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  Value val{Value::Kind::Primitive,
            PrimitiveType::Int32,
            {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
             static_cast<uint8_t>(u >> 24)},
            {}};
  return Add({std::move(name), MemberType::Primitive(PrimitiveType::Int32), std::move(val)});
}

ClassRecord& ClassRecord::AddBoolean(std::string name, bool v) {
  Value val{Value::Kind::Primitive, PrimitiveType::Boolean, {static_cast<uint8_t>(v ? 1 : 0)}, {}};
  return Add({std::move(name), MemberType::Primitive(PrimitiveType::Boolean), std::move(val)});
}

ClassRecord& ClassRecord::AddString(std::string name, std::string v) {
  Value val{Value::Kind::String, PrimitiveType::Null, {}, std::move(v)};
  return Add({std::move(name), MemberType::String(), std::move(val)});
}

// The type stays String while the value is a default Value, just what the reader stores for a
// null.
ClassRecord& ClassRecord::AddNullString(std::string name) {
  return Add({std::move(name), MemberType::String(), Value{}});
}

ClassRecord& ClassRecord::AddBooleanArray(std::string name, const std::vector<bool>& v) {
  Value val{Value::Kind::PrimitiveArray, PrimitiveType::Boolean, {}, {}};
  val.bytes.reserve(v.size());
  for (bool b : v) val.bytes.push_back(b ? 1 : 0);
  return Add({std::move(name), MemberType::Array(PrimitiveType::Boolean), std::move(val)});
}

// The first name match decides, even if its type differs. The pointer goes stale once another Add
// makes the vector grow.
const Member* ClassRecord::Find(std::string_view name, MemberType type) const {
  for (auto& m : members_)
    if (m.name == name) return m.type == type ? &m : nullptr;
  return nullptr;
}

}  // namespace dw::nrbf
