// StartPictures: the pictures a desktop start's first frames drew, kept beside the picture cache so
// that the next start makes them on the workers before the frame that draws them (the house's
// help panel appears a frame after the loading cover: its pictures are read meanwhile).
//
// The list is a text file the game writes itself, but it lies in the user's folder: anything
// found there is read as hostile. A list that is not wholly well-formed is refused with one line
// naming its place and is written again; a picture listed that the start does not draw costs
// only the work of making it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/PictureAhead.h"

namespace dw {

struct StartPictures {
  int screenW = 0, screenH = 0;  // the window's pixel size when the list was made
  std::vector<PictureSize> pictures;

  static constexpr size_t kMaxBytes = 64 << 10;
  static constexpr size_t kMaxPictures = 512;
  static constexpr int kMaxSide = 8192;
  // The first frames whose pictures are listed.
  static constexpr long kFrames = 2;

  // The list in `text`, or nothing with `why` ("line N: ...").
  static std::optional<StartPictures> Parse(std::string_view text, std::string& why);
  std::string Format() const;
};

// Where the list of a scene's start at a window size lives in a picture cache folder.
std::string StartPicturesPath(const std::string& cacheDir, const std::string& scene, int w, int h);
// A scene name that can be part of a file name: letters, digits, '-' and '_'.
bool PlainSceneName(std::string_view scene);
// The list kept at `path`: nothing when there is none, or (with one log line naming the place)
// when what is there is not a whole list. `text` is what was there.
std::optional<StartPictures> ReadStartPictures(const std::string& path, std::string& text);
// Writes the list whole or not at all (a temporary file renamed into place); failures only cost
// the next start time.
void WriteStartPictures(const std::string& path, const std::string& text);

}  // namespace dw
