#include "Platform/FMOD/System.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Entry.h"
#include "Platform/FMOD/Mixer.h"
#include "Platform/FMOD/Output.h"
#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/SoundOpener.h"

namespace FMOD
{
std::atomic<int> g_LiveSystems{0};

namespace
{
template <class T> void Forget(Vec<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
} // namespace

Result System_Create(System** system)
{
    if (const Result injected = InjectedResult("System_Create"))
        return injected;
    if (!system)
        return kErrInvalidParam;
    *system = New<System>();
    if (!*system)
        return kErrMemory;
    ++g_LiveSystems;
    return kOk;
}

Result Debug_GetLevel(unsigned*)
{
    return kErrUnsupported;
}

Result Debug_SetLevel(unsigned)
{
    return kErrUnsupported;
}

System::System() = default;
System::~System() = default;

int System::OutputChannels() const
{
    if (m_OutputChannelsSet)
        return m_OutputChannelsSet;
    return m_SpeakerMode == kSpeakerModeMono ? 1 : 2;
}

Result System::release()
{
    if (const Result injected = InjectedResult("System::release"))
        return injected;
    StopThreads();
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        FreeEverything();
        for (Channel* handle : m_Handles)
            Delete(handle);
        m_Handles.clear();
    }
    Delete(this);
    --g_LiveSystems;
    return kOk;
}

Result System::init(int maxchannels, InitFlags flags, void*)
{
    FMOD_BEFORE_INIT("System::init");
    if (maxchannels < 1 || maxchannels > kMaxVoices)
        return kErrInvalidParam;
    Output* output = nullptr;
    if (Result result = Output::Create(m_OutputType, m_OutputPath, m_SampleRate, OutputChannels(), m_Format, &output))
        return result;
    m_Output = output;
    m_Voices.assign(size_t(maxchannels), Voice{});
    m_Master = New<ChannelGroup>(this, "Master");
    m_Groups.push_back(m_Master);
    m_OutputUnit = New<DSP>(this, DSP::Kind::kOutput, NamedDescription("Output"));
    m_Reverb = New<DSP>(this, DSP::Kind::kReverb, NamedDescription("SFX Reverb"));
    m_Units.push_back(m_OutputUnit);
    m_Units.push_back(m_Reverb);
    m_OutputUnit->Connect(m_Master->Head());
    m_OutputUnit->Connect(m_Reverb);
    m_Mixer = New<Mixer>(*this);
    m_Clock = 0;
    m_Driven = (flags & kInitDriven) != 0;
    m_Initialized = true;

    m_OpenerRunning = true;
    m_OpenerThread = std::thread(&System::OpenerThreadMain, this);
    if (!m_Driven)
    {
        m_MixerRunning = true;
        m_MixerThread = std::thread(&System::MixerThreadMain, this);
    }
    return kOk;
}

Result System::close()
{
    if (const Result injected = InjectedResult("System::close"))
        return injected;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialized)
            return kErrUninitialized;
    }
    // The threads are joined without the lock, which the mixer takes for each block.
    StopThreads();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    FreeEverything();
    return kOk;
}

void System::FreeEverything()
{
    if (!m_Initialized)
        return;
    for (Voice& voice : m_Voices)
        if (voice.active)
            EndVoice(&voice);
    m_ToOpen.clear();
    while (!m_Sounds.empty())
    {
        Delete(m_Sounds.back());
        m_Sounds.pop_back();
    }
    // Custom units first: their release callbacks may still ask for their user data.
    for (DSP* unit : Vec<DSP*>(m_Units))
        if (unit->m_Kind == DSP::Kind::kCustom)
        {
            unit->RemoveLocked();
            if (unit->m_Description.release)
                unit->m_Description.release(&unit->m_State);
            Forget(m_Units, unit);
            Delete(unit);
        }
    while (!m_Groups.empty())
    {
        ChannelGroup* group = m_Groups.back();
        group->Detach();
        m_Groups.pop_back();
        Delete(group);
    }
    for (DSP* unit : m_Units)
        unit->DisconnectAllLocked(true, true);
    for (DSP* unit : m_Units)
        Delete(unit);
    m_Units.clear();
    m_Voices.clear();
    Delete(m_Mixer);
    Delete(m_Output);
    m_Mixer = nullptr;
    m_Output = nullptr;
    m_Master = nullptr;
    m_OutputUnit = m_Reverb = nullptr;
    m_Initialized = false;
}

void System::EndVoice(Voice* voice)
{
    if (voice->ending)
        return;
    voice->ending = true;
    if (voice->callback)
        voice->callback(voice->handle, kChannelCallbackEnd, nullptr, nullptr);
    voice->handle->m_Voice = nullptr;
    *voice = Voice{};
}

Result System::update()
{
    FMOD_RUNNING("System::update");
    // The callbacks may play, stop or end other voices, so each ended voice is looked at afresh.
    for (Voice& voice : m_Voices)
        if (voice.active && voice.ended)
            EndVoice(&voice);
    return kOk;
}

