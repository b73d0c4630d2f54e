// RecordStorage: files kept as named text values (the browser's localStorage) instead of on a
// disk. Each file is one value written in one call, so it is whole or absent; the value carries
// the file's length and a checksum, and a value that does not match them (cut short, edited,
// written by something else) is treated as absent, as a torn file would be.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Storage.h"

namespace dw {

// A store of named text values. Set either stores the whole value or leaves the old one (and
// returns false), as localStorage does when it is full.
class TextStore {
 public:
  virtual ~TextStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// A TextStore in memory (tests, and a page where the browser refuses storage).
class MemoryTextStore : public TextStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override { values_.erase(key); }
  std::map<std::string, std::string>& Values() { return values_; }
  bool refuseWrites = false;  // behave like a full store

 private:
  std::map<std::string, std::string> values_;
};

class RecordStorage : public StorageBackend {
 public:
  explicit RecordStorage(std::shared_ptr<TextStore> store) : store_(std::move(store)) {}

  bool Exists(const std::string& path) override { return Load(path, kUnbounded).has_value(); }
  bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) override;
  // A damaged record is Missing, as Exists says: never half-read, never judged by the save reader.
  FileReadResult ReadFile(const std::string& path, size_t maxBytes) override;
  long long Length(const std::string& path) override;
  bool Delete(const std::string& path) override;

  // The text a file is kept as, and back (nullopt for a damaged or foreign value, or one longer
  // than maxBytes once decoded).
  static std::string Encode(const std::vector<uint8_t>& bytes);
  static std::optional<std::vector<uint8_t>> Decode(const std::string& text, size_t maxBytes);

 private:
  static constexpr size_t kUnbounded = static_cast<size_t>(-1);
  std::optional<std::vector<uint8_t>> Load(const std::string& path, size_t maxBytes);
  std::shared_ptr<TextStore> store_;
};

}  // namespace dw
