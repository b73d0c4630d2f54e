// The persistent data folder and the few file operations the save system needs.
// Paths are built by the game as DataPath() + "/data_1.dat"; the folder itself is chosen by the
// backend ($XDG_DATA_HOME/dogweek, else ~/.local/share/dogweek, or --data-dir).
//
// WriteReplacing never leaves a torn file: it writes a temporary file in the same folder, flushes and
// syncs it, renames it over the target and syncs the folder. On failure the old file is untouched
// and false is returned. A backend without files (the browser) installs its own StorageBackend
// that keeps the same rule: a write is whole or absent.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileRead.h"

namespace dw {

class StorageBackend {
 public:
  virtual ~StorageBackend() = default;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
  // A file at most maxBytes long, or the reason it was not read (Missing, TooLarge, ...).
  virtual FileReadResult ReadFile(const std::string& path, size_t maxBytes) = 0;
  virtual long long Length(const std::string& path) = 0;
  virtual bool Delete(const std::string& path) = 0;
};

class Storage {
 public:
  // Replaces where files go (nullptr: the file system again).
  static void SetBackend(std::unique_ptr<StorageBackend> backend) { backend_ = std::move(backend); }

  static const std::string& DataPath() { return dataPath_; }
  static void SetDataPath(std::string path);  // creates the folder when missing
  static std::string DefaultDataPath();
  // Whether a file can be created in the data folder now (tried with a scratch file; a backend
  // reports its own refusals as it writes).
  static bool CanWriteDataPath();

  // True for anything at the path, so that a folder or device in a save file's place is
  // reported as unreadable rather than taken for a missing file.
  static bool Exists(const std::string& path);
  static bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes);
  // Reads at most maxBytes; a longer file is refused (nullopt) so a hostile file cannot make us
  // allocate without bound.
  static std::optional<std::vector<uint8_t>> Read(const std::string& path, size_t maxBytes = 1 << 20);
  // The same with the reason a file was not read: only one read whole can be judged damaged.
  static FileReadResult ReadFile(const std::string& path, size_t maxBytes = 1 << 20);
  static long long Length(const std::string& path);  // -1 when missing
  static bool Delete(const std::string& path);

  // Fault injection for tests: when set, called before each change to a file (a write or a
  // delete) with its path, so a test can stop the process at any step of a sequence of changes.
  static inline std::function<void(const std::string& path)> beforeChange;

 private:
  static inline std::string dataPath_;
  static inline std::unique_ptr<StorageBackend> backend_;
};

}  // namespace dw
