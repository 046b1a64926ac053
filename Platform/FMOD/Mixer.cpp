#include "Platform/FMOD/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Panning.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/System.h"

namespace FMOD
{
void Mixer::MixBlock(float* out)
{
    System& system = m_System;
    m_Length = system.m_BufferLength;
    m_Channels = system.OutputChannels();
    ++m_Block;
    const size_t floats = size_t(m_Length) * m_Channels;
    for (ChannelGroup* group : system.m_Groups)
        if (group->m_ChannelMix.Resize(floats))
            std::memset(group->m_ChannelMix.Data(), 0, floats * sizeof(float));

    for (Voice& voice : system.m_Voices)
        if (voice.active && !voice.ended)
            Place(voice);
    ChooseRealVoices(system.m_Clock + m_Length);
    for (Voice& voice : system.m_Voices)
        if (voice.active && !voice.ended && voice.group->m_ChannelMix.Size() == floats)
            MixVoice(voice, voice.group->m_ChannelMix.Data());

    const float* mixed = Evaluate(system.m_OutputUnit);
    if (mixed)
        std::memcpy(out, mixed, floats * sizeof(float));
    else
        std::memset(out, 0, floats * sizeof(float));
    system.m_Clock += m_Length;
}

void Mixer::Place(Voice& voice)
{
    System& system = m_System;
    const int sourceChannels = voice.dsp ? m_Channels : voice.sound->m_Channels;
    const double base = voice.dsp ? 1.0 : double(voice.frequency) / system.m_SampleRate;
    float gain = voice.mute ? 0 : voice.volume;
    float pan = voice.pan;
    float pitch = 1;
    if (voice.mode & kMode3D)
    {
        const Placed source{voice.position3D,      voice.velocity3D,  voice.minDistance, voice.maxDistance,
                            voice.coneOrientation, voice.coneInside,  voice.coneOutside, voice.coneOutsideVolume,
                            voice.spread,          voice.dopplerLevel};
        const System::Listener& l = system.m_Listener;
        const Hearing listener{
            l.position,           l.velocity, l.forward, l.up, system.m_DopplerScale, system.m_DistanceFactor,
            system.m_RolloffScale};
        const float distance = Distance(source, listener);
        const float rolloff =
            system.m_Rolloff ? system.m_Rolloff(voice.handle, distance)
                             : InverseRolloff(distance, voice.minDistance, voice.maxDistance, system.m_RolloffScale);
        const Placement placement = Place3D(source, listener, rolloff);
        const float level = voice.panLevel;
        gain *= (1 - level) + level * placement.gain;
        pan = (1 - level) * pan + level * placement.pan;
        pitch = placement.pitch;
    }
    voice.step = base * pitch;
    PanGains(sourceChannels, m_Channels, pan, gain, voice.gains);
    voice.audibility = gain * voice.group->ChainVolume() * voice.group->m_Audibility;
}

void Mixer::ChooseRealVoices(uint64_t blockEnd)
{
    m_Candidates.clear();
    for (Voice& voice : m_System.m_Voices)
    {
        voice.real = false;
        if (voice.active && !voice.ended && !voice.paused && voice.delayStart < blockEnd)
            m_Candidates.push_back(&voice);
    }
    std::sort(m_Candidates.begin(), m_Candidates.end(),
              [](const Voice* a, const Voice* b)
              {
                  if (a->priority != b->priority)
                      return a->priority < b->priority;
                  if (a->audibility != b->audibility)
                      return a->audibility > b->audibility;
                  return a->order < b->order;
              });
    const size_t real = std::min(m_Candidates.size(), size_t(std::max(0, m_System.m_SoftwareChannels)));
    for (size_t i = 0; i < real; ++i)
        m_Candidates[i]->real = true;
}

void Mixer::MixVoice(Voice& voice, float* destination)
{
    const uint64_t start = m_System.m_Clock;
    const uint64_t end = start + m_Length;
    unsigned first = 0;
    unsigned last = m_Length;
    if (voice.delayStart > start)
    {
        if (voice.delayStart >= end)
            return;
        first = unsigned(voice.delayStart - start);
    }
    bool endsHere = false;
    if (voice.delayEnd && voice.delayEnd < end)
    {
        last = voice.delayEnd > start ? unsigned(voice.delayEnd - start) : 0;
        endsHere = true;
    }
    bool pausesHere = false;
    if (voice.delayPause && voice.delayPause < end)
    {
        const unsigned at = voice.delayPause > start ? unsigned(voice.delayPause - start) : 0;
        if (at < last)
            last = at;
        pausesHere = true;
    }
    if (!voice.paused && first < last)
    {
        if (voice.dsp)
        {
            const float* in = Evaluate(voice.dsp);
            if (in && voice.real)
                for (unsigned i = first; i < last; ++i)
                    for (int o = 0; o < m_Channels; ++o)
                        for (int c = 0; c < m_Channels; ++c)
                            destination[i * m_Channels + o] += voice.gains[o][c] * in[i * m_Channels + c];
        }
        else
            MixSound(voice, destination, first, last);
    }
    if (pausesHere)
    {
        voice.paused = true;
        voice.delayPause = 0;
    }
    if (endsHere)
        voice.ended = true;
}

namespace
{
// Adds frames [first, first + count) of a run in which no frame crosses the loop end or leaves the
// sound: frame k of the run reads the sound at position + k × step. The frame after wrapFrom is wrapTo
// (the loop start after the loop end); the frame after the last is silence.
template <int kSourceChannels, int kOutputChannels>
void AddRun(const float* samples, unsigned frames, int sourceChannels,
            const float (&voiceGains)[2][kMaxChannelsPerSound], double position, double step, unsigned wrapFrom,
            unsigned wrapTo, float* __restrict out, unsigned count)
{
    const int channels = kSourceChannels ? kSourceChannels : sourceChannels;
    // A copy the output's stores cannot alias, so the gains stay in registers through the run.
    float gains[kOutputChannels][kMaxChannelsPerSound];
    for (int o = 0; o < kOutputChannels; ++o)
        for (int c = 0; c < kMaxChannelsPerSound; ++c)
            gains[o][c] = voiceGains[o][c];
    if (step == 1.0 && position == double(unsigned(position)))
    {
        // At the sound's own rate on a whole frame: no interpolation.
        const float* here = samples + size_t(position) * channels;
        for (unsigned k = 0; k < count; ++k, out += kOutputChannels, here += channels)
            for (int o = 0; o < kOutputChannels; ++o)
            {
                float sum = out[o];
                for (int c = 0; c < channels; ++c)
                    sum += gains[o][c] * here[c];
                out[o] = sum;
            }
        return;
    }
    // Below this frame the next one is simply the following frame.
    const unsigned lastPlain = std::min(wrapFrom, frames - 1);
    for (unsigned k = 0; k < count; ++k, out += kOutputChannels)
    {
        const double at = position + double(k) * step;
        const unsigned index = unsigned(at);
        const float* here = samples + size_t(index) * channels;
        const float fraction = float(at - double(index));
        const float* there = nullptr;
        if (index < lastPlain)
            there = here + channels;
        else
        {
            const unsigned next = index == wrapFrom ? wrapTo : index + 1;
            there = next < frames ? samples + size_t(next) * channels : nullptr;
        }
        float values[kSourceChannels ? kSourceChannels : kMaxChannelsPerSound];
        for (int c = 0; c < channels; ++c)
            values[c] = here[c] + fraction * ((there ? there[c] : 0.0f) - here[c]);
        for (int o = 0; o < kOutputChannels; ++o)
        {
            float sum = out[o];
            for (int c = 0; c < channels; ++c)
                sum += gains[o][c] * values[c];
            out[o] = sum;
        }
    }
}

template <int kOutputChannels>
void AddRunTo(const float* samples, unsigned frames, int sourceChannels, const float (&gains)[2][kMaxChannelsPerSound],
              double position, double step, unsigned wrapFrom, unsigned wrapTo, float* out, unsigned count)
{
    if (sourceChannels == 1)
        AddRun<1, kOutputChannels>(samples, frames, 1, gains, position, step, wrapFrom, wrapTo, out, count);
    else if (sourceChannels == 2)
        AddRun<2, kOutputChannels>(samples, frames, 2, gains, position, step, wrapFrom, wrapTo, out, count);
    else
        AddRun<0, kOutputChannels>(samples, frames, sourceChannels, gains, position, step, wrapFrom, wrapTo, out,
                                   count);
}
} // namespace

void Mixer::MixSound(Voice& voice, float* destination, unsigned first, unsigned last)
{
    const Sound& sound = *voice.sound;
    const double frames = sound.m_Frames;
    const bool looping = (voice.mode & kModeLoopNormal) != 0;
    const double loopStart = sound.m_LoopStart;
    const double loopEnd = double(sound.m_LoopEnd) + 1;
    const double loopLength = loopEnd - loopStart;
    const double step = voice.step;
    const unsigned wrapFrom = looping ? sound.m_LoopEnd : ~0u;
    double position = voice.position;
    for (unsigned i = first; i < last;)
    {
        if (position < 0 || position >= frames)
        {
            voice.ended = true;
            break;
        }
        // The frames until the position crosses the loop's edge or leaves the sound.
        double run = double(last - i);
        if (step > 0)
        {
            const double edge = looping && position < loopEnd ? loopEnd : frames;
            run = std::min(run, std::ceil((edge - position) / step));
        }
        else if (step < 0)
        {
            const double edge = looping && position >= loopStart ? loopStart : 0;
            run = std::min(run, std::floor((position - edge) / -step) + 1);
        }
        const unsigned count = std::max(1u, unsigned(run));
        if (voice.real)
        {
            float* out = destination + size_t(i) * m_Channels;
            if (m_Channels == 2)
                AddRunTo<2>(sound.m_Samples.Data(), sound.m_Frames, sound.m_Channels, voice.gains, position, step,
                            wrapFrom, sound.m_LoopStart, out, count);
            else
                AddRunTo<1>(sound.m_Samples.Data(), sound.m_Frames, sound.m_Channels, voice.gains, position, step,
                            wrapFrom, sound.m_LoopStart, out, count);
        }
        const double previous = position + double(count - 1) * step;
        position = previous + step;
        i += count;
        if (looping && loopLength > 0)
        {
            if (step > 0 && previous < loopEnd && position >= loopEnd)
                position = loopStart + std::fmod(position - loopStart, loopLength);
            else if (step < 0 && previous >= loopStart && position < loopStart)
                position = loopEnd - std::fmod(loopEnd - position, loopLength);
        }
    }
    voice.position = position;
    // A sound that reaches its end on the block's last frame is over as well.
    if (!looping && (position < 0 || position >= frames))
        voice.ended = true;
}

const float* Mixer::Evaluate(DSP* unit)
{
    const size_t floats = size_t(m_Length) * m_Channels;
    if (unit->m_MixedBlock == m_Block)
        return unit->m_Out.Size() == floats ? unit->m_Out.Data() : nullptr;
    unit->m_MixedBlock = m_Block;
    // Only a unit with a read callback needs its input apart from its output; every other unit sums its
    // inputs straight into its output.
    const bool reads = unit->m_Kind == DSP::Kind::kCustom && !unit->m_Bypass && unit->m_Description.read;
    if (!unit->m_Out.Resize(floats) || (reads && !unit->m_In.Resize(floats)))
        return nullptr;
    float* out = unit->m_Out.Data();
    float* in = reads ? unit->m_In.Data() : out;
    // The first block is copied rather than added to zeros; the rest are added in order.
    bool summed = false;
    const auto add = [&](const float* block)
    {
        if (!summed)
            std::memcpy(in, block, floats * sizeof(float));
        else
            for (size_t i = 0; i < floats; ++i)
                in[i] += block[i];
        summed = true;
    };
    for (DSP* input : unit->m_Inputs)
        if (const float* block = Evaluate(input))
            add(block);
    if (unit->m_Kind == DSP::Kind::kSubmix && unit->m_Group->m_ChannelMix.Size() == floats)
        add(unit->m_Group->m_ChannelMix.Data());
    if (!summed)
        std::memset(in, 0, floats * sizeof(float));
    if (unit->m_Kind == DSP::Kind::kFader)
    {
        const float volume = unit->m_Group->m_Volume;
        for (size_t i = 0; i < floats; ++i)
            out[i] *= volume;
    }
    // A unit whose read callback fails passes its input on, as a bypassed one does.
    else if (reads && unit->m_Description.read(&unit->m_State, in, out, m_Length, m_Channels, m_Channels) != kOk)
        std::memcpy(out, in, floats * sizeof(float));
    return out;
}
} // namespace FMOD
