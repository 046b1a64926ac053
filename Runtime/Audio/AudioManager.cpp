#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Audio/AudioClock.h"
#include "Runtime/Audio/AudioEngineCallbacks.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/effect/AudioEffectUnit.h"
#include "Runtime/Audio/filter/AudioCustomFilter.h"
#include "Runtime/Audio/filter/ScriptAudioBuffers.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace
{
AudioManager::ManagedConfigurationChangedCall s_ManagedConfigurationChanged = nullptr;

// Below this many nested notifications a handler may change the settings again.
constexpr int32_t kMaxConfigurationChangedDepth = 2;

bool IsDefaultDevice(const FMOD::Guid* identity)
{
    static const FMOD::Guid kZero{};
    return identity == nullptr || std::memcmp(identity->bytes, kZero.bytes, sizeof kZero.bytes) == 0;
}

bool SameDevice(const FMOD::Guid& a, const FMOD::Guid& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// Clips, sources, listeners and script components are found among the live objects, not through the
// manager's lists.
template <class T, class Action> void ForEachLive(Action action)
{
    dynamic_array<Object*> objects;
    Object::FindObjectsOfType(T::GetStaticTypeRecord(), objects, false);
    for (Object* object : objects)
        action(*static_cast<T*>(object));
}

template <class Action> void ForEachLiveClip(Action action)
{
    ForEachLive<AudioClip>(action);
}

template <class Action> void ForEachLiveCustomFilter(Action action)
{
    ForEachLive<PravixBehaviour>(
        [&](PravixBehaviour& behaviour)
        {
            if (AudioCustomFilter* filter = behaviour.GetCustomFilter())
                action(*filter);
        });
}
} // namespace

ClassTypeRecord AudioManager::s_TypeRecord;
FMOD::InitFlags AudioManager::s_EngineInitFlags = FMOD::kInitNormal;
std::string AudioManager::s_EngineOutputFile;

void AudioManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AudioManager>(&GlobalGameManager::s_TypeRecord, kClassID, "AudioManager", "", false));
}

void AudioManager::SetManagedConfigurationChangedCall(ManagedConfigurationChangedCall call)
{
    s_ManagedConfigurationChanged = call;
}

void AudioManager::SetEngineInitFlags(FMOD::InitFlags flags)
{
    s_EngineInitFlags = flags;
}

void AudioManager::SetEngineOutputFile(const char* path)
{
    s_EngineOutputFile = path != nullptr ? path : "";
}

AudioManager::AudioManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode)
{
    EngineCallbacks::Get().didUnloadScenes.Register(nullptr, &AudioManager::RemakeScriptFilterBuffer, this);
}

