// StartTimes: where a desktop start spends its time before the first frames are on the screen
// (DOGWEEK_START_TIMES=FILE): a line per step, "<ms since the process began> <step>", the first
// line also giving the monotonic clock's reading then, so a benchmark can line it up with its
// spawn. Without the variable, nothing.
#pragma once

namespace dw {

// Notes that `step` ends now. The text must outlive the call only for its duration.
void StartMark(const char* step);
// Stops noting: after the frames a start is measured by.
void StartMarksDone();

}  // namespace dw
