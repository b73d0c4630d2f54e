/*
 * Arranges an object's active, unstretched children in centred rows and sizes its own rectangle to
 * enclose them. Arrange turns the width on offer into reference pixels, picks how many items go in
 * a row, totals each row's size and only then places the items, since centring needs the widest
 * row.
 */
#include "platform/UiFlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Screen.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"

namespace dw {

void UiFlow::Describe(TypeBuilder<UiFlow>& t) {
  t.Field("spacing", &UiFlow::spacing, FieldRange{0, 10000}).Field("margin", &UiFlow::margin, FieldRange{0, 10000});
}

void UiFlow::Arrange() {
  auto own = Object().Get<UiRect>();
  Canvas* canvas = UiLayout::CanvasOf(Object());
  if (!own || !canvas) return;
  std::vector<Ref<UiRect>> items;
  for (auto& child : Object().Children())
    if (auto r = child->Get<UiRect>(); r && child->ActiveSelf() && !r->stretch) items.push_back(r);
  if (items.empty()) return;

  // The width the parent offers on the screen, in reference pixels.
  PixelRect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  for (const SceneObject* p = Object().Parent(); p; p = p->Parent())
    if (p->Get<UiRect>()) {
      if (auto r = UiLayout::RectOf(*p)) parent = *r;
      break;
    }
  const float scale = UiLayout::ScaleOf(*canvas);
  const float room = UiLayout::SafeFrame(parent).w / (scale > 0 ? scale : 1) - 2 * margin;

  // As many to a row as fit (at least one), then the rows evened out.
  size_t fit = 0;
  // The first item is taken even when too wide, so fit is at least 1 and the divisions below hold.
  // With room 350, widths 100 and spacing 20, three items use 340 and a fourth would need 460, so
  // fit is 3.
  for (float used = 0; fit < items.size(); ++fit) {
    used += items[fit]->size.x + (fit > 0 ? spacing.x : 0);
    if (used > room && fit > 0) break;
  }
  const size_t rows = (items.size() + fit - 1) / fit;
  // Four items with fit 3 need 2 rows, and perRow becomes 2: two and two, not three and one.
  const size_t perRow = (items.size() + rows - 1) / rows;

  std::vector<float> rowWidth(rows, 0), rowHeight(rows, 0);
  for (size_t i = 0; i < items.size(); ++i) {
    size_t row = i / perRow;
    rowWidth[row] += items[i]->size.x + (i % perRow > 0 ? spacing.x : 0);
    rowHeight[row] = std::max(rowHeight[row], items[i]->size.y);
  }
  const float width = *std::max_element(rowWidth.begin(), rowWidth.end());
  float y = 0;
  for (size_t row = 0, i = 0; row < rows; ++row) {
    // Centres a shorter row: one 220 wide in a width of 340 starts at 60.
    float x = (width - rowWidth[row]) * 0.5f;
    for (size_t k = 0; k < perRow && i < items.size(); ++k, ++i) {
      UiRect& r = *items[i];
      r.anchor = {0, 0};
      r.pivot = {0, 0};
      r.offset = {x, y + (rowHeight[row] - r.size.y) * 0.5f};
      x += r.size.x + spacing.x;
    }
    y += rowHeight[row] + (row + 1 < rows ? spacing.y : 0);
  }
  own->size = {width, y};
}

}  // namespace dw
