#pragma once
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

// A group of channels and groups. Its graph is a sub-mix unit (its channels, plus its child groups'
// heads as inputs) under a fader unit (its volume); units added with addDSP go on top of the fader,
// the topmost being the head, whose output is the parent's sub-mix. Calls lock the system.
namespace FMOD
{
class ChannelGroup
{
public:
    // Its channels and child groups move to the master group; units added to it leave the graph.
    Result release();
    Result addGroup(ChannelGroup* group);
    Result getParentGroup(ChannelGroup** group);
    // The unit becomes the group's head: the group's whole sub-mix goes through it.
    Result addDSP(DSP* dsp);
    Result getDSPHead(DSP** dsp);
    // Kept within 0..1.
    Result setVolume(float volume);
    // Weighs its channels' audibility when the mixer chooses which voices are real.
    Result setAudibilityFactor(float factor);

private:
    friend class System;
    friend class Mixer;
    friend class DSP;
    friend class Channel;
    template <class T, class... Args> friend T* New(Args&&... args);
    template <class T> friend void Delete(T* object);

    ChannelGroup(System* system, const char* name);
    ~ChannelGroup();

    DSP* Head() const;
    void AttachTo(ChannelGroup* parent);
    void Detach();
    float ChainVolume() const;

    System* m_System;
    char m_Name[32] = {};
    ChannelGroup* m_Parent = nullptr;
    Vec<ChannelGroup*> m_Children;
    DSP* m_Fader = nullptr;
    DSP* m_Submix = nullptr;
    float m_Volume = 1;
    float m_Audibility = 1;
    FloatBuffer m_ChannelMix{kMemoryDSPBuffer};
};
} // namespace FMOD