ScriptAudioBuffers* AudioManager::GetOrCreateScriptAudioBuffers()
{
    if (ScriptAudioBuffers* buffers = m_ScriptAudioBuffers.load(std::memory_order_acquire))
        return buffers;
    if (m_FMODSystem == nullptr)
        return nullptr;
    void* memory = AllocateWithLabel(sizeof(ScriptAudioBuffers), 16, kMemAudio, 0, __FILE__, __LINE__);
    auto* made = new (memory) ScriptAudioBuffers();
    made->MakeFilterBuffer(*m_FMODSystem);
    ScriptAudioBuffers* expected = nullptr;
    if (m_ScriptAudioBuffers.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return made;
    // Another thread made them first.
    made->~ScriptAudioBuffers();
    FreeWithLabel(made, kMemAudio);
    return expected;
}

void AudioManager::RemakeScriptFilterBuffer(void* manager)
{
    auto* self = static_cast<AudioManager*>(manager);
    ScriptAudioBuffers* buffers = self->m_ScriptAudioBuffers.load(std::memory_order_acquire);
    if (buffers == nullptr)
        self->GetOrCreateScriptAudioBuffers();
    else if (self->m_FMODSystem != nullptr)
        buffers->MakeFilterBuffer(*self->m_FMODSystem);
}

void AudioManager::ResetToDefaults()
{
    m_Volume = 1;
    m_RolloffScale = 1;
    m_DopplerFactor = 1;
    m_DefaultSpeakerMode = FMOD::kSpeakerModeStereo;
    m_SampleRate = 0;
    m_DSPBufferSize = 0;
    m_VirtualVoiceCount = 512;
    m_RealVoiceCount = 32;
    m_SpatializerPlugin.clear();
    m_DisableAudio = false;
    m_VirtualizeEffects = true;
    m_ActiveOutputDevice = FMOD::Guid{};
}

void AudioManager::CheckConsistency()
{
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_RolloffScale = std::clamp(m_RolloffScale, 0.0f, 10.0f);
    m_DopplerFactor = std::clamp(m_DopplerFactor, 0.0f, 10.0f);
    m_DefaultSpeakerMode =
        std::clamp<int32_t>(m_DefaultSpeakerMode, FMOD::kSpeakerModeMono, FMOD::kSpeakerModeStereoMatrix);
    m_SampleRate = std::clamp(m_SampleRate, 0, 96000);
    m_DSPBufferSize = std::clamp(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = std::clamp(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = std::clamp(m_RealVoiceCount, 1, 255);
}

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
    transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
    transfer.Transfer(m_SpatializerPlugin, "m_SpatializerPlugin");
    transfer.Align();
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Transfer(m_VirtualizeEffects, "m_VirtualizeEffects");
    transfer.Align();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AudioManager)

bool AudioManager::CheckFMODInit(int result, const char* message)
{
    if (result == FMOD::kOk)
        return true;
    m_LastStartupError = (FMOD::ErrorString)(result);
    m_LastStartupErrorCode = result;
    ErrorString(FormatToString("%s%s", message, m_LastStartupError.c_str()).c_str());
    return false;
}

bool AudioManager::SameConfigurationAsActive() const
{
    return m_SampleRate == m_ActiveConfiguration.sampleRate && m_DSPBufferSize == m_ActiveConfiguration.dspBufferSize &&
           m_DefaultSpeakerMode == m_ActiveConfiguration.speakerMode &&
           m_VirtualVoiceCount == m_ActiveConfiguration.virtualVoiceCount &&
           m_RealVoiceCount == m_ActiveConfiguration.realVoiceCount;
}

void AudioManager::AwakeAfterLoad(AwakeMode)
{
    if (m_DisableAudio)
        return;
    if (m_FMODSystem == nullptr && !InitFMOD())
        return;
    if (SameConfigurationAsActive())
        m_ActiveConfiguration.virtualizeEffects = m_VirtualizeEffects;
    else
    {
        ReinitializeAndReload();
        if (m_FMODSystem == nullptr)
            return;
    }
    m_AppliedVolume = m_Volume;
    // A start-up that failed at its group step left the engine without them.
    if (m_ChannelGroup_FX_UseVolume != nullptr)
        FMOD_CHECK(m_ChannelGroup_FX_UseVolume->setVolume(m_AppliedVolume));
    if (m_ChannelGroup_NoFX_UseVolume != nullptr)
        FMOD_CHECK(m_ChannelGroup_NoFX_UseVolume->setVolume(m_AppliedVolume));
    FMOD_CHECK(m_FMODSystem->set3DSettings(0.0f, 1.0f, m_RolloffScale));
}

bool AudioManager::InitFMOD()
{
    if (m_DisableAudio)
        return false;
    unsigned level = 0;
    if (FMOD::Debug_GetLevel(&level) == FMOD::kOk && level != 0 && FMOD::Debug_SetLevel(0) == FMOD::kErrUnsupported)
        ErrorString("This version of FMOD does not support debug output. Please rebuild Tessaly with the Debug (-D "
                    "postfixed) version of the FMOD libraries, or turn off the FMOD logging switches.");
    if (m_FMODSystem == nullptr)
    {
        RouteAudioEngineMemory();
        if (!CheckFMODInit(FMOD::System_Create(&m_FMODSystem), "FMOD failed to initialize ... "))
        {
            m_FMODSystem = nullptr;
            return false;
        }
        RouteAudioEngineFiles(*m_FMODSystem);
    }
    unsigned version = 0;
    FMOD_CHECK(m_FMODSystem->getVersion(&version));
    if (!CheckFMODInit(m_FMODSystem->setStreamBufferSize(64000, FMOD::kTimeUnitRawBytes),
                       "FMOD failed to initialize ... ") ||
        !CheckFMODInit(m_FMODSystem->setCallback(&AudioManager::FMODSystemCallback),
                       "FMOD failed to setup system callbacks ... ") ||
        !CheckFMODInit(m_FMODSystem->set3DRolloffCallback(&AudioSource::RolloffCallback),
                       "FMOD failed to setup channel callbacks ... "))
        return false;
    if (!SetupOutput())
    {
        CloseFMOD();
        FMOD_CHECK(m_FMODSystem->release());
        m_FMODSystem = nullptr;
        m_DisableAudio = true;
        return false;
    }
    if (!CheckFMODInit(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroup_FMODMaster),
                       "FMOD failed to setup channel groups ... "))
        return false;

    AudioClockRecord& clock = GetAudioClockRecord();
    int rate = 0;
    unsigned bufferLength = 0;
    FMOD_CHECK(m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr));
    FMOD_CHECK(m_FMODSystem->getDSPBufferSize(&bufferLength, nullptr));
    clock.sampleRate = rate;
    clock.bufferLength = bufferLength;
    clock.ticks = GetDSPClock();
    // The unit's holder lives for this start-up only; the DSP keeps the unit through its state.
    m_MasterDSP = AudioEffectUnitRef(MasterClockDefinition()).CreateDSP(m_FMODSystem, &clock);
    if (m_MasterDSP != nullptr)
        FMOD_CHECK(m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP));

    if (!CreateMasterGroups())
        return false;
    RerouteSFXReverb();

    m_ActiveConfiguration.speakerMode = m_DefaultSpeakerMode;
    m_ActiveConfiguration.sampleRate = m_SampleRate;
    m_ActiveConfiguration.dspBufferSize = m_DSPBufferSize;
    m_ActiveConfiguration.virtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveConfiguration.realVoiceCount = m_RealVoiceCount;
    m_ActiveConfiguration.virtualizeEffects = m_VirtualizeEffects;

    void* memory = AllocateWithLabel(sizeof(SoundManager), 16, kMemAudio, 0, __FILE__, __LINE__);
    m_SoundManager = new (memory) SoundManager(m_FMODSystem);
    return true;
}

