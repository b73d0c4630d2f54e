// The application as the game sees it: a request to quit, honoured by every backend at the end
// of the frame in which it was made, and word that the backend is closing it.
#pragma once

namespace dw {

class Application {
 public:
  static void Quit() { quit_ = true; }
  static bool QuitRequested() { return quit_; }
  // The backend is closing the game without asking it (a browser page being left or reloaded):
  // the game gets kClosingFrames more frames to write what it must keep, then no more.
  static void RequestClose() { closing_ = true; }
  static bool Closing() { return closing_; }
  static constexpr int kClosingFrames = 3;
  static void ResetStatics() { quit_ = closing_ = false; }

 private:
  static inline bool quit_ = false;
  static inline bool closing_ = false;
};

}  // namespace dw
