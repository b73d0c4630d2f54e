// The browser's sound: WebAudio plays the clips of audio/ for every AudioChannel. The page's
// script decodes each clip once and starts the audio context on the first touch or key, as
// browsers require; until then sounds are scheduled silently. A channel's own clip (looping music,
// ambience) is one voice at a time; one-shots overlap and outlive a Stop of their channel.
#pragma once
#include <memory>

namespace dw {

class AudioBackend;
std::unique_ptr<AudioBackend> MakeWebAudio();

}  // namespace dw
