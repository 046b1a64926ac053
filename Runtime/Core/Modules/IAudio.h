#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The audio module, as the player loop, the player's pause and reset and scene loading reach it. Main
// thread.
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
