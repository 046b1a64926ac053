#include "Runtime/Audio/filter/AudioCustomFilter.h"

#include <cstring>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/filter/ScriptAudioBuffers.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"

namespace audiocustomfilterdetail
{
bool AudioRunning(AudioManager* manager)
{
    return manager != nullptr && !manager->m_DisableAudio && manager->GetFMODSystem() != nullptr;
}
} // namespace audiocustomfilterdetail

using namespace audiocustomfilterdetail;

AudioCustomFilter::AudioCustomFilter(PravixBehaviour& behaviour) : m_Behaviour(behaviour)
{
    Init();
}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
}

void AudioCustomFilter::Init()
{
    AudioManager* manager = GetAudioManager();
    if (!AudioRunning(manager) || m_DSP != nullptr)
        return;
    FMOD::DSPDescription description{};
    description.read = &AudioCustomFilter::ReadCallback;
    description.userdata = this;
    if (FMOD_CHECK(manager->GetFMODSystem()->createDSP(&description, &m_DSP)) != FMOD::kOk)
    {
        m_DSP = nullptr;
        return;
    }
    FMOD_CHECK(m_DSP->setBypass(true));
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        Init();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_OwnerSource != nullptr)
        m_OwnerSource->Stop(true);
    FMOD_CHECK_AS(m_DSP->release(), "m_DSP->release()");
    m_DSP = nullptr;
}

FMOD::Result AudioCustomFilter::ReadCallback(FMOD::DSPState* state, float* in, float* out, unsigned length, int,
                                             int outChannels)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    auto* filter = static_cast<AudioCustomFilter*>(userData);
    // A disabled script leaves the audio as it came, not the unit's output of an earlier block.
    if (filter == nullptr || !filter->m_Behaviour.GetEnabled())
    {
        std::memcpy(out, in, size_t(length) * size_t(outChannels) * sizeof(float));
        return FMOD::kOk;
    }
    filter->m_InsideReadCallback.store(true, std::memory_order_relaxed);
    if (CurrentThreadIsMainThread())
        filter->Filter(in, out, length, outChannels);
    else if (ScopedRuntimeThreadAttachment attachment; attachment.IsAttached())
        filter->Filter(in, out, length, outChannels);
    else
    {
        // Managed code on a thread the runtime does not know could not be collected safely: the block
        // passes unchanged.
        if (!filter->m_WarnedNoAttachment.exchange(true))
            WarningString("An audio filter script was skipped: its thread could not be attached to the "
                          "scripting runtime, every attachment slot is in use.");
        std::memcpy(out, in, size_t(length) * size_t(outChannels) * sizeof(float));
    }
    filter->m_InsideReadCallback.store(false, std::memory_order_relaxed);
    return FMOD::kOk;
}

void AudioCustomFilter::Filter(const float* in, float* out, unsigned length, int channels)
{
    const int64_t floats = int64_t(length) * channels;
    const size_t bytes = size_t(floats) * sizeof(float);
    AudioManager* manager = GetAudioManager();
    ScriptAudioBuffers* buffers = manager != nullptr ? manager->GetOrCreateScriptAudioBuffers() : nullptr;
    if (buffers == nullptr)
    {
        std::memcpy(out, in, bytes);
        return;
    }
    ScopedMutexLock lock(buffers->Lock());
    ManagedObjectPtr data = buffers->FilterBufferOfLength(floats);
    ManagedObjectPtr instance = m_Behaviour.GetInstance();
    const ManagedMethodHandle* methods = m_Behaviour.GetMethods();
    bool filtered = false;
    if (data != nullptr && instance != nullptr && methods != nullptr)
    {
        float* elements = static_cast<float*>(ManagedArrayElementAddress(data, 0, sizeof(float)));
        std::memcpy(elements, in, bytes);
        ManagedInvocation call(instance, methods[kOnAudioFilterReadSlot]);
        call.AddArray(data);
        call.AddInt(channels);
        call.contextInstanceID = m_Behaviour.GetInstanceID();
        ManagedObjectPtr exception = nullptr;
        call.Invoke(&exception);
        if (exception == nullptr)
        {
            std::memcpy(out, elements, bytes);
            filtered = true;
        }
    }
    // A block the script did not give back passes unchanged rather than leaving the last block's audio.
    if (!filtered)
        std::memcpy(out, in, bytes);
}
