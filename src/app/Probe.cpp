#include "app/Probe.h"

namespace dw {

nlohmann::json GameProbe() {
  using nlohmann::json;
  json j = json::object();
  // Parts not in the game yet report null, so the line always has every key.
  j["hour"] = nullptr;
  j["minute"] = nullptr;
  j["day"] = nullptr;
  j["mood"] = nullptr;
  j["hud"] = nullptr;
  j["dog"] = nullptr;
  j["iris"] = nullptr;
  j["grant"] = nullptr;
  j["music"] = nullptr;
  j["ambient"] = nullptr;
  j["paused"] = nullptr;
  j["help"] = nullptr;
  return j;
}

}  // namespace dw
