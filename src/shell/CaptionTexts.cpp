/*
 * Turns a sound clip's file name into the caption shown for it. Find tries three constant tables
 * in turn: whole names, then item names cut out of the grab- and drop- clips, then beginnings
 * shared by a family of clips. The tables hold functions that fetch a text, not the text itself,
 * so a caption is looked up anew at each call. For and Knows both rest on Find and read its empty
 * result as "no entry": For puts a general caption in its place, Knows answers false.
 */
#include "shell/CaptionTexts.h"

#include <array>

#include "platform/Strings.h"

namespace dw::CaptionTexts {
namespace {

// A clip name (or the start of one) and the caption's text in the language shown.
struct Said {
  // What this must hold depends on the table: the full name with its extension in kClips, only a
  // beginning in kFamilies, and in kItems the bare middle, with neither the grab-/drop- part nor
  // ".ogg". It is a view that owns nothing, so entries are built from string literals, which last
  // for the whole run.
  std::string_view clip;
  const std::string& (*text)();
};

// Whole names.
constexpr std::array kClips{
    Said{"menu-select.ogg", []() -> const std::string& { return Strings::Text("caption.click"); }},
    Said{"menu-check.ogg", []() -> const std::string& { return Strings::Text("caption.switchOn"); }},
    Said{"menu-uncheck.ogg", []() -> const std::string& { return Strings::Text("caption.switchOff"); }},
    Said{"menu-reset-ask.ogg", []() -> const std::string& { return Strings::Text("caption.warning"); }},
    Said{"menu-reset-done.ogg", []() -> const std::string& { return Strings::Text("caption.cleared"); }},
    Said{"wake-up.ogg", []() -> const std::string& { return Strings::Text("caption.yawn"); }},
    Said{"sleep.ogg", []() -> const std::string& { return Strings::Text("caption.sleepyTune"); }},
    Said{"thought-appear.ogg", []() -> const std::string& { return Strings::Text("caption.thoughtUp"); }},
    Said{"thought-disappear.ogg", []() -> const std::string& { return Strings::Text("caption.thoughtGone"); }},
    Said{"door-open.ogg", []() -> const std::string& { return Strings::Text("caption.doorOpens"); }},
    Said{"door-close.ogg", []() -> const std::string& { return Strings::Text("caption.doorCloses"); }},
    Said{"dog-bark.ogg", []() -> const std::string& { return Strings::Text("caption.bark"); }},
    Said{"whine-1.ogg", []() -> const std::string& { return Strings::Text("caption.whine"); }},
    Said{"footsteps-indoors.ogg", []() -> const std::string& { return Strings::Text("caption.footsteps"); }},
    Said{"footsteps-outdoors.ogg", []() -> const std::string& { return Strings::Text("caption.footstepsOutside"); }},
    Said{"clock-tick.ogg", []() -> const std::string& { return Strings::Text("caption.tick"); }},
    Said{"mood-up.ogg", []() -> const std::string& { return Strings::Text("caption.moodUp"); }},
    Said{"mood-down.ogg", []() -> const std::string& { return Strings::Text("caption.moodDown"); }},
    Said{"trick-good.ogg", []() -> const std::string& { return Strings::Text("caption.trickGood"); }},
    Said{"trick-bad.ogg", []() -> const std::string& { return Strings::Text("caption.trickBad"); }},
    Said{"command-jump.ogg", []() -> const std::string& { return Strings::Text("caption.commandJump"); }},
    Said{"command-sit.ogg", []() -> const std::string& { return Strings::Text("caption.commandSit"); }},
    Said{"command-crawl.ogg", []() -> const std::string& { return Strings::Text("caption.commandCrawl"); }},
    Said{"command-roll.ogg", []() -> const std::string& { return Strings::Text("caption.commandRoll"); }},
    Said{"command-speak.ogg", []() -> const std::string& { return Strings::Text("caption.commandSpeak"); }},
    Said{"ambient-day.ogg", []() -> const std::string& { return Strings::Text("caption.ambientDay"); }},
    Said{"ambient-night.ogg", []() -> const std::string& { return Strings::Text("caption.ambientNight"); }},
    Said{"ambient-indoor-day.ogg", []() -> const std::string& { return Strings::Text("caption.ambientIndoorDay"); }},
    Said{"ambient-indoor-night.ogg",
         []() -> const std::string& { return Strings::Text("caption.ambientIndoorNight"); }},
};

// Names beginning with these (numbered takes of one sound, the parts of a piece of music).
constexpr std::array kFamilies{
    Said{"talk-iris-", []() -> const std::string& { return Strings::Text("caption.irisTalks"); }},
    Said{"talk-grant-", []() -> const std::string& { return Strings::Text("caption.grantTalks"); }},
    Said{"bark-", []() -> const std::string& { return Strings::Text("caption.bark"); }},
    Said{"trick-bark-", []() -> const std::string& { return Strings::Text("caption.bark"); }},
    Said{"music-day", []() -> const std::string& { return Strings::Text("caption.musicDay"); }},
    Said{"music-night", []() -> const std::string& { return Strings::Text("caption.musicNight"); }},
    Said{"music-get-ready", []() -> const std::string& { return Strings::Text("caption.musicGetReady"); }},
};

// What the dog carries, by the middle of its grab-/drop- clip names (longer names first where one
// begins like another).
constexpr std::array kItems{
    Said{"dog-toy", []() -> const std::string& { return Strings::Text("caption.item.dogToy"); }},
    Said{"grant-toy", []() -> const std::string& { return Strings::Text("caption.item.grantToy"); }},
    Said{"sweater-grant", []() -> const std::string& { return Strings::Text("caption.item.sweaterGrant"); }},
    Said{"sweater", []() -> const std::string& { return Strings::Text("caption.item.sweater"); }},
    Said{"keys", []() -> const std::string& { return Strings::Text("caption.item.keys"); }},
    Said{"shoes", []() -> const std::string& { return Strings::Text("caption.item.shoes"); }},
    Said{"flowers1", []() -> const std::string& { return Strings::Text("caption.item.flowers"); }},
    Said{"flowers2", []() -> const std::string& { return Strings::Text("caption.item.flowers"); }},
    Said{"flowers3", []() -> const std::string& { return Strings::Text("caption.item.flowers"); }},
    Said{"clothes", []() -> const std::string& { return Strings::Text("caption.item.clothes"); }},
    Said{"knife", []() -> const std::string& { return Strings::Text("caption.item.knife"); }},
    Said{"kitchen-item", []() -> const std::string& { return Strings::Text("caption.item.kitchenItem"); }},
    Said{"magazine-grant", []() -> const std::string& { return Strings::Text("caption.item.magazineGrant"); }},
    Said{"magazine", []() -> const std::string& { return Strings::Text("caption.item.magazine"); }},
    Said{"vase", []() -> const std::string& { return Strings::Text("caption.item.vase"); }},
    Said{"toilet-paper", []() -> const std::string& { return Strings::Text("caption.item.toiletPaper"); }},
    Said{"whistle", []() -> const std::string& { return Strings::Text("caption.item.whistle"); }},
    Said{"umbrella", []() -> const std::string& { return Strings::Text("caption.item.umbrella"); }},
    Said{"necklace", []() -> const std::string& { return Strings::Text("caption.item.necklace"); }},
};

// Expects the bare file name as the tables spell it. Comparison is exact, so a folder in front or
// a capital letter finds nothing. The texts come back by reference from the string table and are
// copied into the result, so the caller owns what it gets.
std::string Find(std::string_view clip) {
  // A whole name wins over the looser rules below. "dog-bark.ogg" needs its own entry here, since
  // it does not begin with "bark-" and the family rule would miss it.
  for (const Said& s : kClips)
    if (clip == s.clip) return s.text();
  // The two flags also choose the sentence further down: the same item entry serves both clips,
  // worded as picked up for grab- and as dropped for drop-.
  const bool grab = clip.starts_with("grab-"), drop = clip.starts_with("drop-");
  if ((grab || drop) && clip.ends_with(".ogg")) {
    // Cuts off the 5 characters of "grab-" or "drop-" and the 4 of ".ogg": "grab-sweater.ogg" has
    // 16, so 7 are kept from position 5, giving "sweater". The subtraction cannot wrap below zero,
    // because the two ends checked above cannot overlap and the name is therefore at least 9 long.
    // At exactly 9 the middle is empty and matches no item.
    std::string_view item = clip.substr(5, clip.size() - 5 - 4);
    // The middle has to equal an entry in full, so "sweater-grant" is never taken for "sweater".
    // An item that is not listed falls through to the families, none of which begins with grab- or
    // drop-, and so ends as unknown.
    for (const Said& s : kItems)
      if (item == s.clip)
        return grab ? Strings::Format("caption.pickedUp", {s.text()}) : Strings::Format("caption.dropped", {s.text()});
  }
  // Only the beginning is compared, so a new numbered take such as "bark-7.ogg" is captioned
  // without a new entry. The first match wins; a family added later whose beginning extends
  // another's has to stand before the shorter one.
  for (const Said& s : kFamilies)
    if (clip.starts_with(s.clip)) return s.text();
  // Empty is the signal for "not found" that both functions below test for, so it must not be
  // replaced by a visible text here.
  return "";
}

}  // namespace

// Asks Find and not For, whose fallback would make an unlisted clip look known. An entry whose
// text is itself empty counts as unknown too.
bool Knows(std::string_view clip) { return !Find(clip).empty(); }

// An empty clip name matches none of the tables and gets the general caption like any other
// unlisted one.
std::string For(std::string_view clip) {
  std::string text = Find(clip);
  return text.empty() ? Strings::Text("caption.unknown") : text;
}

}  // namespace dw::CaptionTexts
