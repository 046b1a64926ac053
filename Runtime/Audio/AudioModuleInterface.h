#pragma once
#include "Runtime/Core/Modules/IAudio.h"

// The audio module's interface over the audio manager and its sound manager.
class AudioModuleInterface final : public IAudio
{
public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    // Nothing of audio follows a player reset, a render or a scene unload.
    void OnPlayerReset() override {}
    void OnBeforeRender() override {}
    void OnSceneUnload() override {}
    AudioCustomFilter* CreateCustomFilter(PravixBehaviour& behaviour) override;
    void DeleteCustomFilter(AudioCustomFilter* filter) override;
    FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter& filter) override;
    FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter& filter) override;
    int SetDSPBypass(FMOD::DSP& dsp, bool bypass) override;
};
