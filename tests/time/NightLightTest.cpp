// Lamps and windows light with the evening and go out with the morning, following the clock
// rather than the scene they were loaded in.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/World.h"
#include "time/DayClock.h"
#include "time/NightLight.h"

namespace dw::test {
namespace {

class NightLightTest : public WorldTest {};

TEST_F(NightLightTest, LitOnlyInItsHoursIncludingOnesThatWrapPastMidnight) {
  LoadJson(R"({ "objects": [
    { "name": "Evening", "components": [ { "type": "Sprite", "sprite": "time/glow-lamp.svg" }, { "type": "NightLight" } ] },
    { "name": "Overnight", "components": [ { "type": "Sprite", "sprite": "time/glow-lamp.svg" },
                                            { "type": "NightLight", "fromHour": 20, "toHour": 6 } ] } ] })");
  auto evening = world->Find("Evening")->Get<Sprite>();
  auto overnight = world->Find("Overnight")->Get<Sprite>();
  struct Row {
    int hour;
    bool evening, overnight;
  };
  const Row rows[] = {{6, false, false}, {12, false, false}, {19, false, false}, {20, true, true},
                      {23, true, true},  {0, false, true},   {5, false, true}};
  for (auto& r : rows) {
    SCOPED_TRACE(r.hour);
    DayClock::hourCount = r.hour;
    Step();
    EXPECT_EQ(evening->IsEnabled(), r.evening);
    EXPECT_EQ(overnight->IsEnabled(), r.overnight);
  }
}

}  // namespace
}  // namespace dw::test
