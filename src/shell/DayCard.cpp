/*
 * Runs the card shown between one day and the next: it gathers the day's figures, writes them into
 * the card's labels and pictures, and waits for the player to put it away. Open() reads the HUD's
 * clock and mood, Summarise adds what DayRecord kept, and Open(Summary) fills the card and shows
 * it. While state_ is SHOWN, FrameUpdate holds the time scale at zero and watches for a press, and
 * LateFrameUpdate keeps the panel fitted to its rows. Dismiss ends that with a sound, Close does
 * so silently from whatever state, and Rearm only resets the state.
 */
#include "shell/DayCard.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/Ui.h"
#include "platform/UiFlow.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

void DayCard::Describe(TypeBuilder<DayCard>& t) {
  t.Field("panel", &DayCard::panel)
      .Field("body", &DayCard::body)
      .Field("panelPadding", &DayCard::panelPadding, FieldRange{0, 1000})
      .Field("titleText", &DayCard::titleText)
      .Field("irisItems", &DayCard::irisItems)
      .Field("grantItems", &DayCard::grantItems)
      .Field("irisNothing", &DayCard::irisNothing)
      .Field("grantNothing", &DayCard::grantNothing)
      .Field("irisMoodText", &DayCard::irisMoodText)
      .Field("grantMoodText", &DayCard::grantMoodText)
      .Field("moodText", &DayCard::moodText)
      .Field("moodIcon", &DayCard::moodIcon)
      .Field("moodPictures", &DayCard::moodPictures)
      .Field("morningDayText", &DayCard::morningDayText)
      .Field("morningChangeText", &DayCard::morningChangeText)
      .Field("lineFace", &DayCard::lineFace)
      .Field("facePictures", &DayCard::facePictures)
      .Field("lineText", &DayCard::lineText)
      .Field("itemPictures", &DayCard::itemPictures)
      .Field("dismissButton", &DayCard::dismissButton)
      .Field("hideWhileShown", &DayCard::hideWhileShown)
      .Field("fallColor", &DayCard::fallColor)
      .Field("riseColor", &DayCard::riseColor)
      .Op("Dismiss", &DayCard::Dismiss);
}

// ---- what the card says -----------------------------------------------------------------------

WeekTexts::Went DayCard::HowItWent(int startMood, int endMood) {
  // The order of the tests matters, as a large rise would also pass the second one. Were
  // goodDayRise 10, a day from 50 to 60 would be GOOD, 50 to 59 FINE, and 50 to 50 HARD: a mood
  // that merely held counts as hard.
  const int rise = endMood - startMood;
  if (rise >= WeekTexts::goodDayRise) return WeekTexts::Went::GOOD;
  if (rise > 0) return WeekTexts::Went::FINE;
  return WeekTexts::Went::HARD;
}

DayCard::Summary DayCard::Summarise(int day, int nextDay, int mood, int morningChange) {
  using W = DayRecord::WHO;
  Summary s;
  s.day = day;
  s.nextDay = nextDay;
  s.mood = mood;
  s.morningChange = morningChange;
  s.broughtIris = DayRecord::WelcomedBy(W::IRIS);
  s.broughtGrant = DayRecord::WelcomedBy(W::GRANT);
  s.moodFromIris = DayRecord::MoodFrom(W::IRIS);
  s.moodFromGrant = DayRecord::MoodFrom(W::GRANT);
  // A record of another day (none kept, or one from before a load) says nothing of how this went.
  const int start = DayRecord::Day() == day ? DayRecord::StartMood() : mood;
  // With the fallback start the rise is 0, as for a day that ended at the mood it began with. The
  // line below is picked by this result, so it has to come after.
  s.went = HowItWent(start, mood);
  s.line = WeekTexts::Family(day, s.went);
  return s;
}

// 5 gives "+5" and 0 gives a bare "0". For -3 the number is turned positive first, so that
// to_string adds no hyphen of its own after the typographic minus.
std::string DayCard::Signed(int change) {
  if (change > 0) return "+" + std::to_string(change);
  if (change < 0) return "\u2212" + std::to_string(-static_cast<long>(change));
  return "0";
}

// ---- showing it ---------------------------------------------------------------------------------

void DayCard::Open() {
  // Without a HUD, or without its clock or mood object, the card still opens, on zeros. The clock
  // is read as it stands, so this has to run before it moves on to the next day.
  HudGroupObj* hud = HudGroupObj::staticThis ? HudGroupObj::staticThis.Get() : nullptr;
  const int day = hud && hud->dayClock ? hud->dayClock->calenderDayNum : 0;
  const int next = hud && hud->dayClock ? hud->dayClock->NextDayIndex() : day;
  const int change = hud && hud->dayClock ? hud->dayClock->NextMorningChange() : 0;
  const int mood = hud && hud->emotionObj ? hud->emotionObj->emotionNumber : 0;
  Open(Summarise(day, next, mood, change));
}

