// Skipping a command that shows through loses part of the picture; drawing a hidden one only costs
// time. Each row is a small frame and the rectangle being redrawn.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/Occlusion.h"

namespace dw::test {
namespace {

TEST(Occlusion, DrawsWhatShowsInTheRectangleInOrder) {
  const DamageRect screen{0, 0, 100, 100}, none{};
  const Layer backdrop{screen, screen}, glass{{10, 10, 30, 30}, none};
  const Layer room{{0, 0, 60, 60}, {0, 0, 60, 60}}, rug{{20, 20, 10, 10}, none};
  struct Row {
    const char* name;
    std::vector<Layer> layers;
    DamageRect within;
    std::vector<size_t> drawn;
  };
  const std::vector<Row> rows = {
      {"nothing opaque hides nothing", {glass, rug}, screen, {0, 1}},
      {"an opaque layer hides what lies wholly under it", {rug, room}, screen, {1}},
      {"a layer under the edge of an opaque one shows", {{{50, 50, 20, 20}, none}, room}, screen, {0, 1}},
      {"what lies above an opaque layer shows", {room, rug}, screen, {0, 1}},
      {"a full-screen cover hides everything before it", {glass, room, rug, backdrop}, screen, {3}},
      {"only the part inside the rectangle must be hidden", {{{50, 50, 20, 20}, none}, room}, {0, 0, 55, 55}, {1}},
      {"a layer outside the rectangle is not drawn", {rug, glass}, {80, 80, 10, 10}, {}},
      {"two opaque layers side by side do not add up",
       {{{50, 0, 20, 20}, none}, room, {{60, 0, 40, 40}, {60, 0, 40, 40}}},
       screen,
       {0, 1, 2}},
      {"an empty layer list", {}, screen, {}},
  };
  for (auto& row : rows) EXPECT_EQ(VisibleLayers(row.layers, row.within), row.drawn) << row.name;
}

}  // namespace
}  // namespace dw::test
