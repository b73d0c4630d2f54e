// The browser's link opener: a link the game accepts opens in a new tab that cannot reach back
// into the game's page (noopener), so the game keeps running where it was.
#pragma once
#include <memory>

#include "platform/Links.h"

namespace dw {

std::unique_ptr<LinkBackend> MakeBrowserLinks();

}  // namespace dw
