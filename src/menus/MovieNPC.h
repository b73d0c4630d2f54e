// MovieNPC: marks a figure of a story scene (one of the family, drawn in a panel). It has no
// fields and does nothing; story pictures carry it so they can be told from the live characters.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class MovieNPC : public Behaviour {
 public:
  static void Describe(TypeBuilder<MovieNPC>&) {}
};

}  // namespace dw