void DayCard::Open(const Summary& s) {
  shown_ = s;
  state_ = STATES::SHOWN;
  // A tap that closed the card earlier leaves this true; kept, it would let the release of an
  // older press close the new card at once.
  pressSeen_ = false;
  if (titleText) titleText->text = WeekTexts::CardTitle(s.day);
  FillItems(irisItems, irisNothing, s.broughtIris);
  FillItems(grantItems, grantNothing, s.broughtGrant);
  // Blank only if nothing was brought and the mood did not move: no items with a change of -2
  // still shows the loss, and items with a change of 0 show "0".
  auto total = [](const Ref<TextLabel>& label, const std::vector<ITEM_TYPE>& items, int change) {
    if (label) label->text = items.empty() && change == 0 ? std::string() : Signed(change);
  };
  total(irisMoodText, s.broughtIris, s.moodFromIris);
  total(grantMoodText, s.broughtGrant, s.moodFromGrant);
  if (moodText) moodText->text = std::to_string(s.mood);
  if (moodIcon) {
    // Stays at the first picture when there is no mood object to ask.
    size_t range = 0;
    if (HudGroupObj::staticThis && HudGroupObj::staticThis->emotionObj)
      range = static_cast<size_t>(HudGroupObj::staticThis->emotionObj->CurrentRange());
    if (range < moodPictures.size()) moodIcon->sprite = moodPictures[range];
  }
  if (morningDayText) morningDayText->text = WeekTexts::Morning(s.nextDay);
  if (morningChangeText) {
    morningChangeText->text = s.morningChange == 0 ? WeekTexts::NoChange() : Signed(s.morningChange);
    morningChangeText->color = s.morningChange < 0 ? fallColor : riseColor;
  }
  const auto speaker = static_cast<size_t>(s.line.speaker);
  // A speaker beyond the pictures leaves the face as it was.
  if (lineFace && speaker < facePictures.size()) lineFace->sprite = facePictures[speaker];
  if (lineText) lineText->text = WeekTexts::Quoted(s.line.text);
  Object().SetActive(true);
  ShowHidden(false);
  // Last, since the texts and slots set above decide how tall the rows are.
  Layout();
}

// No earlier state is remembered: passing true activates every listed object, even one that was
// inactive before the card opened.
void DayCard::ShowHidden(bool on) {
  for (auto& o : hideWhileShown)
    if (o) o->SetActive(on);
}

void DayCard::FillItems(const std::vector<Ref<FillImage>>& slots, const Ref<SceneObject>& nothing,
                        const std::vector<ITEM_TYPE>& items) {
  // Counts filled slots, not items, so an item with no picture leaves no gap: with three slots and
  // a second item lacking one, the first and third items take slots 0 and 1, and slot 2 is
  // switched off.
  size_t used = 0;
  for (ITEM_TYPE k : items) {
    const auto kind = static_cast<size_t>(k);
    if (used >= slots.size()) break;  // more than the row holds: the first ones
    if (kind >= itemPictures.size() || !slots[used]) continue;
    slots[used]->sprite = itemPictures[kind];
    slots[used]->Object().SetActive(true);
    ++used;
  }
  // Clears what a previous opening left in the rest of the row.
  for (size_t i = used; i < slots.size(); ++i)
    if (slots[i]) slots[i]->Object().SetActive(false);
  // Goes by what is seen: items that all lack pictures also bring up this object.
  if (nothing) nothing->SetActive(used == 0);
}

void DayCard::FrameUpdate() {
  if (state_ != STATES::SHOWN) return;
  // Held every frame, as the help panel holds it: nothing of the next morning moves under the card.
  Time::SetScale(0);
  if (Keys::Pressed(Key::PRESS)) {
    Dismiss();
    return;
  }
  // The card covers the screen, so a tap anywhere is a tap on it; only a press that began while
  // it was up counts, not the end of one held from before.
  if (Input::PointerPressed()) pressSeen_ = true;
  // Tested after the press is noted, so a quick tap that begins and ends within one frame still
  // counts.
  if (Input::PointerReleased() && pressSeen_) Dismiss();
}

// Fits the panel again in case the rows changed during the frame; a card dismissed in FrameUpdate
// is skipped.
void DayCard::LateFrameUpdate() {
  if (state_ == STATES::SHOWN) Layout();
}

void DayCard::Layout() {
  if (!body || !panel) return;
  body->Arrange();
  // Read after Arrange, which sets the rows' size. Rows 300 high with a padding of 20 make a panel
  // of 340; the width is left alone.
  if (auto rows = body->Object().Get<UiRect>()) panel->size.y = rows->size.y + 2 * panelPadding;
}

void DayCard::Dismiss() {
  // Both the Op and FrameUpdate can ask for this; a second call stops here, so the sound plays
  // once and dismissedFrame_ keeps the first frame.
  if (state_ != STATES::SHOWN) return;
  state_ = STATES::DISMISSED;
  dismissedFrame_ = Time::Frame();
  Object().SetActive(false);
  ShowHidden(true);
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySound(HudGroupObj::AUDIO_CLIP_TYPE::MENU_SELECT, 1);
}

void DayCard::Close() {
  // After Dismiss the hidden objects are already back, and something may have switched them since,
  // so they are touched only if the card is still up.
  if (state_ == STATES::SHOWN) ShowHidden(true);
  state_ = STATES::CLOSED;
  Object().SetActive(false);
}

// Changes neither the card's visibility nor the hidden objects, so it suits a card already
// dismissed; one still on screen needs Close.
void DayCard::Rearm() { state_ = STATES::CLOSED; }

}  // namespace dw
