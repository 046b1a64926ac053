#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"

namespace TessalyEngine
{
// TessalyEngine.GUIStateObjects: what controls keep of their own from GUI event to event and pass to pass,
// by control id, for as long as the program runs.
class GUIStateObjects
{
public:
    GUIStateObjects() = delete;

    // The object kept for the id when it is exactly of the type; otherwise a new one made by the type's
    // parameterless constructor replaces whatever was kept there.
    static pravix::Object* GetStateObject(pravix::Object* type, int32_t controlID);

private:
    static pravix::Dictionary<int32_t, pravix::Ref<pravix::Object>>* StateCache();
};
} // namespace TessalyEngine
