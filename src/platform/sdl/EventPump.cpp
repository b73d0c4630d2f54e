/*
 * Turns SDL events into calls on Input, folding mouse and touch into one pointer. finger_ holds
 * the id of the finger that owns that pointer, or a negative value when none does; while it is
 * set, mouse events and other fingers are ignored. Both sources are converted to output pixels
 * before they reach Input.
 */
#include "platform/sdl/EventPump.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Screen.h"

namespace dw {

bool EventPump::Poll() {
  SDL_Event e;
  bool open = true;
  // The queue is drained even after a quit, so events behind it still reach Input.
  while (SDL_PollEvent(&e))
    if (!Feed(e)) open = false;
  return open;
}

bool EventPump::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
        Input::PointerDown(Pixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0) {
        // Moving first makes the release happen where the button came up, even if no motion event
        // reported that spot.
        Input::PointerMove(Pixels(e.button.x, e.button.y));
        Input::PointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0) Input::PointerMove(Pixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      // A touch cannot take over a pointer the mouse is already holding down, nor can a second
      // finger replace the first.
      if (finger_ < 0 && !Input::PointerHeld()) {
        finger_ = e.tfinger.fingerId;
        Input::PointerDown(Normalized(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == finger_) Input::PointerMove(Normalized(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId == finger_) {
        Input::PointerMove(Normalized(e.tfinger.x, e.tfinger.y));
        Input::PointerUp();
        finger_ = -1;
      }
      break;
    case SDL_KEYDOWN: {
      // Auto-repeat is dropped, or holding F11 would keep flipping the window mode.
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) Input::Escape();
      if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        ToggleFullscreen();
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
      break;
    default: break;
  }
  return true;
}

// Window points to output pixels (high-DPI screens have more pixels than points).
Vec2 EventPump::Pixels(int x, int y) const {
  // Without a window or renderer the sizes stay 1, so coordinates pass through unscaled. With a
  // 1280-point window on 2560 pixels, x = 100 becomes 200.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  if (window_ && renderer_) {
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  }
  float sx = static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL reports finger positions as fractions of the window, so 0.5 on a 1280-pixel screen is 640.
Vec2 EventPump::Normalized(float x, float y) const {
  return {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height())};
}

void EventPump::ToggleFullscreen() const {
  if (!window_) return;
  // The desktop flag includes the plain fullscreen bit, so either fullscreen mode counts as full
  // and goes back to windowed.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace dw
