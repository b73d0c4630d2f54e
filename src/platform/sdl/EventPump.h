// EventPump: the desktop window's events as the game's Input. Mouse and the first touch become
// the primary pointer (SDL's mouse copies of touches are ignored, so a touch presses once),
// Escape and the phone's back key reach the game as Escape (it pauses or asks, never quits at
// once), F11 or Alt+Enter toggle full screen, and focus changes reach Input. Closing the window
// does not end the game at once: like a page being left, it asks the game to close and grants it
// Application::kClosingFrames more frames to save in. Game controllers come and go through
// Controllers. Runs before each frame's update.
#pragma once
#include <SDL.h>

#include <optional>

#include "platform/Keys.h"
#include "platform/Math.h"
#include "platform/sdl/Controllers.h"

namespace dw {

class EventPump {
 public:
  // Either may be null (tests): positions are then taken as output pixels.
  EventPump(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  // Feeds every pending event to Input; false once the window was closed and the game's closing
  // frames are spent.
  bool Poll();
  // One event.
  void Feed(const SDL_Event& e);
  // After a frame's events: whether that frame runs (false once the closing frames are spent).
  bool FrameAllowed();

 private:
  static std::optional<Key> GameKey(const SDL_Keysym& k);
  Vec2 Pixels(int x, int y) const;
  Vec2 Normalized(float x, float y) const;
  void ToggleFullscreen() const;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_FingerID finger_ = -1;
  Controllers controllers_;
  int closingFramesLeft_ = -1;  // -1 while the window is open
};

}  // namespace dw
