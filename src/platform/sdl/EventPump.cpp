/*
 * Drains SDL's queue before a frame and turns the events into pointer, key, focus and close calls
 * on the game. Controllers see each event first, and what they claim goes no further. Mouse and
 * touch share one pointer: finger_ holds the id of the touch that owns it, or -1, and while a
 * finger owns it the mouse is ignored. After a close request closingFramesLeft_ counts down, and
 * Poll's result tells the caller whether to run another frame.
 */
#include "platform/sdl/EventPump.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Screen.h"

namespace dw {

bool EventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Feed(e);
  return FrameAllowed();
}

// Each call after a close request spends one closing frame, and Poll already makes that call, so
// it must happen once per frame. With 2 left, two calls return true and later ones false.
bool EventPump::FrameAllowed() {
  if (closingFramesLeft_ < 0) return true;
  if (closingFramesLeft_ == 0) return false;
  --closingFramesLeft_;
  return true;
}

void EventPump::Feed(const SDL_Event& e) {
  if (controllers_.Feed(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      // A second close while the game saves must not grant it more time.
      if (closingFramesLeft_ < 0) {
        Application::RequestClose();
        closingFramesLeft_ = Application::kClosingFrames;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
        Input::PointerDown(Pixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0) {
        // The pointer is moved first so that the release happens where the button came up, even if
        // no motion event reported that place.
        Input::PointerMove(Pixels(e.button.x, e.button.y));
        Input::PointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0) Input::PointerMove(Pixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      // A second finger, or one landing while the mouse holds the pointer, is not taken up. Its
      // later motion and lift then fail the id test, so they cannot drag or release the pointer.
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
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) Input::Escape();
      if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
        // Leaving here keeps the Enter of Alt+Enter from also reaching GameKey, which would press
        // PRESS.
        break;
      }
      if (auto key = GameKey(e.key.keysym)) Keys::Press(*key);
      break;
    }
    case SDL_KEYUP:
      if (auto key = GameKey(e.key.keysym)) Keys::Release(*key);
      // Shift let go before Tab: either Tab is up.
      if (e.key.keysym.sym == SDLK_TAB) {
        Keys::Release(Key::NEXT);
        Keys::Release(Key::PREVIOUS);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
      break;
    default: break;
  }
}

// Letters by their place on the keyboard (WASD on any layout), the rest by their meaning.
std::optional<Key> EventPump::GameKey(const SDL_Keysym& k) {
  switch (k.scancode) {
    case SDL_SCANCODE_W: return Key::WALK_UP;
    case SDL_SCANCODE_A: return Key::WALK_LEFT;
    case SDL_SCANCODE_S: return Key::WALK_DOWN;
    case SDL_SCANCODE_D: return Key::WALK_RIGHT;
    default: break;
  }
  switch (k.sym) {
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::PRESS;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? Key::PREVIOUS : Key::NEXT;
    case SDLK_1:
    case SDLK_KP_1: return Key::TRICK_1;
    case SDLK_2:
    case SDLK_KP_2: return Key::TRICK_2;
    case SDLK_3:
    case SDLK_KP_3: return Key::TRICK_3;
    case SDLK_4:
    case SDLK_KP_4: return Key::TRICK_4;
    case SDLK_5:
    case SDLK_KP_5: return Key::TRICK_5;
    default: return std::nullopt;
  }
}

// Window points to output pixels (high-DPI screens have more pixels than points).
Vec2 EventPump::Pixels(int x, int y) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  if (window_ && renderer_) {
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  }
  // A 1280 point wide window with 2560 pixels of output gives a scale of 2, so x 100 becomes 200.
  // Without a window or renderer both sizes stay 1 and positions pass unchanged; the max avoids
  // dividing by zero.
  float sx = static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL gives touch positions as fractions of the window, so 0.5 on a screen 1920 wide is 960.
Vec2 EventPump::Normalized(float x, float y) const {
  return {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height())};
}

void EventPump::ToggleFullscreen() const {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace dw
