// ContactLogger: a diagnostic part for test scenes and content authors. It writes one log line for
// every contact, tap and click its object takes part in, so a headless run shows what physics and
// UI delivered:
//   "<label> TriggerEntered <other object> trigger"   (or "solid" for a non-trigger collider)
//   "<label> Tapped"
//   "<label> clicked <argument>"  (operation Clicked, for a button)
//   "<label> switched True"       (operation Switched, for a toggle)
// It can also start its object's Body moving.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"

namespace dw {

class ContactLogger : public Behaviour {
 public:
  std::string label = "contacts";
  Vec2 startVelocity{};  // given to the Body on this object when the part starts

  static void Describe(TypeBuilder<ContactLogger>& t);

  void Clicked(std::string what);
  void Switched(bool on);

  void Started() override;
  void TriggerEntered(const Contact& c) override;
  void TriggerExited(const Contact& c) override;
  void CollisionEntered(const Contact& c) override;
  void CollisionExited(const Contact& c) override;
  void Tapped() override;

 private:
  void Line(const char* what, const Contact& c);
};

}  // namespace dw
