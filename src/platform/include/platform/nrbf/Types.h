// The parts of the MS-NRBF vocabulary our codec speaks: record kinds, member types and primitive
// types, with the numbers the format gives them, plus the in-memory form of one member value.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dw::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Bytes one value of a fixed-width primitive takes; 0 for the kinds we do not carry (Char and
// Decimal are variable-length, Null and String are not values of a primitive member).
constexpr size_t PrimitiveWidth(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// A member's declared type: a primitive, a string, or a single-dimension array of a primitive.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // meaningful for Primitive and PrimitiveArray only

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Null}; }
  static MemberType Array(PrimitiveType p) { return {BinaryType::PrimitiveArray, p}; }
  bool operator==(const MemberType& o) const {
    return binary == o.binary && (binary == BinaryType::String || primitive == o.primitive);
  }
};

// One member's value. Primitives keep their little-endian bytes, so any fixed-width kind round-trips
// without the codec knowing what the bits mean.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, String, PrimitiveArray };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Null;  // element kind of Primitive and PrimitiveArray
  std::vector<uint8_t> bytes;                     // Primitive: one element; PrimitiveArray: all of them
  std::string text;                               // String (UTF-8)

  bool IsNull() const { return kind == Kind::Null; }
  size_t Count() const {
    size_t w = PrimitiveWidth(primitive);
    return w ? bytes.size() / w : 0;
  }
  // Typed views; the caller has checked the member's type (a short value reads as zero).
  int32_t AsInt32() const {
    if (bytes.size() < 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  }
  bool AsBoolean() const { return !bytes.empty() && bytes[0] != 0; }
  std::vector<bool> AsBooleanArray() const {
    std::vector<bool> out(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i] != 0;
    return out;
  }
  bool operator==(const Value&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
  bool operator==(const Member&) const = default;
};

}  // namespace dw::nrbf
