#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class AudioCustomFilter;
class PravixBehaviour;
namespace FMOD
{
class DSP;
}

// The audio module, as the player loop, the player's pause and reset, scene loading and the script
// components reach it. Main thread.
class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    // The audio manager's update, then the sound manager's.
    virtual void Update() = 0;
    virtual void OnPlayerReset() = 0;
    virtual void OnBeforeRender() = 0;
    virtual void OnSceneUnload() = 0;

    // A script component's "OnAudioFilterRead" as a unit of the audio graph, whose unit starts bypassed
    // (none while audio is off). Deleting null does nothing.
    virtual AudioCustomFilter* CreateCustomFilter(PravixBehaviour& behaviour) = 0;
    virtual void DeleteCustomFilter(AudioCustomFilter* filter) = 0;
    // The filter's unit, created when it has none.
    virtual FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter& filter) = 0;
    // The unit as it is, null when its creation failed.
    virtual FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter& filter) = 0;
    // The engine's result.
    virtual int SetDSPBypass(FMOD::DSP& dsp, bool bypass) = 0;
};

// Filled by the audio module's start-up and cleared at its clean-up; empty in a program without audio,
// whose callers then skip audio.
inline void SetAudioInterface(IAudio* audio)
{
    ModuleServiceSlot<IAudio>::Set(audio);
}
inline IAudio* AudioInterfaceInstance()
{
    return ModuleServiceSlot<IAudio>::Get();
}
