// Reads a whole file of outside input (scene, template, script, save) with a size cap.
//
// Only regular files are read: a folder, FIFO or device in the file's place is refused before a
// byte is read, so /dev/zero cannot exhaust memory and a FIFO cannot block the game. The file is
// opened without blocking for the same reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The same into storage of the caller's: `place(size)` is called once the file is known to be
// readable, with its size, and returns where its bytes go (so a large file is read straight where
// it is kept, not copied there). `bytes` of the result stays empty.
FileReadResult ReadBoundedFileInto(const std::string& path, size_t maxBytes,
                                   const std::function<uint8_t*(size_t size)>& place);

// The same for text; on failure `error` is "PATH: why".
bool ReadBoundedText(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

}  // namespace dw
