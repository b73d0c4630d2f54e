// SdlRenderer: the one drawing backend, on SDL2's 2D renderer. The desktop window draws through
// it, and so do headless snapshots (SDL's software renderer on an off-screen surface: no window,
// no video driver), so both produce the same pixels for the same frame.
//
// Its parts, each in its own file: the pictures (PictureStore) made on worker threads
// (PictureLoading, PictureAhead), the texts (TextPictures), drawing one call at once (SdlPainter), and
// for a window's frames recording the calls (CommandRecorder) and drawing them where the frame
// changed (FrameReplay).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"

struct SDL_Renderer;

namespace dw {
class World;
}

namespace dw {

class SdlRenderer : public Renderer {
 public:
  // Pictures are looked up in artDirs in order (the first folder holding the file wins).
  // An off-screen ARGB surface of w x h pixels drawn by SDL's software renderer: at once, as each
  // call asks, or recorded as a window's frames are and drawn by Flush() only where they changed
  // since the last Flush (snapshots of a running game, most of whose picture stands still).
  enum class Drawing { AT_ONCE, RECORDED };
  static std::unique_ptr<SdlRenderer> Offscreen(int w, int h, std::vector<std::string> artDirs,
                                                Drawing drawing = Drawing::AT_ONCE);
  // Draws through a renderer the caller owns (the window's); it must outlive this object.
  // The window's frames are kept on a back buffer and only what changed is redrawn: drawing
  // calls are recorded, and Flush() puts the frame on the window.
  // SDL's software renderer keeps the window's pixels from frame to frame, so it redraws there;
  // other renderers redraw on a back buffer and copy it (or `keep` asks for one).
  enum class Keep { AUTO, BACK_BUFFER };
  static std::unique_ptr<SdlRenderer> ForRenderer(SDL_Renderer* renderer, std::vector<std::string> artDirs,
                                                  Keep keep = Keep::AUTO);
  // The art folders for a world: its loader's extra scene folders' art/, then assets/art.
  static std::vector<std::string> ArtDirsFor(const World& world);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 OutputSize() const override;
  void Clear(Color c) override;
  void FillRect(const PixelRect& r, Color c) override;
  void DrawPicture(const PictureDraw& d) override;
  void DrawText(const TextDraw& d) override;
  Vec2 MeasureText(const std::string& text, float pixelSize, float maxWidth) override;
  void SetClip(const PixelRect* r) override;
  // A window's renderer opening `scene` lists the pictures its first frames draw beside the disk
  // cache, and the next start of the scene at the same size makes those ahead that its first
  // frame does not draw (see StartPictures).
  void ListStartPictures(const std::string& scene);
  // A window's renderer makes expected pictures on background threads between frames.
  void Expect(const PictureDraw& d) override;

  // Off-screen only: a new surface of w x h (cached textures belong to the old one and go).
  void ResizeOffscreen(int w, int h);
  // Writes what has been drawn so far as a PNG. False (and one log line) when it cannot.
  bool SavePng(const std::string& path);
  // Draws what the frame recorded (a window renderer, a recorded off-screen one); nothing for one
  // that draws at once. Call after the frame's drawing and before presenting or saving it.
  // Waits for the pictures the frame lacks, and for those being made meanwhile for the frames
  // after (hidden under something opaque).
  void Flush();
  // The same, except that nothing waits: a window's frame lacking pictures it shows is not drawn,
  // they are made on worker threads meanwhile, and false says the frame is held (the window still
  // holds the last frame; do not present). Call again, drawing nothing new, until it is true: the
  // frame is then drawn, as a whole redraw would draw it. Pictures it hides go on being made.
  bool TryFlush();
  // Waits, at most `seconds`, until a picture a held frame lacks is made.
  void AwaitPictures(double seconds);
  // Files what the workers have made so far (and lets them go on with what waited for it).
  void FilePictures();
  // Cache upkeep; call once per presented frame.
  void EndFrame();

  struct Stats {
    long rasterised = 0;    // pictures rasterised since creation
    long textRendered = 0;  // text textures made since creation
    size_t cachedPictures = 0;
    long fullRedraws = 0;     // window frames drawn whole
    long partialRedraws = 0;  // window frames drawn only where they changed
    long turnsKept = 0;       // turned pictures left as the last frame drew them, not turned again
  };
  Stats GetStats() const;

 private:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace dw
