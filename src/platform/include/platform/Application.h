// The application as the game sees it: a request to quit, honoured by every backend at the end
// of the frame in which it was made, and word that the backend is closing it.
#pragma once

namespace dw {

class Application {
 public:
  static void Quit() { quit_ = true; }
  static bool QuitRequested() { return quit_; }
  // False where quitting has nowhere to go (a page cannot close its own tab): nothing offers it.
  static void SetQuitAllowed(bool allowed) { quitAllowed_ = allowed; }
  static bool QuitAllowed() { return quitAllowed_; }
  // The backend is closing the game without asking it (a browser page being left or reloaded):
  // the game gets kClosingFrames more frames to write what it must keep, then no more.
  static void RequestClose() { closing_ = true; }
  static bool Closing() { return closing_; }
  static constexpr int kClosingFrames = 3;
  // The backend may end the game from now on without a word (a hidden page: phones kill
  // background tabs and tell them nothing); the game writes what it must keep while it is set.
  static void SetHidden(bool hidden) { hidden_ = hidden; }
  static bool Hidden() { return hidden_; }
  static void ResetStatics() { quit_ = closing_ = hidden_ = false; }

 private:
  static inline bool quit_ = false;
  static inline bool closing_ = false;
  static inline bool hidden_ = false;
  static inline bool quitAllowed_ = true;
};

}  // namespace dw
