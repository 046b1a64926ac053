#include "managed/game/input/HelmJoystickButtonSource.h"

#include <string>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmJoystickNames.h"

GAME_CLASS(HelmJoystickButtonSource, Game::HelmInputSource) {}

namespace Game
{
namespace
{
using NameTable = pravix::Array<pravix::Ref<pravix::String>>;

NameTable* ButtonNames()
{
    static NameTable* const table = HelmJoystickNames::BuildTable(" button ");
    return table;
}
} // namespace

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
    pravix::String* name = HelmJoystickNames::NameFor(ButtonNames(), device, m_Index);
    return name != nullptr && TessalyEngine::Input::GetKey(name);
}
} // namespace Game
