#pragma once
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

// A unit of the effect graph. Each block the mixer pulls the graph from the output unit: a unit sums
// its inputs' blocks and processes the sum (its read callback, a group fader's volume, or nothing
// when bypassed or when its read callback fails). Every block carries the output's channel count.
// Calls lock the system.
namespace FMOD
{
// A description with only a name, for the engine's own units.
DSPDescription NamedDescription(const char* name);

class DSP
{
public:
    // Disconnects the unit and frees it, after its release callback. The engine's own units refuse.
    Result release();
    // Takes the unit out of the graph, connecting its inputs to its outputs.
    Result remove();
    Result addInput(DSP* input);
    Result disconnectAll(bool inputs, bool outputs);
    Result getInput(int index, DSP** input);
    Result getOutput(int index, DSP** output);
    Result getNumInputs(int* numinputs);
    // name: 32 characters with the terminating zero.
    Result getInfo(char* name, unsigned* version, int* channels);
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setUserData(void* userdata);
    Result getUserData(void** userdata);

private:
    friend class System;
    friend class ChannelGroup;
    friend class Mixer;
    friend class Channel;
    template <class T, class... Args> friend T* New(Args&&... args);
    template <class T> friend void Delete(T* object);

    enum class Kind
    {
        kCustom,
        kFader,
        kSubmix,
        kOutput,
        kReverb,
    };

    DSP(System* system, Kind kind, const DSPDescription& description);
    ~DSP();

    void Connect(DSP* input);
    void Disconnect(DSP* input);
    void DisconnectAllLocked(bool inputs, bool outputs);
    void RemoveLocked();
    bool Reaches(const DSP* target) const;
    bool EngineOwned() const { return m_Kind == Kind::kFader || m_Kind == Kind::kSubmix || m_Kind == Kind::kOutput; }
    void Reset();

    System* m_System;
    Kind m_Kind;
    DSPDescription m_Description;
    DSPState m_State;
    Vec<DSP*> m_Inputs;
    Vec<DSP*> m_Outputs;
    // The group whose sub-mix this unit serves: its fader and sub-mix, or a unit added at its head.
    ChannelGroup* m_Group = nullptr;
    bool m_Bypass = false;
    void* m_UserData = nullptr;
    FloatBuffer m_In{kMemoryDSPBuffer};
    FloatBuffer m_Out{kMemoryDSPBuffer};
    uint64_t m_MixedBlock = ~uint64_t(0);
};
} // namespace FMOD
