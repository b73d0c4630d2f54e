// AUDIO_CLIP_TYPE: the kinds of sound effect the controller's audio director plays. A kind indexes
// the effect clip table set in the HUD template; 500 (NO_SOUND) is no sound. It lives apart from
// the controller so that parts which only name a sound need not see the controller.
#pragma once
#include <utility>

#include "platform/Enum.h"

namespace dw {

enum class AUDIO_CLIP_TYPE {
  MENU_UNCHECK_BOX = 0,
  MENU_CHECK_BOX = 1,
  MENU_RESET_ASK = 2,
  MENU_RESET_DONE = 3,
  MENU_SELECT = 4,
  IRIS_WAKEUP = 5,
  THOUGHT_APPEAR = 6,
  THOUGHT_DISAPPEAR = 7,
  IRIS_SLEEP = 8,
  FRONT_DOOR_OPEN = 9,
  FRONT_DOOR_CLOSE = 10,
  DOG_BARK = 11,
  DOG_FOOTSTEPS_INDOORS = 12,
  DOG_FOOTSTEPS_OUTDOORS = 13,
  NO_SOUND = 500,
};

template <>
struct EnumNames<AUDIO_CLIP_TYPE> {
  using T = AUDIO_CLIP_TYPE;
  static constexpr std::pair<T, const char*> entries[] = {
      {T::MENU_UNCHECK_BOX, "MENU_UNCHECK_BOX"},
      {T::MENU_CHECK_BOX, "MENU_CHECK_BOX"},
      {T::MENU_RESET_ASK, "MENU_RESET_ASK"},
      {T::MENU_RESET_DONE, "MENU_RESET_DONE"},
      {T::MENU_SELECT, "MENU_SELECT"},
      {T::IRIS_WAKEUP, "IRIS_WAKEUP"},
      {T::THOUGHT_APPEAR, "THOUGHT_APPEAR"},
      {T::THOUGHT_DISAPPEAR, "THOUGHT_DISAPPEAR"},
      {T::IRIS_SLEEP, "IRIS_SLEEP"},
      {T::FRONT_DOOR_OPEN, "FRONT_DOOR_OPEN"},
      {T::FRONT_DOOR_CLOSE, "FRONT_DOOR_CLOSE"},
      {T::DOG_BARK, "DOG_BARK"},
      {T::DOG_FOOTSTEPS_INDOORS, "DOG_FOOTSTEPS_INDOORS"},
      {T::DOG_FOOTSTEPS_OUTDOORS, "DOG_FOOTSTEPS_OUTDOORS"},
      {T::NO_SOUND, "NO_SOUND"},
  };
};

}  // namespace dw
