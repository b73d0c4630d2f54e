/*
 * Gives the marker an empty Describe, which registers nothing with the builder.
 */
#include "time/ClockSundial.h"

#include "platform/TypeBuilder.h"

namespace dw {

void ClockSundial::Describe(TypeBuilder<ClockSundial>&) {}

}  // namespace dw
