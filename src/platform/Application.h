// The application as the game sees it: a request to quit, honoured by every backend at the end
// of the frame in which it was made.
#pragma once

namespace dw {

class Application {
 public:
  static void Quit() { quit_ = true; }
  static bool QuitRequested() { return quit_; }
  static void ResetStatics() { quit_ = false; }

 private:
  static inline bool quit_ = false;
};

}  // namespace dw
