#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"

struct AudioClockRecord;
struct AudioEffectState;

// How an effect describes itself: its sizes, name and callbacks. Every callback answers 0 for success;
// a missing one counts as success.
struct AudioEffectDefinition
{
    using StateCallback = int (*)(AudioEffectState* state);
    using ProcessCallback = int (*)(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels,
                                    int outChannels);
    using SetPositionCallback = int (*)(AudioEffectState* state, unsigned position);
    using SetFloatParameterCallback = int (*)(AudioEffectState* state, int index, float value);
    using GetFloatParameterCallback = int (*)(AudioEffectState* state, int index, float* value, char* text);
    using GetFloatBufferCallback = int (*)(AudioEffectState* state, int index, float** buffer, int* length);

    uint32_t recordSize;
    uint32_t parameterRecordSize;
    uint32_t apiVersion;
    uint32_t effectVersion;
    uint32_t channelCount;
    uint32_t parameterCount;
    uint64_t flags;
    char name[32];
    StateCallback create;
    StateCallback release;
    StateCallback reset;
    ProcessCallback process;
    SetPositionCallback setPosition;
    const void* parameters;
    SetFloatParameterCallback setFloatParameter;
    GetFloatParameterCallback getFloatParameter;
    GetFloatBufferCallback getFloatBuffer;
};
static_assert(sizeof(AudioEffectDefinition) == 136, "the definition record is 136 bytes");

class AudioEffectUnit;

// What the definition's callbacks receive, refreshed from the clock record before create and before
// each process call.
struct AudioEffectState
{
    uint32_t recordSize;
    uint32_t sampleRate;
    uint64_t currentDSPTick;
    uint64_t previousProcessTick;
    void* effectData;
    uint32_t flags;
    AudioClockRecord* clock;
    uint32_t dspBufferLength;
    uint32_t hostAPIVersion;
    AudioEffectUnit* unit;
};

// One definition as an engine unit description whose callbacks forward to the definition's. Counted:
// the holder and every unit made from it keep it.
class AudioEffectUnit
{
public:
    explicit AudioEffectUnit(const AudioEffectDefinition& definition);

    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    const AudioEffectDefinition& Definition() const { return m_Definition; }
    FMOD::DSPDescription& Description() { return m_Description; }

private:
    ~AudioEffectUnit() = default;

    FMOD::DSPDescription m_Description;
    AudioEffectDefinition m_Definition;
    std::atomic<int> m_References{1};
};

// Holds one reference to a unit built from a definition.
class AudioEffectUnitRef
{
public:
    explicit AudioEffectUnitRef(const AudioEffectDefinition& definition);
    ~AudioEffectUnitRef();
    AudioEffectUnitRef(const AudioEffectUnitRef&) = delete;
    AudioEffectUnitRef& operator=(const AudioEffectUnitRef&) = delete;

    // A unit whose state carries effectData; null when the engine refuses it.
    FMOD::DSP* CreateDSP(FMOD::System* system, void* effectData);

private:
    AudioEffectUnit* m_Unit;
};
