// InputQueue: input events that arrive between frames (a browser's pointer events), handed to
// Input at the start of the frame in order. A press and its release never land in one frame, so
// a quick tap is seen held for a frame like any other; what does not fit waits for the next frame.
#pragma once
#include <deque>

#include "platform/Input.h"

namespace dw {

class InputQueue {
 public:
  enum class Kind { DOWN, MOVE, UP, ESCAPE, FOCUS_LOST, FOCUS_GAINED, KEY_DOWN, KEY_UP };
  struct Event {
    Kind kind;
    Vec2 at{};
    Key key = Key::PRESS;  // KEY_DOWN, KEY_UP
  };
  static constexpr size_t kMaxQueued = 256;  // a stalled page drops the oldest moves, not memory

  void PushKey(bool down, Key key) { Push(down ? Kind::KEY_DOWN : Kind::KEY_UP, {}, key); }
  void Push(Kind kind, Vec2 at = {}, Key key = Key::PRESS) {
    if (events_.size() >= kMaxQueued) {
      for (auto it = events_.begin(); it != events_.end(); ++it)
        if (it->kind == Kind::MOVE) {
          events_.erase(it);
          break;
        }
      if (events_.size() >= kMaxQueued) return;
    }
    events_.push_back({kind, at, key});
  }

  // Call after Input::BeginFrame.
  void Feed() {
    bool pressed = false, released = false;
    while (!events_.empty()) {
      const Event& e = events_.front();
      if (e.kind == Kind::DOWN && (pressed || released)) return;
      if (e.kind == Kind::UP && (pressed || released)) return;
      switch (e.kind) {
        case Kind::DOWN:
          pressed = !Input::PointerHeld();
          Input::PointerDown(e.at);
          break;
        case Kind::MOVE: Input::PointerMove(e.at); break;
        case Kind::UP:
          released = Input::PointerHeld();
          Input::PointerMove(e.at);
          Input::PointerUp();
          break;
        case Kind::ESCAPE: Input::Escape(); break;
        case Kind::FOCUS_LOST: Input::SetFocus(false); break;
        case Kind::FOCUS_GAINED: Input::SetFocus(true); break;
        case Kind::KEY_DOWN: Keys::Press(e.key); break;
        case Kind::KEY_UP: Keys::Release(e.key); break;
      }
      events_.pop_front();
    }
  }
  size_t Pending() const { return events_.size(); }

 private:
  std::deque<Event> events_;
};

}  // namespace dw
