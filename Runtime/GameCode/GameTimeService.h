#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The clocks that the object layer's schedulers read; the time manager registers itself at start-up.
class GameTimeService
{
public:
    virtual ~GameTimeService() = default;
    // The value of the managed current-time property.
    virtual double GetCurrentTime() = 0;
    virtual double GetFrameTime() = 0;
    virtual double GetFixedTime() = 0;
    virtual int32_t GetFrameCount() = 0;
    // One over the frame's delta time; 0 for a frame of no time.
    virtual float GetInvDeltaTime() = 0;
};

// Null unregisters; without a service every clock reads 0 and the frame count 0.
inline void SetGameTimeService(GameTimeService* service)
{
    ModuleServiceSlot<GameTimeService>::Set(service);
}
inline GameTimeService* GetGameTimeService()
{
    return ModuleServiceSlot<GameTimeService>::Get();
}
