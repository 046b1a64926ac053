#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/ScriptableObject.h"

namespace Game
{
// Holds the class names of the built-in joystick profiles in the order the joystick manager tries them.
class HelmProfileList : public TessalyEngine::ScriptableObject
{
    PRAVIX_OBJECT(HelmProfileList, TessalyEngine::ScriptableObject)
public:
    HelmProfileList() = default;

    static pravix::Array<pravix::Ref<pravix::String>>* ProfileNames();
};
} // namespace Game
