#include "managed/game/input/HelmJoystickNames.h"

#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"

namespace Game
{
namespace HelmJoystickNames
{
NameTable* BuildTable(const char* infix)
{
    NameTable* table = NameTable::New(kTableJoysticks * kTableIndices);
    pravix::NewHandle(table, pravix::HandleKind::kStrong);
    for (int32_t joystick = 1; joystick <= kTableJoysticks; joystick++)
        for (int32_t index = 0; index < kTableIndices; index++)
            (*table)[(joystick - 1) * kTableIndices + index] =
                pravix::Str(("joystick " + std::to_string(joystick) + infix + std::to_string(index)).c_str());
    return table;
}

pravix::String* NameFor(NameTable* table, HelmDevice* device, int32_t index)
{
    const int32_t joystick = pravix::Ref<HelmEngineDevice>(pravix::As<HelmEngineDevice>(device))->JoystickNumber();
    if (index < 0 || index >= kTableIndices)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    if (joystick > kTableJoysticks)
        return nullptr;
    if (joystick < 1)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return (*table)[(joystick - 1) * kTableIndices + index];
}
} // namespace HelmJoystickNames
} // namespace Game
