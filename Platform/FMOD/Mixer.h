#pragma once
#include <cstdint>

#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

namespace FMOD
{
struct Voice;

// Mixes one block of the system's graph: it places every voice, chooses the real ones, mixes each
// voice into its group's sub-mix and pulls the graph from the output unit. Called with the system's
// lock held, on the mixer thread or by System::mixBlocks.
class Mixer
{
public:
    explicit Mixer(System& system) : m_System(system) {}

    // out: the block's length × output channels floats.
    void MixBlock(float* out);

private:
    void Place(Voice& voice);
    void ChooseRealVoices(uint64_t blockEnd);
    void MixVoice(Voice& voice, float* destination);
    void MixSound(Voice& voice, float* destination, unsigned first, unsigned last);
    const float* Evaluate(DSP* unit);

    System& m_System;
    uint64_t m_Block = 0;
    unsigned m_Length = 0;
    int m_Channels = 0;
    Vec<Voice*> m_Candidates;
};
} // namespace FMOD
