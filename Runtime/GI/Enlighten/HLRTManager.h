#pragma once
#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

class HLRTThreadGroup;

// The solver's update manager as the engine sets it up: a threaded worker over the engine's
// "EnlightenWorker" thread group, which it launches and releases. Its memory is the kit's.
class HLRTManager : public Enlighten::MultithreadCpuUpdateManager
{
public:
    // Null when the kit's allocator has none to give (or none is installed); the group is released then.
    static HLRTManager* Create(HLRTThreadGroup* threadGroup);
    // Flushes, stops the worker and frees the manager.
    void Release();

    // The record the engine hands the kit; the numbers are the kit's own, passed unchanged.
    static Enlighten::UpdateManagerProperties MakeProperties(HLRTThreadGroup* threadGroup);

private:
    explicit HLRTManager(const Enlighten::UpdateManagerProperties& properties)
        : Enlighten::MultithreadCpuUpdateManager(properties)
    {
    }
    ~HLRTManager() override = default;
};
