/*
 * Writes a log line, starting with label, for the contacts, taps, clicks and switches its object
 * receives, and can set the object's body moving when it starts. The four contact hooks share Line
 * for their text.
 */
#include "platform/diagnostics/ContactLogger.h"

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace dw {

void ContactLogger::Describe(TypeBuilder<ContactLogger>& t) {
  t.Field("label", &ContactLogger::label)
      .Field("startVelocity", &ContactLogger::startVelocity)
      .Op("Clicked", &ContactLogger::Clicked)
      .Op("Switched", &ContactLogger::Switched);
}

void ContactLogger::Started() {
  // A zero startVelocity means the body is left as it is, not that it is stopped.
  if (startVelocity == Vec2{}) return;
  if (auto body = Object().Get<Body>()) body->SetVelocity(startVelocity);
}

void ContactLogger::Line(const char* what, const Contact& c) {
  // With label "A" and a solid object "Wall", a contact reads "A CollisionEntered Wall solid". A
  // contact without an object shows "?" for the name.
  std::string other = c.object.IsSet() ? c.object->Name() : std::string("?");
  Log::Write(label + " " + what + " " + other + (c.isTrigger ? " trigger" : " solid"));
}

void ContactLogger::TriggerEntered(const Contact& c) { Line("TriggerEntered", c); }
void ContactLogger::TriggerExited(const Contact& c) { Line("TriggerExited", c); }
void ContactLogger::CollisionEntered(const Contact& c) { Line("CollisionEntered", c); }
void ContactLogger::CollisionExited(const Contact& c) { Line("CollisionExited", c); }
void ContactLogger::Tapped() { Log::Write(label + " Tapped"); }
void ContactLogger::Clicked(std::string what) { Log::Write(label + " clicked " + what); }
void ContactLogger::Switched(bool on) { Log::Write(label + " switched " + Log::Bool(on)); }

}  // namespace dw
