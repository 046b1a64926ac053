#include "managed/game/input/InputDeviceRegistry.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(InputDeviceRegistry, pravix::Object)
{
    using Game::InputDeviceRegistry;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_Entries", &InputDeviceRegistry::s_Entries, pravix::kFieldPrivate);
    c.StaticField("s_RememberedDevice", &InputDeviceRegistry::s_RememberedDevice, pravix::kFieldPrivate);
}

namespace Game
{
pravix::List<pravix::Ref<InputDeviceEntry>>* InputDeviceRegistry::Entries()
{
    if (s_Entries == nullptr)
        s_Entries = pravix::NewObject<pravix::List<pravix::Ref<InputDeviceEntry>>>();
    return s_Entries;
}

void InputDeviceRegistry::Refresh(bool force)
{
    if (force || s_RememberedDevice == nullptr)
        s_RememberedDevice = HelmInputManager::CurrentDevice();
}
} // namespace Game
