// DayCard: the card that ends each day. When the night picture has faded, the controller opens it
// over the morning picture: what the dog brought to whom today, the mood at the day's end, what
// tomorrow morning will take off it and a line from the family. It stays until the player taps it
// (anywhere: the card covers the screen), presses Space, Enter or Escape; until then the game
// stands still and nothing of the next day happens, and the controller waits with the morning.
//
// Scene wiring: the card's object is the full-screen layer (a FillImage that takes presses); its
// panel holds a UiFlow `body` of rows, and the panel is sized to the rows each frame, so rows that
// grow with their text keep the card around them.
#pragma once
#include <string>
#include <vector>

#include "dog/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "shell/DayRecord.h"
#include "shell/WeekTexts.h"

namespace dw {

class TextLabel;
class FillImage;
class UiRect;
class UiFlow;

class DayCard : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, CLOSED = 0, SHOWN = 1, DISMISSED = 2);

  // What the card tells of one day.
  struct Summary {
    int day = 0;
    std::vector<ITEM_TYPE> broughtIris, broughtGrant;  // what each was glad of
    int moodFromIris = 0, moodFromGrant = 0;           // what bringing them things moved the mood by
    int mood = 0;                                      // the mood tonight
    int morningChange = 0;                             // what the next morning adds (a fall: below 0)
    int nextDay = 0;
    WeekTexts::Went went = WeekTexts::Went::FINE;
    WeekTexts::FamilyLine line;
  };
  // The day as DayRecord holds it, ending at `mood`, the next morning changing it by
  // `morningChange`.
  static Summary Summarise(int day, int nextDay, int mood, int morningChange);
  static WeekTexts::Went HowItWent(int startMood, int endMood);
  // "+5", "−10", "0" (a true minus sign).
  static std::string Signed(int change);

  // ---- scene wiring ----
  Ref<UiRect> panel;
  Ref<UiFlow> body;
  float panelPadding = 24;  // reference pixels between the panel's edge and the rows
  Ref<TextLabel> titleText;
  std::vector<Ref<FillImage>> irisItems;  // picture slots, in order; those not needed are hidden
  std::vector<Ref<FillImage>> grantItems;
  Ref<SceneObject> irisNothing;  // shown instead of the pictures when nothing was brought
  Ref<SceneObject> grantNothing;
  Ref<TextLabel> irisMoodText;
  Ref<TextLabel> grantMoodText;
  Ref<TextLabel> moodText;
  Ref<FillImage> moodIcon;
  std::vector<std::string> moodPictures;  // by mood range
  Ref<TextLabel> morningDayText;
  Ref<TextLabel> morningChangeText;
  Ref<FillImage> lineFace;
  std::vector<std::string> facePictures;  // Iris, Grant
  Ref<TextLabel> lineText;
  std::vector<std::string> itemPictures;  // by ITEM_TYPE
  Ref<SceneObject> dismissButton;         // the card's own button (the probe names it)
  // Hidden while the card is up: the clock's face, which ran on through the night at bed speed
  // and reads some hour of no day (the card tells the time that matters, the next morning).
  std::vector<Ref<SceneObject>> hideWhileShown;
  Color fallColor{0.75f, 0.2f, 0.15f, 1};
  Color riseColor{0.18f, 0.55f, 0.2f, 1};

  static void Describe(TypeBuilder<DayCard>& t);

  void FrameUpdate() override;
  void LateFrameUpdate() override;

  // Fills the card with the day now ending and shows it.
  void Open();
  void Open(const Summary& s);
  // Put away by the player; the controller goes on to the morning in a later frame, so the key
  // or press that put it away does nothing else.
  void Dismiss();
  // Hidden without going on (a scene load in the middle of a day change).
  void Close();
  // Ready for the next day change.
  void Rearm();

  STATES State() const { return state_; }
  bool Shown() const { return state_ == STATES::SHOWN; }
  // Put away in an earlier frame than `frame`.
  bool DismissedBefore(long frame) const { return state_ == STATES::DISMISSED && dismissedFrame_ < frame; }
  const Summary& Shows() const { return shown_; }

 private:
  void ShowHidden(bool on);
  void FillItems(const std::vector<Ref<FillImage>>& slots, const Ref<SceneObject>& nothing,
                 const std::vector<ITEM_TYPE>& items);
  void Layout();
  STATES state_ = STATES::CLOSED;
  long dismissedFrame_ = 0;
  bool pressSeen_ = false;  // a press began while the card was up
  Summary shown_;
};

}  // namespace dw
