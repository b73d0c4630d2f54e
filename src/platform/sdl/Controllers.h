// Controllers: SDL's game controllers as the game's Gamepad. A controller plugged in (or there at
// start: SDL reports those as plugged in too) is opened and known by its instance id; pulled out,
// it is closed and Gamepad lets go of what it held. Buttons and the left stick go to Gamepad by
// SDL's standard layout, whatever the make. While open, Gamepad's rumble buzzes every controller
// that has a motor; one without does nothing.
#pragma once
#include <SDL.h>

#include <vector>

namespace dw {

class Controllers {
 public:
  Controllers();  // installs the rumble motor
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // One event; false when it is not a controller's.
  bool Feed(const SDL_Event& e);
  size_t Open() const { return open_.size(); }

 private:
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID id);
  void Rumble(float strength, float seconds);
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
  };
  std::vector<Pad> open_;
};

}  // namespace dw
