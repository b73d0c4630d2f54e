// A property a fuzz target holds beyond not crashing: a broken one stops the run as a crash, so
// libFuzzer keeps the input that broke it.
#pragma once

namespace fuzz {

inline void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzz
