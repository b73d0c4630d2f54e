// The browser's storage for saves: each file is one record in the page's localStorage, written in
// one call (whole or absent) and checked on reading (RecordStorage). Where the browser refuses
// storage (private windows on some browsers) the records live in memory for the visit. The page
// (page/saves.js) lets only one tab of the game write, and says on screen when progress cannot be
// kept (storage full, switched off, the game open in another tab).
#pragma once
#include <memory>

#include "platform/RecordStorage.h"

namespace dw {

std::shared_ptr<TextStore> MakeBrowserTextStore();

}  // namespace dw
