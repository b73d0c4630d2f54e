// CaptionTexts: the line shown for each sound with captions on, by the clip's file name under
// assets/audio, in the language shown: the texts are the string table's "caption." names
// (assets/strings/). Families of clips (an item's pick-up and drop, a character's talk, the parts of
// one piece of music) share one line; CaptionTexts::For finds it.
#pragma once
#include <string>
#include <string_view>

namespace dw::CaptionTexts {

// The caption for a clip; "[sound]" for a clip this table does not know, so none goes unsaid.
std::string For(std::string_view clip);
// Whether the table knows the clip (the content test asks this of every clip the game ships).
bool Knows(std::string_view clip);

}  // namespace dw::CaptionTexts
