#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/game/input/HelmDevice.h"

namespace Game
{
// What creates and removes devices: the input manager updates each of its managers every tick and shuts
// each down when it resets.
class HelmDeviceManager : public pravix::Object
{
    PRAVIX_OBJECT(HelmDeviceManager, pravix::Object)
public:
    HelmDeviceManager();

    virtual void Update(uint64_t tick, float deltaTime) = 0;
    virtual void Shutdown() {}

    pravix::List<pravix::Ref<HelmDevice>>* Devices() const { return m_Devices; }

private:
    pravix::Ref<pravix::List<pravix::Ref<HelmDevice>>> m_Devices;
};
} // namespace Game
