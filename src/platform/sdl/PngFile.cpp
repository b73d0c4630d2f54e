/*
 * Copies the surface's colours into packed RGB rows, has libpng write them, then settles the
 * outcome in one place. The buffers and the open file belong to WritePng, while the libpng calls
 * that write the picture sit in Encode. An error there jumps back into Encode, which returns
 * false, so WritePng can still clean up.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace dw {

namespace {

struct PngError {
  std::string* message;
};

// libpng requires its error handler not to return. The message is stored before the jump, since
// Encode passes back no more than false.
void OnError(png_structp png, png_const_charp msg) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  if (e && e->message) *e->message = msg ? msg : "PNG error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here, so nothing with a destructor may live in this frame.
bool Encode(png_structp png, png_infop info, FILE* f, png_bytep* rows, int w, int h) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, f);
  png_set_compression_level(png, 1);
  // Stores each row as its difference from the row above, so repeated rows become zeros that even
  // level 1 packs well.
  png_set_filter(png, 0, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(SDL_Surface* s, const std::string& path, std::string& error) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    error = "not an ARGB picture";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot open the file for writing";
    return false;
  }
  PngError handler{&error};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &handler, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> rgb(static_cast<size_t>(s->w) * 3 * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed w * 4, so rows are found by pitch.
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    png_byte* dst = rgb.data() + static_cast<size_t>(y) * s->w * 3;
    for (int x = 0; x < s->w; ++x) {
      // The cast keeps the low 8 bits: 0xFF102030 gives 0x10, 0x20, 0x30, and the alpha is
      // dropped.
      dst[x * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
      dst[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      dst[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
  }
  std::vector<png_bytep> rows(static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) rows[static_cast<size_t>(y)] = rgb.data() + static_cast<size_t>(y) * s->w * 3;
  bool ok = false;
  if (png && info)
    ok = Encode(png, info, f, rows.data(), s->w, s->h);
  else
    error = "out of memory";
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose stands first so that it runs even after a failed encode. It also flushes buffered
  // bytes, so a full disk may show up here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    if (error.empty()) error = "write failed";
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace dw
