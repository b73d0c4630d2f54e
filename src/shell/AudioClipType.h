// AUDIO_CLIP_TYPE: the kinds of sound effect the controller's audio director plays. A kind indexes
// the effect clip table set in the HUD template; 500 (NO_SOUND) is no sound. It lives apart from
// the controller so that parts which only name a sound need not see the controller.
#pragma once
#include <utility>

#include "platform/Enum.h"

namespace dw {

DW_ENUM(AUDIO_CLIP_TYPE, int, MENU_UNCHECK_BOX = 0, MENU_CHECK_BOX = 1, MENU_RESET_ASK = 2, MENU_RESET_DONE = 3,
        MENU_SELECT = 4, IRIS_WAKEUP = 5, THOUGHT_APPEAR = 6, THOUGHT_DISAPPEAR = 7, IRIS_SLEEP = 8,
        FRONT_DOOR_OPEN = 9, FRONT_DOOR_CLOSE = 10, DOG_BARK = 11, DOG_FOOTSTEPS_INDOORS = 12,
        DOG_FOOTSTEPS_OUTDOORS = 13, NO_SOUND = 500);

}  // namespace dw