bool AudioManager::CreateMasterGroups()
{
    const char* const kMessage = "FMOD failed to setup channel groups ... ";
    return CheckFMODInit(m_FMODSystem->createChannelGroup("FX_IgnoreVol", &m_ChannelGroup_FX_IgnoreVolume), kMessage) &&
           CheckFMODInit(m_FMODSystem->createChannelGroup("FX_UseVol", &m_ChannelGroup_FX_UseVolume), kMessage) &&
           CheckFMODInit(m_FMODSystem->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroup_NoFX_IgnoreVolume),
                         kMessage) &&
           CheckFMODInit(m_FMODSystem->createChannelGroup("NoFX_UseVol", &m_ChannelGroup_NoFX_UseVolume), kMessage) &&
           CheckFMODInit(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVolume), kMessage) &&
           CheckFMODInit(m_ChannelGroup_FX_IgnoreVolume->addGroup(m_ChannelGroup_FX_UseVolume), kMessage) &&
           CheckFMODInit(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVolume), kMessage) &&
           CheckFMODInit(m_ChannelGroup_NoFX_IgnoreVolume->addGroup(m_ChannelGroup_NoFX_UseVolume), kMessage);
}

void AudioManager::RerouteSFXReverb()
{
    FMOD_CHECK(m_FMODSystem->update());
    FMOD::DSP* dspMaster = nullptr;
    FMOD::DSP* dspMasterParent = nullptr;
    FMOD::DSP* dspTarget = nullptr;
    if (FMOD_CHECK(m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster)) != FMOD::kOk ||
        FMOD_CHECK(dspMaster->getOutput(0, &dspMasterParent)) != FMOD::kOk ||
        FMOD_CHECK(dspMaster->getInput(0, &dspTarget)) != FMOD::kOk ||
        FMOD_CHECK(dspTarget->getInput(0, &dspTarget)) != FMOD::kOk)
        return;
    int numInputs = 0;
    if (FMOD_CHECK(dspMasterParent->getNumInputs(&numInputs)) != FMOD::kOk)
        return;
    for (int n = 0; n < numInputs;)
    {
        FMOD::DSP* dspToBeRerouted = nullptr;
        char namebuf[32] = {};
        if (FMOD_CHECK(dspMasterParent->getInput(n, &dspToBeRerouted)) != FMOD::kOk ||
            FMOD_CHECK(dspToBeRerouted->getInfo(namebuf, NULL, NULL)) != FMOD::kOk)
            return;
        if (std::strcmp(namebuf, "SFX Reverb") != 0)
        {
            ++n;
            continue;
        }
        if (FMOD_CHECK(dspToBeRerouted->disconnectAll(false, true)) != FMOD::kOk ||
            FMOD_CHECK(dspTarget->addInput(dspToBeRerouted)) != FMOD::kOk)
            return;
        // The unit left the parent's inputs, so the same index now holds the next one.
        --numInputs;
    }
}

