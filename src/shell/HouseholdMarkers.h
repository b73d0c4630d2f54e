// HouseholdMarkers: while Iris or Grant is out of view, a badge at the edge of the screen on their
// side, an arrow pointing on to them and the picture of what they are thinking of, if anything.
// A press on a badge walks the dog to them.
//
// Each marker object carries a FillImage badge and a Button bound to WalkToIris / WalkToGrant; its
// children "Arrow" and "Thought" are FillImages the markers turn and fill.
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace dw {

class ThoughtBubble;

class HouseholdMarkers : public Behaviour {
 public:
  Ref<SceneObject> irisMarker;
  Ref<SceneObject> grantMarker;

  static constexpr float edgeInset = 84;     // reference pixels from the screen's edge to a badge's middle
  static constexpr float topInset = 230;     // below the clock and mood panels
  static constexpr float bottomInset = 160;  // above the pause button
  static constexpr float arrowReach = 56;    // reference pixels from a badge's middle to its arrow's
  static constexpr float headHeight = 1.4f;  // world units from a character's feet to where the marker points

  static void Describe(TypeBuilder<HouseholdMarkers>& t);
  void LateFrameUpdate() override;
  void WalkToIris();
  void WalkToGrant();

  // The picture a thought bubble shows, or empty when it shows none.
  static std::string ThoughtPicture(const Ref<ThoughtBubble>& bubble);

 private:
  // Shows the marker for someone standing at `feet` (hidden when `present` is false or they are in
  // view).
  void Place(SceneObject& marker, bool present, Vec3 feet, const std::string& thought);
  static void WalkTo(Vec3 feet);
  bool edgeSideways_ = false;  // the last badge placed sits on the left or right edge
};

}  // namespace dw
