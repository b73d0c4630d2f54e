/*
 * Serialises one class record in a single forward pass: each step appends to an in-memory buffer,
 * so statement order is byte order and nothing is patched afterwards. The member loop writes
 * primitives and strings in place, but for an array it writes a reference and queues the value. A
 * second loop then emits the queued arrays under the ids already promised.
 */
#include "platform/nrbf/Writer.h"

#include "platform/Assert.h"

namespace dw::nrbf {
namespace {

class Out {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void Type(RecordType t) { U8(static_cast<uint8_t>(t)); }
  // Least significant byte first whatever the host's byte order; the unsigned cast makes the
  // shifts plain bit moves, so -1 becomes four 0xFF bytes.
  void I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) U8(static_cast<uint8_t>(u >> s));
  }
  void Raw(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
  // Length-prefixed string: the byte count in 7-bit groups, low group first.
  void Lps(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // A set high bit says another group follows. A length of 300 gives 0xAC, then 0x02; a length
    // of 0 gives the single byte 0x00.
    while (n >= 0x80) {
      U8(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> bytes;
};

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

}  // namespace

std::vector<uint8_t> Writer::Write(const ClassRecord& root, std::string_view libraryName) {
  Out o;
  o.Type(RecordType::SerializedStreamHeader);
  o.I32(kRootId);
  o.I32(-1);  // header id: unused by a single-object graph
  o.I32(1);
  o.I32(0);

  o.Type(RecordType::BinaryLibrary);
  o.I32(kLibraryId);
  o.Lps(libraryName);

  o.Type(RecordType::ClassWithMembersAndTypes);
  o.I32(kRootId);
  o.Lps(root.Name());
  o.I32(static_cast<int32_t>(root.Members().size()));
  for (auto& m : root.Members()) o.Lps(m.name);
  for (auto& m : root.Members()) o.U8(static_cast<uint8_t>(m.type.binary));
  // Strings add no byte here, since their binary type already says everything; an extra one would
  // shift all that follows for a reader.
  for (auto& m : root.Members())
    if (m.type.binary == BinaryType::Primitive || m.type.binary == BinaryType::PrimitiveArray)
      o.U8(static_cast<uint8_t>(m.type.primitive));
  o.I32(kLibraryId);

  struct Deferred {
    int32_t id;
    const Value* value;
  };
  // Holds pointers into root's members, which stay valid because root is not changed during the
  // call.
  std::vector<Deferred> arrays;
  int32_t nextId = kLibraryId + 1;
  for (auto& m : root.Members()) {
    switch (m.type.binary) {
      case BinaryType::Primitive:
        DW_ASSERT(m.value.kind == Value::Kind::Primitive && m.value.bytes.size() == PrimitiveWidth(m.type.primitive),
                  "nrbf::Writer: a primitive member holds a value of another width");
        o.Raw(m.value.bytes);
        break;
      case BinaryType::String:
        // A null takes no id. With members string, null array, array, the string gets 3 and the
        // last array 4.
        if (m.value.IsNull()) {
          o.Type(RecordType::ObjectNull);
          break;
        }
        o.Type(RecordType::BinaryObjectString);
        o.I32(nextId++);
        o.Lps(m.value.text);
        break;
      case BinaryType::PrimitiveArray:
        if (m.value.IsNull()) {
          o.Type(RecordType::ObjectNull);
          break;
        }
        o.Type(RecordType::MemberReference);
        arrays.push_back({nextId, &m.value});
        o.I32(nextId++);
        break;
      default: DW_ASSERT(false, "nrbf::Writer: member type outside primitives, strings and primitive arrays");
    }
  }
  for (auto& a : arrays) {
    o.Type(RecordType::ArraySinglePrimitive);
    o.I32(a.id);
    o.I32(static_cast<int32_t>(a.value->Count()));
    o.U8(static_cast<uint8_t>(a.value->primitive));
    o.Raw(a.value->bytes);
  }
  o.Type(RecordType::MessageEnd);
  // A member of a local is not moved implicitly, so without std::move the whole buffer would be
  // copied.
  return std::move(o.bytes);
}

}  // namespace dw::nrbf
