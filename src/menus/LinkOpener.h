// LinkOpener: a button's way to open a web link in the device's browser. The link is the
// button's argument; the platform opens https:// links only.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class LinkOpener : public Behaviour {
 public:
  static void Describe(TypeBuilder<LinkOpener>& t);
  void OpenLink(std::string link);
};

}  // namespace dw
