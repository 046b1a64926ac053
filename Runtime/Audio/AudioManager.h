#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/sound/SoundList.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineString.h"

class AudioListener;
class AudioSource;
class ScriptAudioBuffers;
class SoundManager;

// The project's audio settings and the running audio engine: it starts the engine with the settings
// and their fallbacks, builds the master groups every playback goes into, owns the sound manager and
// runs the per-frame audio update. Manager table index 3. Main thread; the engine calls its system
// callback during System::update, and the master clock unit runs on the mixer thread.
class AudioManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(AudioManager)

public:
    static constexpr int32_t kClassID = 11;

    // The settings the running engine was started with.
    struct Configuration
    {
        int32_t speakerMode = FMOD::kSpeakerModeStereo;
        int32_t sampleRate = 0;
        int32_t dspBufferSize = 0;
        int32_t virtualVoiceCount = 512;
        int32_t realVoiceCount = 32;
        bool virtualizeEffects = false;
    };

    // Receives the configuration-changed notification for scripts; the managed audio settings fill it
    // once that class exists. Null: scripts are not told.
    using ManagedConfigurationChangedCall = void (*)(bool deviceWasChanged);
    static void SetManagedConfigurationChangedCall(ManagedConfigurationChangedCall call);

    // How the engine is initialised: kInitDriven lets tests and tools mix blocks themselves.
    static void SetEngineInitFlags(FMOD::InitFlags flags);
    // The mix goes to this WAV file in place of the device, and each update mixes the audio of the time
    // the frame advanced, so a run on a fixed clock writes the same file each time. Empty: the device.
    static void SetEngineOutputFile(const char* path);

    AudioManager(MemLabel label, ObjectCreationMode creationMode);

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CleanupBeforeDestroy() override;

    // Stored in this order: "m_Volume", "Rolloff Scale", "Doppler Factor", "Default Speaker Mode",
    // "m_SampleRate", "m_DSPBufferSize", "m_VirtualVoiceCount", "m_RealVoiceCount", "m_SpatializerPlugin",
    // "m_DisableAudio", "m_VirtualizeEffects".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // False when audio stays off.
    bool InitFMOD();
    void CloseFMOD();
    void ReinitializeAndReload();
    // Starts the scheduled sources, then updates the listeners and the sources, each oldest first.
    void Update() override;
    void FixedUpdate();

    void SetGlobalPause(bool pause);
    bool IsAudioPaused() const { return m_GlobalPause; }
    // The engine's DSP clock, 0 without an engine.
    uint64_t GetDSPClock() const;
    uint64_t GetPausedDSPTicks() const { return m_PausedDSPTicks; }
    // Null or all zero selects the default driver.
    bool SelectDriverByGUID(const FMOD::Guid* identity);

    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    // The script filters' buffers, made with their array on first demand (from the mixer thread too);
    // null while audio is off.
    ScriptAudioBuffers* GetOrCreateScriptAudioBuffers();
    FMOD::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_ChannelGroup_FMODMaster; }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVolume; }
    bool HasSpatializerPlugin() const { return !m_SpatializerPlugin.empty(); }

    // A source is on the source list while it plays or is scheduled to; scheduling takes it off the
    // scheduled list first and keeps the time (0 now, negative a delay in seconds, positive an absolute
    // time on the manager's DSP time base). Removing takes it off both lists.
    void AddAudioSource(AudioSource& source);
    void RemoveAudioSource(AudioSource& source);
    void ScheduleAudioSource(AudioSource& source, double time);
    void UnscheduleAudioSource(AudioSource& source);
    void AddAudioListener(AudioListener& listener);
    void RemoveAudioListener(AudioListener& listener);
    // The listener registered last, null without one.
    AudioListener* GetAudioListener() const { return m_Listeners.Back(); }
    const Configuration& GetActiveConfiguration() const { return m_ActiveConfiguration; }
    int32_t GetLastStartupErrorCode() const { return m_LastStartupErrorCode; }
    const EngineString& GetLastStartupError() const { return m_LastStartupError; }

    static FMOD::Result FMODSystemCallback(FMOD::System* system, FMOD::SystemCallbackType type, void* data1,
                                           void* data2);

    float m_Volume = 1;
    float m_RolloffScale = 1;
    float m_DopplerFactor = 1;
    int32_t m_DefaultSpeakerMode = FMOD::kSpeakerModeStereo;
    int32_t m_SampleRate = 0;
    int32_t m_DSPBufferSize = 0;
    int32_t m_VirtualVoiceCount = 512;
    int32_t m_RealVoiceCount = 32;
    EngineString m_SpatializerPlugin;
    bool m_DisableAudio = false;
    bool m_VirtualizeEffects = true;

private:
    bool SetupOutput();
    bool CreateMasterGroups();
    void RerouteSFXReverb();
    void UpdatePauseClock();
    void ProcessScheduledSources();
    void DispatchConfigurationChanged();
    // Keeps the failure as the last start-up error and logs the step's message with its text.
    bool CheckFMODInit(int result, const char* message);
    bool SameConfigurationAsActive() const;

    // Mixes what the time since start-up owes the output file.
    void MixIntoOutputFile();
    // After a scene's objects were unloaded the script filters get a new array.
    static void RemakeScriptFilterBuffer(void* manager);

    static FMOD::InitFlags s_EngineInitFlags;
    static std::string s_EngineOutputFile;

    float m_AppliedVolume = 1;
    bool m_GlobalPause = false;
    FMOD::System* m_FMODSystem = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_UseVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_UseVolume = nullptr;
    uint32_t m_DriverCaps = 0;
    int32_t m_DriverSpeakerMode = FMOD::kSpeakerModeStereo;
    Configuration m_ActiveConfiguration;
    EngineString m_LastStartupError;
    int32_t m_LastStartupErrorCode = 0;
    uint64_t m_PausedDSPTicks = 0;
    uint64_t m_PauseStartTicks = 0;
    uint32_t m_DefaultDSPBufferLength = 0;
    SoundManager* m_SoundManager = nullptr;
    std::atomic<ScriptAudioBuffers*> m_ScriptAudioBuffers{nullptr};
    bool m_ConfigurationChangedPending = false;
    bool m_DeviceChanged = false;
    bool m_ResetRequested = false;
    int32_t m_ConfigurationChangedDepth = 0;
    FMOD::DSP* m_MasterDSP = nullptr;
    FMOD::Guid m_ActiveOutputDevice{};
    uint64_t m_FramesMixedIntoFile = 0;
    SoundList<AudioSource> m_Sources;
    SoundList<AudioSource> m_ScheduledSources;
    SoundList<AudioListener> m_Listeners;
};

AudioManager* GetAudioManager();
