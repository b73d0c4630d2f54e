/*
 * Puts the platform services back to their start state by calling the ResetStatics of one after
 * another. A service with class-wide state that is left out of this list would carry it from one
 * test case into the next.
 */
#include "platform/EngineStatics.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Links.h"
#include "platform/PadRoute.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/UiFocus.h"

namespace dw {

void ResetEngineStatics() {
  Time::ResetStatics();
  Input::ResetStatics();
  Random::ResetStatics();
  Screen::ResetStatics();
  Audio::ResetStatics();
  Physics::ResetStatics();
  Layers::ResetStatics();
  Application::ResetStatics();
  Links::ResetStatics();
  Haptics::ResetStatics();
  UiFocus::ResetStatics();
  PadRoute::ResetStatics();
  TextScale::ResetStatics();
}

}  // namespace dw
