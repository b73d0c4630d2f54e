/*
 * Compacts argv in place, keeping argv[0] and the order of the remaining arguments.
 */
#include "app/PipeFlag.h"

#include <string_view>

namespace dw {

bool TakePipeFlag(int& argc, char** argv) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--pipe") {
      found = true;
      continue;
    }
    argv[kept++] = argv[i];
  }
  // At least one slot was freed, so the terminator fits.
  if (found) argv[kept] = nullptr;
  argc = found ? kept : argc;
  return found;
}

}  // namespace dw
