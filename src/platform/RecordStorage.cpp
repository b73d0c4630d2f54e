/*
 * Keeps byte records as text values in a key-value store. Encode writes a header (magic, decimal
 * length, CRC-32 in hex) followed by padded base64, and Decode returns bytes only when the header,
 * body size and checksum agree. Reads go through Load, so ReadFile and Length report a damaged
 * record just as they report an absent one.
 */
#include "platform/RecordStorage.h"

#include <array>
#include <cstdio>

namespace dw {

namespace {

constexpr const char* kMagic = "dogweek-record-1 ";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Table-driven reflected CRC-32, one lookup per byte; empty input gives 0. The polynomial, start
// value and final XOR are part of the stored format: changing one makes existing records fail
// Decode.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

int Sextet(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

// Reads a decimal or hexadecimal field ending at `end`; false for anything else or an overflow.
bool ReadNumber(const std::string& s, size_t& at, char end, int base, unsigned long long limit,
                unsigned long long& out) {
  out = 0;
  size_t start = at;
  for (; at < s.size() && s[at] != end; ++at) {
    char c = s[at];
    int d = c >= '0' && c <= '9' ? c - '0' : (base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
    if (d < 0) return false;
    // Checked before the step: with no limit below the type's range, the product itself would wrap
    // (a length of 555 followed by 67 zeros wraps to 0 and read as an empty record).
    const auto digit = static_cast<unsigned long long>(d);
    // The first test keeps limit - digit from wrapping. With limit 100 and base 10, an out of 10
    // accepts digit 0 (100 / 10 is 10) but refuses digit 1 (99 / 10 is 9), so 100 passes and 101
    // fails.
    if (digit > limit || out > (limit - digit) / static_cast<unsigned>(base)) return false;
    out = out * static_cast<unsigned>(base) + digit;
  }
  // An empty field fails, and so does one whose separator never came.
  if (at == start || at == s.size()) return false;
  ++at;  // the separator
  return true;
}

}  // namespace

std::optional<std::string> MemoryTextStore::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryTextStore::Set(const std::string& key, const std::string& value) {
  // A refused write leaves the old value in place.
  if (refuseWrites) return false;
  values_[key] = value;
  return true;
}

std::string RecordStorage::Encode(const std::vector<uint8_t>& bytes) {
  char head[48];
  std::snprintf(head, sizeof head, "%zu %08x ", bytes.size(), static_cast<unsigned>(Crc32(bytes)));
  std::string out = std::string(kMagic) + head;
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Missing bytes of the last group count as zero bits: the single byte 0x4D gives sextets 19
    // and 16, written as "TQ==".
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> RecordStorage::Decode(const std::string& text, size_t maxBytes) {
  std::string magic = kMagic;
  if (text.compare(0, magic.size(), magic) != 0) return std::nullopt;
  size_t at = magic.size();
  unsigned long long length = 0, crc = 0;
  if (!ReadNumber(text, at, ' ', 10, maxBytes, length)) return std::nullopt;
  if (!ReadNumber(text, at, ' ', 16, 0xFFFFFFFFull, crc)) return std::nullopt;
  // This also keeps length + 2 below from wrapping when maxBytes is huge.
  if (length > text.size()) return std::nullopt;  // no record decodes to more bytes than its text
  // The body's size follows from the length, so a cut or padded value is caught before decoding.
  if (text.size() - at != (length + 2) / 3 * 4) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(length));
  for (size_t i = at; i < text.size(); i += 4) {
    int s[4];
    // The size check made the body a whole number of four-character groups, so i + k stays in
    // range.
    for (int k = 0; k < 4; ++k) s[k] = text[i + k] == '=' ? 0 : Sextet(text[i + k]);
    if (s[0] < 0 || s[1] < 0 || s[2] < 0 || s[3] < 0) return std::nullopt;
    uint32_t v = static_cast<uint32_t>(s[0] << 18 | s[1] << 12 | s[2] << 6 | s[3]);
    // Stopping at length drops the bytes that padding stands for: for length 4, two groups hold
    // six bytes and the last two are left out.
    for (int k = 0; k < 3 && out.size() < length; ++k) out.push_back(static_cast<uint8_t>(v >> (16 - 8 * k)));
  }
  if (out.size() != length || Crc32(out) != crc) return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> RecordStorage::Load(const std::string& path, size_t maxBytes) {
  auto text = store_->Get(path);
  if (!text) return std::nullopt;
  return Decode(*text, maxBytes);
}

bool RecordStorage::WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  return store_->Set(path, Encode(bytes));
}

FileReadResult RecordStorage::ReadFile(const std::string& path, size_t maxBytes) {
  FileReadResult r;
  // Decoded whole (no record decodes to more bytes than its text), then held to the cap.
  auto bytes = Load(path, kUnbounded);
  if (!bytes) {
    r.status = FileReadStatus::Missing;
    r.why = "not found";
  } else if (bytes->size() > maxBytes) {
    // Passing maxBytes to Load would turn an oversized record into nullopt, and so into Missing.
    r.status = FileReadStatus::TooLarge;
    r.why = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    r.status = FileReadStatus::Ok;
    r.bytes = std::move(*bytes);
  }
  return r;
}

long long RecordStorage::Length(const std::string& path) {
  auto bytes = Load(path, kUnbounded);
  // An empty record gives 0, so -1 is left for one that cannot be read.
  return bytes ? static_cast<long long>(bytes->size()) : -1;
}

bool RecordStorage::Delete(const std::string& path) {
  // Asks for the raw text, not a decoded record, so a damaged record can still be deleted.
  if (!store_->Get(path)) return false;
  store_->Remove(path);
  return true;
}

}  // namespace dw
