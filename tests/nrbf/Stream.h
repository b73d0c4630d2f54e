// Hand-assembles MS-NRBF bytes for reader tests: each call appends one field.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace dw::test {

// Chainable byte builder whose appenders all push onto the shared bytes vector and return the same
// object, so the order of calls is the layout of the stream. The record helpers put a record type
// byte in front of fields written by the low-level calls. Nothing checks ids, lengths or order, so
// a test can build broken streams as easily as valid ones.
struct Stream {
  std::vector<uint8_t> bytes;
  Stream& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Stream& U8s(std::initializer_list<uint8_t> vs) {
    bytes.insert(bytes.end(), vs);
    return *this;
  }
  Stream& I32(int32_t v) {
    // Low byte first, so 61 becomes 3D 00 00 00; shifting an unsigned copy keeps negative values
    // well defined.
    auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(u >> s));
    return *this;
  }
  // Length-prefixed string with the length in minimal 7-bit form.
  Stream& Lps(const std::string& s) {
    Len(static_cast<uint32_t>(s.size()));
    return Raw(s);
  }
  Stream& Len(uint32_t n) {
    // Low seven bits first, with the high bit marking that more follow: 300 gives AC 02.
    while (n >= 0x80) {
      bytes.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(n));
    return *this;
  }
  Stream& Raw(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Stream& Append(const Stream& o) {
    bytes.insert(bytes.end(), o.bytes.begin(), o.bytes.end());
    return *this;
  }

  // Common records.
  Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Stream& Library(int32_t id, const std::string& name = "lib") { return U8(12).I32(id).Lps(name); }
  Stream& String(int32_t id, const std::string& s) { return U8(6).I32(id).Lps(s); }
  Stream& Ref(int32_t id) { return U8(9).I32(id); }
  Stream& BoolArray(int32_t id, std::initializer_list<uint8_t> items) {
    U8(15).I32(id).I32(static_cast<int32_t>(items.size())).U8(1);
    return U8s(items);
  }
  Stream& End() { return U8(11); }
};

}  // namespace dw::test
