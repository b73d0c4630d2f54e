// Feeds arbitrary text to the browser's save-record decoder, as a page's storage may hold anything
// under our keys (another page of the same site, an extension, a hand edit). Beyond not crashing:
// a decoded record is no longer than asked and encodes to a text that decodes to it again, reading
// through the storage gives what the decoder gives, and any bytes survive encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Check.h"
#include "platform/RecordStorage.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t maxBytes = data[0] % 2 ? 1u << 20 : data[0] / 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  auto decoded = dw::RecordStorage::Decode(text, maxBytes);
  if (decoded) {
    Check(decoded->size() <= maxBytes && decoded->size() <= text.size());
    auto again = dw::RecordStorage::Decode(dw::RecordStorage::Encode(*decoded), maxBytes);
    Check(again && *again == *decoded);
  }

  auto store = std::make_shared<dw::MemoryTextStore>();
  store->Values()["k"] = text;
  dw::RecordStorage storage(store);
  // The save reader's way in: the same bytes, and a record over the cap told apart from a damaged one.
  auto read = storage.ReadFile("k", maxBytes);
  Check(static_cast<bool>(read) == decoded.has_value() && (!decoded || read.bytes == *decoded));
  Check((read.status == dw::FileReadStatus::TooLarge) ==
        (!decoded && dw::RecordStorage::Decode(text, static_cast<size_t>(-1)).has_value()));
  Check(storage.Exists("k") == dw::RecordStorage::Decode(text, static_cast<size_t>(-1)).has_value());

  const std::vector<uint8_t> bytes(data + 1, data + size);
  auto back = dw::RecordStorage::Decode(dw::RecordStorage::Encode(bytes), bytes.size());
  Check(back && *back == bytes);
  return 0;
}