void AudioManager::CloseFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    ForEachLiveCustomFilter(
        [](AudioCustomFilter& filter)
        {
            if (FMOD::DSP* dsp = filter.GetDSP())
                FMOD_CHECK(dsp->getBypass(&filter.m_SavedBypassState));
        });
    ForEachLive<AudioSource>([](AudioSource& source) { source.ReleaseEngineObjects(); });
    ForEachLive<AudioListener>([](AudioListener& listener) { listener.ReleaseFilters(); });
    for (FMOD::ChannelGroup** group : {&m_ChannelGroup_FX_IgnoreVolume, &m_ChannelGroup_NoFX_IgnoreVolume,
                                       &m_ChannelGroup_FX_UseVolume, &m_ChannelGroup_NoFX_UseVolume})
    {
        if (*group != nullptr)
            FMOD_CHECK((*group)->release());
        *group = nullptr;
    }
    if (m_MasterDSP != nullptr)
        FMOD_CHECK(m_MasterDSP->release());
    m_MasterDSP = nullptr;
    ForEachLiveClip([](AudioClip& clip) { clip.ReleaseSound(); });
    if (m_SoundManager != nullptr)
    {
        m_SoundManager->~SoundManager();
        FreeWithLabel(m_SoundManager, kMemAudio);
        m_SoundManager = nullptr;
    }
    FMOD_CHECK(m_FMODSystem->close());
    m_ChannelGroup_FMODMaster = nullptr;
}

void AudioManager::ReinitializeAndReload()
{
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    InitFMOD();
    ForEachLiveClip([](AudioClip& clip) { clip.ReloadFromDisk(); });
    ForEachLive<AudioSource>([](AudioSource& source) { source.AwakeAfterLoad(kDidLoadFromCode); });
    m_Listeners.ForEach([](AudioListener& listener) { listener.ApplyFilters(); });
    ForEachLiveCustomFilter(
        [](AudioCustomFilter& filter)
        {
            if (FMOD::DSP* dsp = filter.GetDSP())
                FMOD_CHECK(dsp->setBypass(filter.m_SavedBypassState));
        });
    m_ConfigurationChangedPending = true;
    DispatchConfigurationChanged();
}

void AudioManager::CleanupBeforeDestroy()
{
    if (m_FMODSystem != nullptr)
    {
        CloseFMOD();
        FMOD_CHECK(m_FMODSystem->release());
        m_FMODSystem = nullptr;
    }
    EngineCallbacks::Get().didUnloadScenes.Unregister(&AudioManager::RemakeScriptFilterBuffer, this);
    if (ScriptAudioBuffers* buffers = m_ScriptAudioBuffers.exchange(nullptr))
    {
        buffers->~ScriptAudioBuffers();
        FreeWithLabel(buffers, kMemAudio);
    }
    GlobalGameManager::CleanupBeforeDestroy();
}

void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    ProcessScheduledSources();
    m_Listeners.ForEach([](AudioListener& listener) { listener.Update(); });
    m_Sources.ForEach([](AudioSource& source) { source.Update(); });
    AudioClockRecord& clock = GetAudioClockRecord();
    int rate = 0;
    FMOD_CHECK(m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr));
    clock.sampleRate = rate;
    const uint32_t paused = GetPlayerPause() != kPlayerRunning ? AudioClockRecord::kPlayerPaused : 0u;
    clock.flags = (clock.flags & ~uint32_t(AudioClockRecord::kPlayerPaused)) | AudioClockRecord::kUpdated | paused;
    FMOD_CHECK(m_FMODSystem->update());
    if (m_ResetRequested)
    {
        m_ResetRequested = false;
        ReinitializeAndReload();
    }
    DispatchConfigurationChanged();
    MixIntoOutputFile();
}

