#include "Runtime/Audio/sound/SoundManager.h"

#include <chrono>
#include <new>
#include <thread>

#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/sound/MainThreadGuard.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/sound/SoundLog.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
SoundManager* s_SoundManager = nullptr;

// A load that has not ended after this long is taken to be stuck.
constexpr auto kDisposeWaitBound = std::chrono::seconds(2);
constexpr auto kDisposePollInterval = std::chrono::milliseconds(10);
// The delay the clip's encoder puts before its first sample.
constexpr unsigned kEncoderDelaySamples = 2112;
constexpr int32_t kCompressionFormatWithEncoderDelay = 7;

void ApplyEncoderDelayLoop(FMOD::Sound* sound, const SampleClip* clip)
{
    const SoundClipService* clips = GetSoundClipService();
    if (sound == nullptr || clip == nullptr || clips == nullptr ||
        clips->compressionFormat(*clip) != kCompressionFormatWithEncoderDelay)
        return;
    const auto samples = unsigned(clips->lengthSeconds(*clip) * clips->frequency(*clip));
    FMOD_CHECK(sound->setLoopPoints(kEncoderDelaySamples, FMOD::kTimeUnitPCM, kEncoderDelaySamples + samples,
                                    FMOD::kTimeUnitPCM));
}
} // namespace

SoundManager* GetSoundManager()
{
    return s_SoundManager;
}

SoundManager::SoundManager(FMOD::System* system) : m_System(system)
{
    s_SoundManager = this;
}

SoundManager::~SoundManager()
{
    WaitForEmpty(m_Loading, false);
    m_Loaded.ForEach([](SoundHandle::Instance& instance) { instance.Dispose(); });
    FlushDisposedSounds();
    // What is left is stuck loading: the engine frees it when it closes, and nothing may reach this
    // manager afterwards.
    m_Loading.Clear();
    m_Loaded.Clear();
    m_Disposed.Clear();
    m_Channels.Clear();
    if (s_SoundManager == this)
        s_SoundManager = nullptr;
}

FMOD::Result SoundManager::CreateFMODSound(SoundHandle::Instance** instance, const char* name, FMOD::Mode mode,
                                           SampleClip* clip, uint32_t length, uint32_t fileOffset)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kErrInvalidParam;
    if (instance == nullptr)
        return FMOD::kErrInvalidParam;
    const bool nonBlocking = (mode & FMOD::kModeNonBlocking) != 0;
    FMOD::CreateSoundExInfo info{};
    info.cbsize = sizeof info;
    info.length = length;
    info.fileoffset = fileOffset;
    info.suggestedsoundtype = nonBlocking ? FMOD::kSoundTypeUnknown : FMOD::kSoundTypeContainer;

    void* memory = AllocateWithLabel(sizeof(SoundHandle::Instance), 16, kMemAudio, 0, __FILE__, __LINE__);
    auto* created = new (memory) SoundHandle::Instance(mode, clip,
                                                       nonBlocking ? SoundHandleAPI::kLoadStateContainerOpening
                                                                   : SoundHandleAPI::kLoadStateSubSoundOpening);
    info.userdata = &created->m_UserData;

    FMOD::Sound* sound = nullptr;
    FMOD::Result result = m_System->createSound(name, mode, &info, &sound);
    if (result == FMOD::kErrFormat)
    {
        info.suggestedsoundtype = FMOD::kSoundTypeUnknown;
        result = m_System->createSound(name, mode, &info, &sound);
    }
    if (result != FMOD::kOk)
    {
        SoundError(FormatToString("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                                  (mode & FMOD::kModeOpenMemory) != 0 ? "(memory)" : name, (FMOD::ErrorString)(result)),
                   SoundClipInstanceID(clip));
        created->~Instance();
        FreeWithLabel(created, kMemAudio);
        *instance = nullptr;
        return result;
    }
    created->m_FSB = sound;
    created->m_Sound = nullptr;
    *instance = created;
    return FMOD::kOk;
}

SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int subSoundIndex, FMOD::Mode mode,
                                    uint32_t flags, SampleClip* clip)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return SoundHandle();
    SoundHandle::Instance* instance = nullptr;
    const SoundClipService* clips = GetSoundClipService();
    const std::string path =
        clip != nullptr && clips != nullptr ? clips->resourcePath(*clip) : std::string(resource.m_Source.c_str());
    if (CreateFMODSound(&instance, path.c_str(), mode, clip, uint32_t(resource.m_Size), uint32_t(resource.m_Offset)) !=
        FMOD::kOk)
        return SoundHandle();
    return IntegrateFMODSound(instance, resource, flags, subSoundIndex, SoundHandleAPI::kLoadStateContainerOpening);
}

