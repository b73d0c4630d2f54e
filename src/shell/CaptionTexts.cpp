#include "shell/CaptionTexts.h"

#include <array>
#include <utility>

namespace dw::CaptionTexts {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Whole names.
constexpr std::array kClips{
    Pair{"menu-select.ogg", "[click]"},
    Pair{"menu-check.ogg", "[switch on]"},
    Pair{"menu-uncheck.ogg", "[switch off]"},
    Pair{"menu-reset-ask.ogg", "[warning tone]"},
    Pair{"menu-reset-done.ogg", "[all cleared]"},
    Pair{"wake-up.ogg", "[yawn]"},
    Pair{"sleep.ogg", "[sleepy tune]"},
    Pair{"thought-appear.ogg", "[thought pops up]"},
    Pair{"thought-disappear.ogg", "[thought fades]"},
    Pair{"door-open.ogg", "[door opens]"},
    Pair{"door-close.ogg", "[door closes]"},
    Pair{"dog-bark.ogg", "[Alex barks]"},
    Pair{"whine-1.ogg", "[Alex whines]"},
    Pair{"footsteps-indoors.ogg", "[footsteps]"},
    Pair{"footsteps-outdoors.ogg", "[footsteps outside]"},
    Pair{"clock-tick.ogg", "[clock ticks]"},
    Pair{"mood-up.ogg", "[happy chime]"},
    Pair{"mood-down.ogg", "[sad tone]"},
    Pair{"trick-good.ogg", "[right!]"},
    Pair{"trick-bad.ogg", "[wrong]"},
    Pair{"command-jump.ogg", "[whistle: jump]"},
    Pair{"command-sit.ogg", "[whistle: sit]"},
    Pair{"command-crawl.ogg", "[whistle: crawl]"},
    Pair{"command-roll.ogg", "[whistle: roll]"},
    Pair{"command-speak.ogg", "[whistle: speak]"},
    Pair{"ambient-day.ogg", "[birds outside]"},
    Pair{"ambient-night.ogg", "[crickets]"},
    Pair{"ambient-indoor-day.ogg", "[quiet house]"},
    Pair{"ambient-indoor-night.ogg", "[quiet night]"},
};

// Names beginning with these (numbered takes of one sound, the parts of a piece of music).
constexpr std::array kFamilies{
    Pair{"talk-iris-", "[Iris talks]"},
    Pair{"talk-grant-", "[Grant talks]"},
    Pair{"bark-", "[Alex barks]"},
    Pair{"trick-bark-", "[Alex barks]"},
    Pair{"music-day", "[cheerful music]"},
    Pair{"music-night", "[calm night music]"},
    Pair{"music-get-ready", "[hurrying music]"},
};

// What the dog carries, by the middle of its grab-/drop- clip names.
constexpr std::array kItems{
    Pair{"dog-toy", "squeaky toy"},
    Pair{"grant-toy", "Grant's toy"},
    Pair{"sweater-grant", "Grant's sweater"},
    Pair{"sweater", "sweater"},
    Pair{"keys", "keys"},
    Pair{"shoes", "shoes"},
    Pair{"flowers1", "flowers"},
    Pair{"flowers2", "flowers"},
    Pair{"flowers3", "flowers"},
    Pair{"clothes", "clothes"},
    Pair{"knife", "knife"},
    Pair{"kitchen-item", "pan"},
    Pair{"magazine-grant", "Grant's magazine"},
    Pair{"magazine", "magazine"},
    Pair{"vase", "vase"},
    Pair{"toilet-paper", "toilet roll"},
    Pair{"whistle", "whistle"},
    Pair{"umbrella", "umbrella"},
    Pair{"necklace", "necklace"},
};

std::string Find(std::string_view clip) {
  for (const auto& [name, text] : kClips)
    if (clip == name) return std::string(text);
  for (const auto& [verb, done] : {Pair{"grab-", "picked up"}, Pair{"drop-", "dropped"}}) {
    if (!clip.starts_with(verb) || !clip.ends_with(".ogg")) continue;
    std::string_view item = clip.substr(verb.size(), clip.size() - verb.size() - 4);
    for (const auto& [name, thing] : kItems)
      if (item == name) return "[" + std::string(thing) + " " + std::string(done) + "]";
  }
  for (const auto& [prefix, text] : kFamilies)
    if (clip.starts_with(prefix)) return std::string(text);
  return "";
}

}  // namespace

bool Knows(std::string_view clip) { return !Find(clip).empty(); }

std::string For(std::string_view clip) {
  std::string text = Find(clip);
  return text.empty() ? "[sound]" : text;
}

}  // namespace dw::CaptionTexts