void AudioManager::DispatchConfigurationChanged()
{
    if (!m_ConfigurationChangedPending)
        return;
    const bool deviceWasChanged = m_DeviceChanged;
    m_ConfigurationChangedPending = false;
    m_DeviceChanged = false;
    if (m_ConfigurationChangedDepth++ < kMaxConfigurationChangedDepth)
    {
        EngineCallbacks::Get().audioConfigurationChanged.Invoke();
        if (s_ManagedConfigurationChanged != nullptr)
            s_ManagedConfigurationChanged(deviceWasChanged);
    }
    else
        ErrorString("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls "
                    "have been aborted after two recursions. Use the deviceWasChanged argument to only call "
                    "AudioSettings.SetConfiguration in response to device changes.");
    --m_ConfigurationChangedDepth;
}

uint64_t AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned hi = 0, lo = 0;
    FMOD_CHECK(m_FMODSystem->getDSPClock(&hi, &lo));
    return (uint64_t(hi) << 32) | lo;
}

void AudioManager::SetGlobalPause(bool pause)
{
    if (m_GlobalPause == pause)
        return;
    m_GlobalPause = pause;
    UpdatePauseClock();
    m_Sources.ForEach([](AudioSource& source) { source.UpdatePauseState(); });
}

void AudioManager::UpdatePauseClock()
{
    if (m_FMODSystem == nullptr)
        return;
    if (m_GlobalPause)
    {
        if (m_PauseStartTicks == 0)
            m_PauseStartTicks = GetDSPClock();
    }
    else if (m_PauseStartTicks != 0)
    {
        m_PausedDSPTicks += GetDSPClock() - m_PauseStartTicks;
        m_PauseStartTicks = 0;
    }
}

bool AudioManager::SelectDriverByGUID(const FMOD::Guid* identity)
{
    if (m_FMODSystem == nullptr)
        return false;
    if (IsDefaultDevice(identity))
    {
        m_ActiveOutputDevice = FMOD::Guid{};
        return m_FMODSystem->setDriver(0) == FMOD::kOk;
    }
    int numDrivers = 0, current = 0;
    if (FMOD_CHECK(m_FMODSystem->getNumDrivers(&numDrivers)) != FMOD::kOk ||
        FMOD_CHECK(m_FMODSystem->getDriver(&current)) != FMOD::kOk)
        return false;
    char name[64];
    FMOD::Guid driverIdentity{};
    if (m_FMODSystem->getDriverInfo(current, name, sizeof name, &driverIdentity) == FMOD::kOk &&
        SameDevice(driverIdentity, *identity))
        return true;
    for (int driver = 0; driver < numDrivers; ++driver)
    {
        if (m_FMODSystem->getDriverInfo(driver, name, sizeof name, &driverIdentity) != FMOD::kOk ||
            !SameDevice(driverIdentity, *identity))
            continue;
        const int result = m_FMODSystem->setDriver(driver);
        if (result == FMOD::kOk)
        {
            m_ConfigurationChangedPending = true;
            m_DeviceChanged = true;
            m_ActiveOutputDevice = *identity;
            return true;
        }
        if (result == FMOD::kErrOutputInit)
        {
            FMOD_CHECK(m_FMODSystem->setDriver(current));
            return false;
        }
    }
    return false;
}

FMOD::Result AudioManager::FMODSystemCallback(FMOD::System* system, FMOD::SystemCallbackType type, void*, void* data2)
{
    if (type == FMOD::kSystemCallbackDeviceListChanged)
    {
        AudioManager* manager = GetAudioManager();
        if (manager == nullptr || manager->m_FMODSystem != system)
            return FMOD::kOk;
        int numDrivers = 0;
        const int result = system->getNumDrivers(&numDrivers);
        if (numDrivers < 1)
            return FMOD::kOk;
        if (manager->SelectDriverByGUID(&manager->m_ActiveOutputDevice))
        {
            manager->m_ConfigurationChangedPending = true;
            manager->m_DeviceChanged = true;
        }
        else
        {
            WarningString(FormatToString("Default audio device was changed, but the audio system failed to initialize "
                                         "it (%s). Attempting to reset sound system.",
                                         (FMOD::ErrorString)(result))
                              .c_str());
            manager->m_ResetRequested = true;
        }
        return FMOD::kOk;
    }
    // Type 7 is refused when its second word is set.
    if (type == FMOD::SystemCallbackType(7))
        return data2 != nullptr ? FMOD::kErrInvalidParam : FMOD::kOk;
    return FMOD::kOk;
}

AudioManager* GetAudioManager()
{
    return static_cast<AudioManager*>(GameManagerByIndex(kAudioManager));
}
