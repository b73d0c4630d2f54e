// UiFlow: lays its children out in rows, as words in a line of text: as many to a row as fit across
// the part of its parent that the screen shows, each row centred, the rows one under another. Its
// own UiRect takes the size of the rows, so its anchor and pivot place the block: a row of buttons
// held to the bottom edge grows upwards when it becomes two. Rows are kept as even as the count
// allows (five buttons make rows of three and two, not four and one). Children keep their sizes;
// the flow sets their anchors, pivots and offsets. Laid out again every frame, so a phone turned
// upright mid-game gets its rows at once.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"

namespace dw {

class UiFlow : public Behaviour {
 public:
  Vec2 spacing{16, 16};  // reference pixels between neighbours in a row, and between rows
  float margin = 0;      // reference pixels kept free at the left and right of the parent
  static void Describe(TypeBuilder<UiFlow>& t);
  void Started() override { Arrange(); }
  void LateFrameUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace dw
