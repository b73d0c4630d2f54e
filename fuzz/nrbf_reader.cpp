// Feeds arbitrary bytes to the save-file reader. Beyond not crashing, whatever it accepts must
// survive a write and a second read unchanged, and the record classes must take or refuse it
// without tripping over any member.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persistence/SaveDataType.h"
#include "persistence/SaveDataTypeOptions.h"
#include "persistence/SaveDataTypePlayer.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dw;
  auto read = nrbf::Reader::Read({data, size});
  if (!read) {
    if (read.error.empty() || read.offset > size) __builtin_trap();
    return 0;
  }
  std::string why;
  (void)SaveDataType::FromRecord(*read.record, why);
  (void)SaveDataTypePlayer::FromRecord(*read.record, why);
  (void)SaveDataTypeOptions::FromRecord(*read.record, why);
  auto again = nrbf::Reader::Read(nrbf::Writer::Write(*read.record));
  if (!again || !(*again.record == *read.record)) __builtin_trap();
  return 0;
}
