// Reader: an MS-NRBF stream whose root object is one class record with primitive, string and
// primitive-array members, as any conforming writer may lay it out: any library name, any ids,
// arrays and strings before or after the members that refer to them, inline or by reference,
// library records between other records, nulls single or in runs, arrays as single-primitive or
// as one-dimensional binary-array records.
//
// Save files are outside input, so the reader is written to be fed anything: one flat pass with no
// recursion, every count and length checked against the bytes that remain before anything is
// allocated, names treated as inert text. Whatever it cannot prove well-formed it rejects with a
// reason: unknown or unsupported record kinds, bad 7-bit lengths, invalid UTF-8, duplicate ids or
// member names, references to missing or unfitting objects, a missing root, truncation and bytes
// after the message end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/ClassRecord.h"

namespace dw::nrbf {

struct ReadResult {
  std::optional<ClassRecord> record;
  std::string error;  // why the stream was rejected (empty on success)
  size_t offset = 0;  // where in the stream the reader gave up
  explicit operator bool() const { return record.has_value(); }
};

class Reader {
 public:
  // More members than any record of ours will ever have; keeps a hostile count from costing memory.
  static constexpr size_t kMaxMembers = 1024;

  static ReadResult Read(std::span<const uint8_t> bytes);
};

}  // namespace dw::nrbf
