// EventPump: the desktop window's events as the game's Input. Mouse and the first touch become
// the primary pointer (SDL's mouse copies of touches are ignored, so a touch presses once),
// Escape and the phone's back key quit, F11 or Alt+Enter toggle full screen, and focus changes
// reach Input. Runs before each frame's update.
#pragma once
#include <SDL.h>

#include "platform/Math.h"

namespace dw {

class EventPump {
 public:
  // Either may be null (tests): positions are then taken as output pixels.
  EventPump(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  // Feeds every pending event to Input; false once the window is closed.
  bool Poll();
  // One event; false when it closes the window.
  bool Feed(const SDL_Event& e);

 private:
  Vec2 Pixels(int x, int y) const;
  Vec2 Normalized(float x, float y) const;
  void ToggleFullscreen() const;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_FingerID finger_ = -1;
};

}  // namespace dw
