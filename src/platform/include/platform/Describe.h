// What a component header needs in order to declare that it describes itself to the type registry:
//
//   static void Describe(TypeBuilder<DoorObj>& t);   // defined in DoorObj.cpp
//
// The builder, the field codecs and the JSON library live in platform/TypeRegistry.h, which only
// the .cpp files that define a Describe (and the few places that create parts) include. Keeping
// them out of headers keeps the JSON library out of every file that merely uses a component.
#pragma once

namespace dw {

template <class T>
class TypeBuilder;

// Reads one field type from a scene file. A value type of our own specialises it in the .cpp
// whose Describe reads such a field.
template <class F, class Enable = void>
struct FieldCodec;  // no codec: the field type is not supported in scene files

}  // namespace dw
