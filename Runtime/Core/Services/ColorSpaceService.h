#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The active colour space lives in the player settings, a game manager above the core. The settings
// module registers a provider at start-up; until then (and in tests without one) there are no settings.
class ActiveColorSpaceProvider
{
public:
    virtual ~ActiveColorSpaceProvider() = default;
    virtual bool HasPlayerSettings() const = 0;
    // The settings' "m_ActiveColorSpace"; asked only when HasPlayerSettings is true.
    virtual int ActiveColorSpace() const = 0;
};

// Null unregisters. The provider must outlive its registration.
inline void SetActiveColorSpaceProvider(const ActiveColorSpaceProvider* provider)
{
    ModuleServiceSlot<const ActiveColorSpaceProvider>::Set(provider);
}
inline const ActiveColorSpaceProvider* GetActiveColorSpaceProvider()
{
    return ModuleServiceSlot<const ActiveColorSpaceProvider>::Get();
}

// The player settings' active colour space (1 = linear), or -1 when no player settings exist.
int ActiveColorSpaceSetting();
