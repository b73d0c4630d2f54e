#include "platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace dw {
namespace fs = std::filesystem;

void Storage::SetDataPath(std::string path) {
  std::error_code ec;
  // The error code keeps a failure from throwing; CanWriteDataPath reveals it later.
  fs::create_directories(path, ec);
  dataPath_ = std::move(path);
}

std::string Storage::DefaultDataPath() {
  // A relative XDG_DATA_HOME is invalid and ignored, as every other program reading it does: the
  // saves would otherwise move with the folder the game was started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/dogweek";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/dogweek";
  return "dogweek-data";
}

bool Storage::CanWriteDataPath() {
  if (backend_) return true;
  if (dataPath_.empty()) return false;
  std::string tmpl = dataPath_ + "/.write-test-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(buf.data());
  return true;
}

bool Storage::Exists(const std::string& path) {
  if (backend_) return backend_->Exists(path);
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    // One call may take only part of the data: if 1000 of 4096 bytes go out, the next pass sends
    // the remaining 3096.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent part, so its folder is the current one.
  if (folder.empty()) folder = fs::current_path();
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}
}  // namespace

bool Storage::WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (beforeChange) beforeChange(path);
  if (backend_) return backend_->WriteReplacing(path, bytes);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

std::optional<std::vector<uint8_t>> Storage::Read(const std::string& path, size_t maxBytes) {
  FileReadResult r = ReadFile(path, maxBytes);
  if (!r) return std::nullopt;
  return std::move(r.bytes);
}

FileReadResult Storage::ReadFile(const std::string& path, size_t maxBytes) {
  if (backend_) return backend_->ReadFile(path, maxBytes);
  return ReadBoundedFile(path, maxBytes);
}

long long Storage::Length(const std::string& path) {
  if (backend_) return backend_->Length(path);
  struct stat st {};
  // Folders and other non-regular files also give -1.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool Storage::Delete(const std::string& path) {
  if (beforeChange) beforeChange(path);
  if (backend_) return backend_->Delete(path);
  return ::unlink(path.c_str()) == 0;
}

}  // namespace dw