SoundHandle SoundManager::IntegrateFMODSound(SoundHandle::Instance* instance, const StreamedResource& resource,
                                             uint32_t flags, int subSoundIndex, SoundHandle::LoadState state)
{
    if (!SOUND_MAIN_THREAD_GUARD() || instance == nullptr)
        return SoundHandle();
    if (state == SoundHandleAPI::kLoadStateContainerOpening && (instance->m_Mode & FMOD::kModeNonBlocking) == 0)
    {
        int numSubSounds = 0;
        FMOD::Sound* sound = instance->m_FSB;
        if (FMOD_CHECK(sound->getNumSubSounds(&numSubSounds)) == FMOD::kOk && numSubSounds > 0 &&
            sound->getSubSound(subSoundIndex, &instance->m_Sound) != FMOD::kOk)
            instance->m_Sound = nullptr;
        if (instance->m_Sound == nullptr)
        {
            instance->m_Sound = instance->m_FSB;
            instance->m_FSB = nullptr;
        }
        state = SoundHandleAPI::kLoadStateLoaded;
    }
    instance->m_Flags = flags;
    instance->m_SubSoundIndex = subSoundIndex;
    instance->m_LoadState = state;
    instance->m_Resource = resource;
    if (instance->m_Sound != nullptr)
        FMOD_CHECK(instance->m_Sound->setUserData(&instance->m_UserData));
    (state == SoundHandleAPI::kLoadStateLoaded ? m_Loaded : m_Loading).PushBack(instance->m_ManagerNode);
    ApplyEncoderDelayLoop(instance->m_FSB != nullptr ? instance->m_FSB : instance->m_Sound, instance->m_Clip);
    return SoundHandle(instance);
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    if (!SOUND_MAIN_THREAD_GUARD() || instance == nullptr || instance->m_Disposed)
        return;
    m_Disposed.PushBack(instance->m_ManagerNode);
    instance->m_Disposed = true;
}

void SoundManager::UpdateChannels()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    m_Channels.ForEach([](SoundChannelInstance& channel) { channel.Update(); });
}

void SoundManager::StartPendingChannels(SoundHandle::Instance& instance, bool disposeWhenAllStopped)
{
    const int32_t clipID = SoundClipInstanceID(instance.m_Clip);
    bool anyPending = false;
    bool allStopped = true;
    instance.m_PendingChannels.ForEach(
        [&](SoundChannelInstance& channel)
        {
            anyPending = true;
            if (channel.IsStopped())
            {
                channel.m_PendingNode.Unlink();
                return;
            }
            allStopped = false;
            FMOD::Channel* fmodChannel = nullptr;
            const int result = m_System->playSound(FMOD::kChannelFree, instance.m_Sound, true, &fmodChannel);
            if (result == FMOD::kOk)
            {
                channel.SetFMODChannel(fmodChannel);
                channel.ApplyBufferedParameters();
                channel.UpdateVolume();
                channel.UpdatePauseState();
                channel.m_PendingNode.Unlink();
            }
            else if (result == FMOD::kErrChannelAlloc)
                SoundWarning("Ran out of virtual channels. Sound will not be played.", clipID);
            else if (result == FMOD::kErrNotReady)
                SoundWarning(FormatToString("Streaming system overload -- deferring playback. FMOD Error: %s",
                                            (FMOD::ErrorString)(result)),
                             clipID);
            else
                SoundError(FormatToString("Sound could not be played. FMOD Error: %s", (FMOD::ErrorString)(result)),
                           clipID);
        });
    if (disposeWhenAllStopped && anyPending && allStopped)
        DisposeSound(&instance);
}

void SoundManager::Update()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    UpdateChannels();
    // Playbacks the engine deferred on a loaded sound; the Update that loads a sound tries its own.
    m_Loaded.ForEach(
        [this](SoundHandle::Instance& instance)
        {
            if (!instance.m_PendingChannels.IsEmpty())
                StartPendingChannels(instance, false);
        });
    m_Loading.ForEach(
        [this](SoundHandle::Instance& instance)
        {
            instance.UpdateLoadState();
            if (instance.m_LoadState == SoundHandleAPI::kLoadStateFailed)
            {
                DisposeSound(&instance);
                return;
            }
            if (instance.m_LoadState != SoundHandleAPI::kLoadStateLoaded)
                return;
            StartPendingChannels(instance, true);
            if (!instance.m_Disposed)
                m_Loaded.PushBack(instance.m_ManagerNode);
        });
    m_Disposed.ForEach(
        [this](SoundHandle::Instance& instance)
        {
            if (instance.IsLoadingDone())
                DestroyInstance(&instance);
            else
                instance.UpdateLoadState();
        });
}

void SoundManager::DestroyInstance(SoundHandle::Instance* instance)
{
    instance->~Instance();
    FreeWithLabel(instance, kMemAudio);
}

bool SoundManager::WaitForEmpty(const SoundList<SoundHandle::Instance>& list, bool sleepBetween)
{
    const auto deadline = std::chrono::steady_clock::now() + kDisposeWaitBound;
    while (!list.IsEmpty())
    {
        Update();
        FMOD_CHECK(m_System->update());
        if (list.IsEmpty())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (sleepBetween)
            std::this_thread::sleep_for(kDisposePollInterval);
    }
    return true;
}

void SoundManager::FlushDisposedSounds()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    if (WaitForEmpty(m_Disposed, true))
        return;
    int stuck = 0;
    m_Disposed.ForEach([&stuck](SoundHandle::Instance&) { ++stuck; });
    SoundWarning(FormatToString("Gave up waiting for %d disposed sounds to finish loading; they stay queued.", stuck),
                 0);
}

void SoundManager::UnloadClip(const SampleClip* clip)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    const SoundClipService* clips = GetSoundClipService();
    if (clip != nullptr && clips != nullptr)
    {
        const StreamedResource& resource = clips->resource(*clip);
        auto disposeSame = [&resource](SoundHandle::Instance& instance)
        {
            if (instance.GetResource() == resource)
                instance.Dispose();
        };
        m_Loading.ForEach(disposeSame);
        m_Loaded.ForEach(disposeSame);
    }
    FlushDisposedSounds();
}
