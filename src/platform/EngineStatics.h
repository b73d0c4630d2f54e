// The class-wide values of the engine's services (time, input, random, screen, audio, physics,
// layers, application), back to their start values. Component classes reset theirs through the
// type registry (TypeRegistry::ResetStatics); tests run both between cases.
#pragma once

namespace dw {

void ResetEngineStatics();

}  // namespace dw
