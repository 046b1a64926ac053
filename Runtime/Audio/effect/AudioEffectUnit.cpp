#include "Runtime/Audio/effect/AudioEffectUnit.h"

#include <cstring>
#include <new>

#include "Runtime/Audio/AudioClock.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace audioeffectunitdetail
{
constexpr uint32_t kStateRecordSize = 80;
constexpr uint32_t kHostAPIVersion = 0x10300;

FMOD::Result StateOf(FMOD::DSPState* dspState, AudioEffectState** state)
{
    void* userData = nullptr;
    if (const FMOD::Result result = dspState->instance->getUserData(&userData))
        return result;
    *state = static_cast<AudioEffectState*>(userData);
    return *state != nullptr ? FMOD::kOk : FMOD::kErrInvalidHandle;
}

void RefreshFromClock(AudioEffectState& state)
{
    const AudioClockRecord& clock = *state.clock;
    state.flags =
        clock.flags.load(std::memory_order_relaxed) & (AudioClockRecord::kUpdated | AudioClockRecord::kPlayerPaused);
    state.sampleRate = uint32_t(clock.sampleRate.load(std::memory_order_relaxed));
    state.currentDSPTick = clock.ticks.load(std::memory_order_relaxed);
    state.dspBufferLength = clock.bufferLength.load(std::memory_order_relaxed);
}

FMOD::Result Forwarded(int result)
{
    return result == 0 ? FMOD::kOk : FMOD::kErrUnsupported;
}

FMOD::Result ForwardCreate(FMOD::DSPState* dspState)
{
    AudioEffectState* state = nullptr;
    if (const FMOD::Result result = StateOf(dspState, &state))
        return result;
    RefreshFromClock(*state);
    const AudioEffectDefinition& definition = state->unit->Definition();
    const int result = definition.create ? definition.create(state) : 0;
    dspState->plugindata = state;
    return Forwarded(result);
}

FMOD::Result ForwardRelease(FMOD::DSPState* dspState)
{
    AudioEffectState* state = nullptr;
    if (const FMOD::Result result = StateOf(dspState, &state))
        return result;
    dspState->instance->setUserData(nullptr);
    AudioEffectUnit* unit = state->unit;
    const int result = unit->Definition().release ? unit->Definition().release(state) : 0;
    unit->Release();
    FreeWithLabel(state, kMemAudio);
    return Forwarded(result);
}

FMOD::Result ForwardReset(FMOD::DSPState* dspState)
{
    AudioEffectState* state = nullptr;
    if (const FMOD::Result result = StateOf(dspState, &state))
        return result;
    const AudioEffectDefinition& definition = state->unit->Definition();
    return Forwarded(definition.reset ? definition.reset(state) : 0);
}

FMOD::Result ForwardSetPosition(FMOD::DSPState* dspState, unsigned position)
{
    AudioEffectState* state = nullptr;
    if (const FMOD::Result result = StateOf(dspState, &state))
        return result;
    const AudioEffectDefinition& definition = state->unit->Definition();
    return Forwarded(definition.setPosition ? definition.setPosition(state, position) : 0);
}

FMOD::Result ForwardRead(FMOD::DSPState* dspState, float* in, float* out, unsigned length, int inChannels,
                         int outChannels)
{
    AudioEffectState* state = nullptr;
    if (const FMOD::Result result = StateOf(dspState, &state))
        return result;
    RefreshFromClock(*state);
    const AudioEffectDefinition& definition = state->unit->Definition();
    const int result = definition.process ? definition.process(state, in, out, length, inChannels, outChannels) : 0;
    state->previousProcessTick = state->currentDSPTick;
    return Forwarded(result);
}
} // namespace audioeffectunitdetail

using namespace audioeffectunitdetail;

AudioEffectUnit::AudioEffectUnit(const AudioEffectDefinition& definition) : m_Description{}, m_Definition(definition)
{
    std::memcpy(m_Description.name, definition.name, sizeof(m_Description.name));
    m_Description.name[sizeof(m_Description.name) - 1] = '\0';
    m_Description.numparameters = int(definition.parameterCount);
    m_Description.create = &ForwardCreate;
    m_Description.release = &ForwardRelease;
    m_Description.reset = &ForwardReset;
    m_Description.read = &ForwardRead;
    m_Description.setposition = &ForwardSetPosition;
}

void AudioEffectUnit::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        this->~AudioEffectUnit();
        FreeWithLabel(this, kMemAudio);
    }
}

AudioEffectUnitRef::AudioEffectUnitRef(const AudioEffectDefinition& definition)
    : m_Unit(new (AllocateWithLabel(sizeof(AudioEffectUnit), alignof(AudioEffectUnit), kMemAudio, 0, __FILE__,
                                    __LINE__)) AudioEffectUnit(definition))
{
}

AudioEffectUnitRef::~AudioEffectUnitRef()
{
    m_Unit->Release();
}

FMOD::DSP* AudioEffectUnitRef::CreateDSP(FMOD::System* system, void* effectData)
{
    auto* state = static_cast<AudioEffectState*>(
        AllocateWithLabel(sizeof(AudioEffectState), alignof(AudioEffectState), kMemAudio, 0, __FILE__, __LINE__));
    std::memset(state, 0, sizeof(*state));
    state->recordSize = kStateRecordSize;
    state->effectData = effectData;
    state->clock = &GetAudioClockRecord();
    state->hostAPIVersion = kHostAPIVersion;
    m_Unit->Retain();
    state->unit = m_Unit;

    m_Unit->Description().userdata = state;
    FMOD::DSP* dsp = nullptr;
    if (system->createDSP(&m_Unit->Description(), &dsp) == FMOD::kOk)
        return dsp;
    m_Unit->Release();
    FreeWithLabel(state, kMemAudio);
    return nullptr;
}
