/*
 * Turns a list of picture sizes into text and back, and reads and writes that text as a file.
 * Reading is strict: a heading, a screen size, then one picture a line, and the first line that
 * does not fit refuses the whole list. Format checks nothing, so its values must already keep to
 * Parse's limits to be read again.
 */
#include "platform/sdl/StartPictures.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/FileRead.h"
#include "platform/Log.h"

namespace dw {

namespace {

constexpr std::string_view kFirstLine = "dogweek start pictures 1";

// A picture is named as the art folders' files are: a relative path of plain parts, an SVG (only
// those are made ahead).
bool PlainPictureName(std::string_view name) {
  // No ".." anywhere, as the picture store takes none.
  if (name.empty() || name.size() > 200 || name.front() == '/' || !name.ends_with(".svg") ||
      name.find("..") != std::string_view::npos)
    return false;
  if (!std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '/';
      }))
    return false;
  // Takes the parts between slashes, the last one ending at the name's end. In "a//b.svg" the
  // second part is empty, which refuses the name.
  for (size_t from = 0; from <= name.size();) {
    size_t to = std::min(name.find('/', from), name.size());
    std::string_view part = name.substr(from, to - from);
    if (part.empty() || part == "." || part == "..") return false;
    from = to + 1;
  }
  return true;
}

// A side in plain decimal digits, 1..kMaxSide.
bool Side(std::string_view text, int& out) {
  // Four digits at most keep v within 9999, so it cannot overflow before the limit is tested:
  // "8193" is read whole, then refused. Refusing a leading zero also refuses 0.
  if (text.empty() || text.size() > 4 || text.front() == '0') return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > StartPictures::kMaxSide) return false;
  out = v;
  return true;
}

// Splits "A B C" at single spaces into exactly `n` words.
bool Words(std::string_view line, size_t n, std::vector<std::string_view>& out) {
  out.clear();
  for (size_t from = 0; out.size() < n;) {
    // The last word takes the rest of the line, so a word too many shows as a space inside it. Two
    // spaces together give an empty word. Both are refused at the end.
    size_t to = out.size() + 1 == n ? line.size() : line.find(' ', from);
    if (to == std::string_view::npos) return false;
    out.push_back(line.substr(from, to - from));
    from = to + 1;
  }
  return out.back().find(' ') == std::string_view::npos &&
         std::none_of(out.begin(), out.end(), [](std::string_view w) { return w.empty(); });
}

}  // namespace

std::optional<StartPictures> StartPictures::Parse(std::string_view text, std::string& why) {
  if (text.size() > kMaxBytes) {
    why = "longer than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  StartPictures list;
  std::vector<std::string_view> words;
  size_t number = 0;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      // `number` still counts only the lines before this one, hence the + 1. A file cut short
      // within a line is refused here.
      why = "line " + std::to_string(number + 1) + ": not ended";
      return std::nullopt;
    }
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    ++number;
    auto bad = [&](const char* what) {
      why = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (number == 1) {
      if (line != kFirstLine) return bad("not a start pictures list");
      continue;
    }
    if (number == 2) {
      if (!Words(line, 2, words) || words[0] != "screen") return bad("not 'screen WxH'");
      size_t x = words[1].find('x');
      if (x == std::string_view::npos || !Side(words[1].substr(0, x), list.screenW) ||
          !Side(words[1].substr(x + 1), list.screenH))
        return bad("not a screen size");
      continue;
    }
    if (list.pictures.size() == kMaxPictures) return bad("too many pictures");
    PictureSize p;
    if (!Words(line, 3, words) || !Side(words[0], p.w) || !Side(words[1], p.h)) return bad("not 'W H PICTURE'");
    if (!PlainPictureName(words[2])) return bad("not a picture's name");
    p.picture = std::string(words[2]);
    list.pictures.push_back(std::move(p));
  }
  // Empty text leaves `number` at 0, a heading alone at 1. A screen size with no pictures after it
  // is accepted.
  if (number < 2) {
    why = "no screen size";
    return std::nullopt;
  }
  return list;
}

std::string StartPictures::Format() const {
  std::string out(kFirstLine);
  out += "\nscreen " + std::to_string(screenW) + "x" + std::to_string(screenH) + "\n";
  for (const PictureSize& p : pictures) out += std::to_string(p.w) + " " + std::to_string(p.h) + " " + p.picture + "\n";
  return out;
}

// Scene "house" at 1280 x 720 gives "start-house-1280x720". The scene goes in unaltered, so it
// should be one PlainSceneName accepts.
std::string StartPicturesPath(const std::string& cacheDir, const std::string& scene, int w, int h) {
  return cacheDir + "/start-" + scene + "-" + std::to_string(w) + "x" + std::to_string(h);
}

bool PlainSceneName(std::string_view scene) {
  return !scene.empty() && scene.size() <= 64 && std::all_of(scene.begin(), scene.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<StartPictures> ReadStartPictures(const std::string& path, std::string& text) {
  text.clear();
  FileReadResult file = ReadBoundedFile(path, StartPictures::kMaxBytes);
  if (file.status == FileReadStatus::Missing) return std::nullopt;
  // A failed read keeps its own reason; Parse replaces it when the bytes were read but refused.
  std::string why = file.why;
  std::optional<StartPictures> list;
  if (file) {
    text.assign(file.bytes.begin(), file.bytes.end());
    list = StartPictures::Parse(text, why);
  }
  if (!list) Log::Write("Pictures: start list '" + path + "' refused: " + why);
  return list;
}

void WriteStartPictures(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // In the list's own folder, so the rename need not cross file systems; the process id keeps two
  // running games off the same temporary.
  const std::string temporary = path + ".new-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // A folder that could not be made or a file that did not open shows here too, since the stream
    // stays failed.
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::remove(temporary.c_str());
}

}  // namespace dw
