/*
 * Passes whenever the test binary, with `Fixture.h` included, builds and starts.
 */
#include <gtest/gtest.h>
#include "Fixture.h"
TEST(Smoke, Builds) { SUCCEED(); }
