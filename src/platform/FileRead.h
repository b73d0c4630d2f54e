// Reads a whole file of outside input (scene, template, script, save) with a size cap.
//
// Only regular files are read: a folder, FIFO or device in the file's place is refused before a
// byte is read, so /dev/zero cannot exhaust memory and a FIFO cannot block the game. The file is
// opened without blocking for the same reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

enum class FileReadStatus {
  Ok,
  Missing,     // nothing at the path
  NotRegular,  // a folder, FIFO, device, ...
  TooLarge,    // above the cap; nothing was read
  Failed,      // could not be opened or read whole (permissions, I/O error, changed while read)
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::vector<uint8_t> bytes;  // the whole file when Ok
  std::string why;             // for messages: "is a folder, not a file", ...
  explicit operator bool() const { return status == FileReadStatus::Ok; }
};

FileReadResult ReadBoundedFile(const std::string& path, size_t maxBytes);

// The same for text; on failure `error` is "PATH: why".
bool ReadBoundedText(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

}  // namespace dw
