/*
 * Opens SDL game controllers as they appear, passes their buttons and left stick to Gamepad, and
 * closes them when they go. Feed sorts the events; open_ holds one entry for each controller that
 * SDL opened and Gamepad accepted, and Rumble plays on those. The constructor gives Gamepad a
 * callback that uses this object, so the destructor withdraws it before closing the controllers.
 */
#include "platform/sdl/Controllers.h"

#include <algorithm>
#include <optional>

#include "platform/Gamepad.h"
#include "platform/Log.h"

namespace dw {
namespace {

std::optional<PadButton> ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::BACK;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPAD_RIGHT;
    default: return std::nullopt;  // the guide button, paddles, touchpads: not the game's
  }
}

}  // namespace

Controllers::Controllers() {
  Gamepad::SetRumbler([this](float strength, float seconds) { Rumble(strength, seconds); });
}

Controllers::~Controllers() {
  Gamepad::SetRumbler(nullptr);
  for (const Pad& p : open_) SDL_GameControllerClose(p.controller);
}

bool Controllers::Feed(const SDL_Event& e) {
  switch (e.type) {
    // SDL puts a device index in `which` here but an instance id in the other controller events,
    // so Added has to open the device to learn the id the rest go by.
    case SDL_CONTROLLERDEVICEADDED: Added(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Removed(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = ButtonOf(e.cbutton.button))
        Gamepad::SetButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Gamepad::SetAxis(e.caxis.which, e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LEFT_X : PadAxis::LEFT_Y,
                         static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    default: return false;
  }
}

void Controllers::Added(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Write("gamepad: cannot open controller " + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL may report one plugged in at start twice (the start-up scan and the event).
  if (std::any_of(open_.begin(), open_.end(), [&](const Pad& p) { return p.id == id; })) {
    // SDL counts opens of the same controller, so this close undoes only the second open and the
    // entry in open_ stays usable.
    SDL_GameControllerClose(c);
    return;
  }
  // A non-empty answer is the reason for a refusal. The controller is then closed and kept out of
  // open_, so its later removal finds no entry and does nothing.
  if (std::string why = Gamepad::Connect(id); !why.empty()) {
    Log::Write("gamepad: " + why);
    SDL_GameControllerClose(c);
    return;
  }
  const char* name = SDL_GameControllerName(c);
  Log::Write(std::string("gamepad connected: ") + (name ? name : "unnamed"));
  open_.push_back({id, c});
}

void Controllers::Removed(SDL_JoystickID id) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const Pad& p) { return p.id == id; });
  if (it == open_.end()) return;
  Gamepad::Disconnect(id);
  SDL_GameControllerClose(it->controller);
  open_.erase(it);
  Log::Write("gamepad disconnected");
}

void Controllers::Rumble(float strength, float seconds) {
  const auto level = static_cast<Uint16>(strength * 65535.0f);
  const auto ms = static_cast<Uint32>(seconds * 1000.0f);
  for (const Pad& p : open_)
    if (SDL_GameControllerHasRumble(p.controller)) SDL_GameControllerRumble(p.controller, level, level, ms);
}

}  // namespace dw
