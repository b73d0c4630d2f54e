// Application: asks the running backend to end the program after the current frame.
// Game code calls Quit(); the desktop loop and the headless runner test QuitRequested() after
// each frame and stop as if the window were closed.
#pragma once

namespace dw {

class Application {
 public:
  static void Quit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }
  static void ResetStatics() { quitRequested_ = false; }

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace dw
