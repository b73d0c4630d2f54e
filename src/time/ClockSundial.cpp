#include "time/ClockSundial.h"

namespace dw {

void ClockSundial::Describe(TypeBuilder<ClockSundial>&) {}

}  // namespace dw
