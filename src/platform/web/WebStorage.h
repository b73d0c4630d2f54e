// The browser's storage for saves: each file is one record in the page's localStorage, written in
// one call (whole or absent) and checked on reading (RecordStorage). Where the browser refuses
// storage (private windows on some browsers) the records live in memory for the visit.
#pragma once
#include <memory>

#include "platform/RecordStorage.h"

namespace dw {

std::shared_ptr<TextStore> MakeBrowserTextStore();

}  // namespace dw