Result System::mixBlocks(float* out, unsigned blocks)
{
    FMOD_RUNNING("System::mixBlocks");
    if (!m_Driven)
        return kErrUnsupported;
    const size_t floats = size_t(m_BufferLength) * OutputChannels();
    FloatBuffer block(kMemoryDSPBuffer);
    if (!block.Resize(floats))
        return kErrMemory;
    for (unsigned i = 0; i < blocks; ++i)
    {
        m_Mixer->MixBlock(block.Data());
        m_Output->Write(block.Data(), m_BufferLength);
        if (out)
            std::memcpy(out + i * floats, block.Data(), floats * sizeof(float));
    }
    return kOk;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    FMOD_RUNNING("System::getMasterChannelGroup");
    if (!group)
        return kErrInvalidParam;
    *group = m_Master;
    return kOk;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    FMOD_RUNNING("System::createChannelGroup");
    if (!group)
        return kErrInvalidParam;
    ChannelGroup* created = New<ChannelGroup>(this, name ? name : "");
    if (!created)
        return kErrMemory;
    m_Groups.push_back(created);
    created->AttachTo(m_Master);
    *group = created;
    return kOk;
}

Result System::createSound(const char* name_or_data, Mode mode, CreateSoundExInfo* exinfo, Sound** sound)
{
    Sound* created = nullptr;
    {
        FMOD_RUNNING("System::createSound");
        if (!sound || !name_or_data || (exinfo && exinfo->cbsize != int(sizeof(CreateSoundExInfo))))
            return kErrInvalidParam;
        *sound = nullptr;
        const bool memory = (mode & kModeOpenMemory) != 0;
        if (memory && (!exinfo || exinfo->length == 0))
            return kErrInvalidParam;
        created = New<Sound>(this, mode);
        if (!created)
            return kErrMemory;
        created->m_FromMemory = memory;
        if (exinfo)
        {
            created->m_FileOffset = memory ? 0 : exinfo->fileoffset;
            created->m_Length = exinfo->length;
            created->m_Type = exinfo->suggestedsoundtype;
            created->m_UserData = exinfo->userdata;
        }
        const size_t size = memory ? exinfo->length : std::strlen(name_or_data) + 1;
        created->m_Source.assign(name_or_data, name_or_data + size);
        m_Sounds.push_back(created);
        if (mode & kModeNonBlocking)
        {
            {
                std::lock_guard<std::mutex> open(m_OpenLock);
                m_ToOpen.push_back(created);
            }
            m_OpenWake.notify_all();
            *sound = created;
            return kOk;
        }
    }
    // Decoding runs without the lock, so the mixer goes on meanwhile; no one else knows the sound yet.
    const Result result = SoundOpener::Open(*this, *created);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (result != kOk)
    {
        Forget(m_Sounds, created);
        Delete(created);
        return result;
    }
    created->m_OpenState.store(kOpenStateReady, std::memory_order_release);
    *sound = created;
    return kOk;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    FMOD_RUNNING("System::createDSP");
    if (!description || !dsp)
        return kErrInvalidParam;
    *dsp = nullptr;
    DSP* created = New<DSP>(this, DSP::Kind::kCustom, *description);
    if (!created)
        return kErrMemory;
    if (description->create)
        if (const Result result = description->create(&created->m_State))
        {
            Delete(created);
            return result;
        }
    m_Units.push_back(created);
    *dsp = created;
    return kOk;
}

Result System::PlayOn(Sound* sound, DSP* dsp, bool paused, Channel** channel)
{
    auto free = std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& voice) { return !voice.active; });
    if (free == m_Voices.end())
        return kErrChannelAlloc;
    Channel* handle = New<Channel>(this);
    if (!handle)
        return kErrMemory;
    m_Handles.push_back(handle);
    Voice& voice = *free;
    voice = Voice{};
    voice.handle = handle;
    voice.sound = sound;
    voice.dsp = dsp;
    voice.group = m_Master;
    voice.order = ++m_PlayOrder;
    voice.active = true;
    voice.paused = paused;
    voice.mode = sound ? sound->m_Mode : kMode2D;
    voice.frequency = sound ? sound->m_Frequency : float(m_SampleRate);
    handle->m_Voice = &voice;
    *channel = handle;
    return kOk;
}

Result System::playSound(int channelid, Sound* sound, bool paused, Channel** channel)
{
    FMOD_RUNNING("System::playSound");
    if (channelid != kChannelFree || !sound || !channel)
        return kErrInvalidParam;
    *channel = nullptr;
    const OpenState state = sound->m_OpenState.load(std::memory_order_acquire);
    if (state == kOpenStateLoading)
        return kErrNotReady;
    if (state == kOpenStateError)
        return sound->m_OpenResult;
    return PlayOn(sound, nullptr, paused, channel);
}

Result System::playDSP(int channelid, DSP* dsp, bool paused, Channel** channel)
{
    FMOD_RUNNING("System::playDSP");
    if (channelid != kChannelFree || !dsp || !channel || dsp->m_Kind != DSP::Kind::kCustom)
        return kErrInvalidParam;
    *channel = nullptr;
    return PlayOn(nullptr, dsp, paused, channel);
}

Result System::getDSPClock(unsigned* hi, unsigned* lo)
{
    FMOD_RUNNING("System::getDSPClock");
    if (!hi || !lo)
        return kErrInvalidParam;
    *hi = unsigned(m_Clock >> 32);
    *lo = unsigned(m_Clock);
    return kOk;
}

void System::ForgetSound(Sound* sound)
{
    for (Voice& voice : m_Voices)
        if (voice.active && voice.sound == sound)
            EndVoice(&voice);
    Forget(m_Sounds, sound);
}

void System::ForgetGroup(ChannelGroup* group)
{
    Forget(m_Groups, group);
}

void System::ForgetDSP(DSP* dsp)
{
    for (Voice& voice : m_Voices)
        if (voice.active && voice.dsp == dsp)
            EndVoice(&voice);
    Forget(m_Units, dsp);
}
} // namespace FMOD
