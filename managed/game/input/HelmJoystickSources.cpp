#include "managed/game/input/HelmJoystickSources.h"

#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"

GAME_CLASS(HelmJoystickAnalogSource, Game::HelmInputSource) {}
GAME_CLASS(HelmJoystickButtonSource, Game::HelmInputSource) {}

namespace Game
{
namespace
{
constexpr int32_t kTableJoysticks = 10;
constexpr int32_t kTableIndices = 20;

using NameTable = pravix::Array<pravix::Ref<pravix::String>>;

// Every name built once, up front, so that no text is concatenated while reading.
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

NameTable* AxisNames()
{
    static NameTable* const table = BuildTable(" analog ");
    return table;
}

NameTable* ButtonNames()
{
    static NameTable* const table = BuildTable(" button ");
    return table;
}

// Null for a joystick beyond the table; NullReferenceException for a device that stands for no engine
// input.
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
} // namespace

HelmJoystickAnalogSource::HelmJoystickAnalogSource()
{
    AxisNames();
}

HelmJoystickAnalogSource::HelmJoystickAnalogSource(int32_t index) : m_Index(index)
{
    AxisNames();
}

float HelmJoystickAnalogSource::GetValue(HelmDevice* device)
{
    pravix::String* name = NameFor(AxisNames(), device, m_Index);
    return name != nullptr ? TessalyEngine::Input::GetAxisRaw(name) : 0.0f;
}

HelmJoystickButtonSource::HelmJoystickButtonSource()
{
    ButtonNames();
}

HelmJoystickButtonSource::HelmJoystickButtonSource(int32_t index) : m_Index(index)
{
    ButtonNames();
}

bool HelmJoystickButtonSource::GetState(HelmDevice* device)
{
    pravix::String* name = NameFor(ButtonNames(), device, m_Index);
    return name != nullptr && TessalyEngine::Input::GetKey(name);
}
} // namespace Game
