#include "shell/HudGroupObj.h"

namespace dw {

void HudGroupObj::Describe(TypeBuilder<HudGroupObj>& t) {
  t.Field("dayClock", &HudGroupObj::dayClock).Field("emotionObj", &HudGroupObj::emotionObj);
  DescribeAudio(t);
}

void HudGroupObj::ResetStatics() { staticThis.Reset(); }

}  // namespace dw
