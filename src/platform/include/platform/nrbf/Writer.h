// Writer: one ClassRecord as a complete MS-NRBF stream, in the shape every save file has:
// header, one library record, the class record with member names and types, the member values
// (strings inline as string objects, arrays as references), the referenced arrays, message end.
//
// Ids follow the order a reference writer assigns them: the root is 1, the library 2, then each
// string or array member in declaration order.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/ClassRecord.h"

namespace dw::nrbf {

class Writer {
 public:
  // The library our record classes are said to live in.
  static constexpr std::string_view kLibraryName = "dogweek, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Members must be primitives of a fixed width, strings or primitive arrays (a programmer's
  // mistake otherwise); null strings and arrays are written as null objects.
  static std::vector<uint8_t> Write(const ClassRecord& root, std::string_view libraryName = kLibraryName);
};

}  // namespace dw::nrbf
