/*
 * Opens a path once and makes its checks on the open descriptor, so the file examined is the file
 * read. ReadBoundedFileInto does the work; ReadBoundedFile lends it a vector to fill, and
 * ReadBoundedText turns that result into a string or a message.
 */
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dw {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

FileReadResult Fail(FileReadStatus status, std::string why) {
  FileReadResult r;
  r.status = status;
  r.why = std::move(why);
  return r;
}

}  // namespace

FileReadResult ReadBoundedFile(const std::string& path, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  // The vector grows only after the size has passed the cap, so a refused file costs no
  // allocation.
  FileReadResult r = ReadBoundedFileInto(path, maxBytes, [&](size_t size) {
    bytes.resize(size);
    return bytes.data();
  });
  // Bytes are handed over only on Ok; a partial read is dropped with the local vector.
  if (r) r.bytes = std::move(bytes);
  return r;
}

FileReadResult ReadBoundedFileInto(const std::string& path, size_t maxBytes,
                                   const std::function<uint8_t*(size_t size)>& place) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) return Fail(FileReadStatus::Missing, "not found");
    return Fail(FileReadStatus::Failed, std::string("cannot be opened: ") + std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    return Fail(FileReadStatus::Failed, std::string("cannot be examined: ") + std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(FileReadStatus::NotRegular, KindOf(st.st_mode));
  }
  // The cap itself is allowed: with maxBytes 100, a 100-byte file is read and a 101-byte one
  // refused.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Fail(FileReadStatus::TooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
  }
  FileReadResult r;
  const size_t size = static_cast<size_t>(st.st_size);
  uint8_t* into = place(size);
  size_t got = 0;
  int err = 0;
  // One read may return fewer bytes than asked, so this goes on until size is reached. An
  // interrupted call is retried; an early end of file returns 0 and leaves got short, which is
  // reported below as a change.
  while (got < size) {
    ssize_t n = ::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // A file that grew since fstat is not read past the cap either: one more byte tells (and a
  // file that reports no size but fails to read, like some in /proc, fails here).
  bool grew = false;
  if (err == 0 && got == size) {
    uint8_t extra = 0;
    ssize_t n;
    do n = ::read(fd, &extra, 1);
    while (n < 0 && errno == EINTR);
    if (n < 0) err = errno;
    grew = n > 0;
  }
  ::close(fd);
  // Tested before the length, because a read error can leave got short as well and has the more
  // exact message.
  if (err != 0) return Fail(FileReadStatus::Failed, std::string("cannot be read: ") + std::strerror(err));
  if (got != size || grew) return Fail(FileReadStatus::Failed, "changed while it was read");
  r.status = FileReadStatus::Ok;
  return r;
}

bool ReadBoundedText(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  FileReadResult r = ReadBoundedFile(path, maxBytes);
  if (!r) {
    error = path + ": " + r.why;
    return false;
  }
  out.assign(r.bytes.begin(), r.bytes.end());
  return true;
}

}  // namespace dw
