// savedump FILE...: prints the record in each save file, member by member, or why the game
// refuses it: a stream it cannot decode (the reason and the byte offset), or a record it would
// not apply (wrong class for the file's name, mistyped members, a day or mood out of range).
// Exit status 1 when any file is refused or cannot be read.
#include <cstdio>
#include <cstring>
#include <string>

#include "persistence/SaveRecordCheck.h"
#include "persistence/SaveSystem.h"
#include "platform/FileRead.h"
#include "platform/nrbf/Reader.h"

namespace {
using namespace dw::nrbf;

// A type not listed here still gets a row in the dump, with "?" where its name would stand.
const char* PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    default: return "?";
  }
}

// One element, little-endian, as a person reads it.
std::string Element(PrimitiveType t, const uint8_t* p) {
  // The bytes are assembled by shifting, so the result is the same whatever the host's byte order.
  // The caller must supply PrimitiveWidth(t) readable bytes at p.
  uint64_t u = 0;
  size_t w = PrimitiveWidth(t);
  for (size_t i = 0; i < w; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  // Moves the value's sign bit up to bit 63, then shifts back arithmetically so the sign fills the
  // top. The SByte 0xFE goes up by 56 bits and comes back as -2; without this it would print as
  // 254.
  auto sext = [&](int bits) { return static_cast<long long>(u << (64 - bits)) >> (64 - bits); };
  switch (t) {
    case PrimitiveType::Boolean: return u ? "True" : "False";
    case PrimitiveType::SByte: return std::to_string(sext(8));
    case PrimitiveType::Int16: return std::to_string(sext(16));
    case PrimitiveType::Int32: return std::to_string(sext(32));
    // These three fill all 64 bits and need no extension. TimeSpan and DateTime appear as their
    // raw stored integer, not as a readable time.
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return std::to_string(static_cast<long long>(u));
    case PrimitiveType::Single: {
      float f;
      // Narrowing to 32 bits first leaves exactly the four bytes of the float, so the copy does
      // not depend on where the host keeps the low half of u.
      auto v = static_cast<uint32_t>(u);
      std::memcpy(&f, &v, 4);
      return std::to_string(f);
    }
    case PrimitiveType::Double: {
      double d;
      std::memcpy(&d, &u, 8);
      return std::to_string(d);
    }
    default: return std::to_string(u);
  }
}

void Print(const ClassRecord& r) {
  std::printf("class %s, %zu members\n", r.Name().c_str(), r.Members().size());
  for (auto& m : r.Members()) {
    const Value& v = m.value;
    std::string type, text;
    switch (m.type.binary) {
      case BinaryType::String:
        type = "String";
        text = v.IsNull() ? "null" : "\"" + v.text + "\"";
        break;
      case BinaryType::PrimitiveArray:
        // A present array shows its length, as in Int32[3]; a null one shows empty brackets and
        // the text null, which keeps it distinct from an array of length 0.
        type = std::string(PrimitiveName(m.type.primitive)) + "[" + (v.IsNull() ? "" : std::to_string(v.Count())) + "]";
        if (v.IsNull()) text = "null";
        for (size_t i = 0; i < v.Count(); ++i)
          text += (i ? " " : "") + Element(v.primitive, v.bytes.data() + i * PrimitiveWidth(v.primitive));
        break;
      default: type = PrimitiveName(m.type.primitive); text = Element(v.primitive, v.bytes.data());
    }
    std::printf("  %-18s %-12s %s\n", m.name.c_str(), type.c_str(), text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: savedump FILE...\n");
    return 2;
  }
  // A bad file sets this and the loop goes on, so one refusal does not hide the files after it.
  // Nothing sets it back to 0.
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::printf("%s: ", argv[i]);
    auto file = dw::ReadBoundedFile(argv[i], dw::SaveSystem::kMaxFileBytes);
    // Kept apart from other read failures because the outcome for the player differs: an oversized
    // file is deleted, an unreadable one is kept.
    if (file.status == dw::FileReadStatus::TooLarge) {
      std::printf("refused: larger than any save file (the game deletes it)\n");
      status = 1;
      continue;
    }
    if (!file) {
      std::printf("cannot be read: %s (the game keeps it)\n", file.why.c_str());
      status = 1;
      continue;
    }
    // Handled before decoding, and status is left alone: an empty file is not counted as refused.
    if (file.bytes.empty()) {
      std::printf("empty (the game deletes it when it loads it)\n");
      continue;
    }
    auto read = Reader::Read(file.bytes);
    if (!read) {
      std::printf("refused: %s at byte %zu of %zu\n", read.error.c_str(), read.offset, file.bytes.size());
      status = 1;
      continue;
    }
    std::string why;
    // The expected class comes from the path given, so a copy saved under another name can get a
    // different verdict.
    if (!dw::AcceptedByTheGame(*read.record, dw::SaveClassForFile(argv[i]), why)) {
      std::printf("refused: %s (the game deletes it)\n", why.c_str());
      // The record did decode, so its members are still printed to show what the reason refers to.
      Print(*read.record);
      status = 1;
      continue;
    }
    Print(*read.record);
  }
  return status;
}
