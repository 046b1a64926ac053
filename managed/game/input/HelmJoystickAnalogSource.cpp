#include "managed/game/input/HelmJoystickAnalogSource.h"

#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmJoystickNames.h"

GAME_CLASS(HelmJoystickAnalogSource, Game::HelmInputSource) {}

namespace Game
{
namespace
{
using NameTable = pravix::Array<pravix::Ref<pravix::String>>;

NameTable* AxisNames()
{
    static NameTable* const table = HelmJoystickNames::BuildTable(" analog ");
    return table;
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
    pravix::String* name = HelmJoystickNames::NameFor(AxisNames(), device, m_Index);
    return name != nullptr ? TessalyEngine::Input::GetAxisRaw(name) : 0.0f;
}
} // namespace Game
