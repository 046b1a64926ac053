#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundList.h"
#include "Runtime/Audio/source/AudioBehaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Transfer/AnimationCurveTransfer.h"
#include "Runtime/Transfer/PPtrTransfer.h"

// The reference to the mixer group a source outputs to. No mixer class exists here, so the reference
// keeps its stored form and its remapping but is never followed; the routing does not use it.
struct OutputMixerGroupReference
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<AudioMixerGroup>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

// The component that plays clips at its game object's position: one main channel, any number of
// one-shots, and a dry and a wet group through which they reach the audio manager's groups. Every frame it
// gives the engine its channels' 3D attributes and distance curves, and answers the engine's roll-off
// callback with its own attenuation, which each 3D update leaves in the channel. Main thread, except the
// roll-off callback on the mixer thread, which reads only that.
class AudioSource : public AudioBehaviour, public SoundChannelOwner
{
    TESSALY_DECLARE_OBJECT_CLASS(AudioSource)

public:
    static constexpr int32_t kClassID = 82;
    static constexpr int kStoredVersion = 4;

    enum RolloffMode : int32_t
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemLabel label, ObjectCreationMode creationMode);
    ~AudioSource() override;

    void CheckConsistency() override;
    void ResetToDefaults() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Plays on awake while the world plays; unregistering stops everything and releases the groups.
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;
    // Stops everything and lets go of the filter units and the groups, for unregistration and an engine
    // restart.
    void ReleaseEngineObjects();
    void Update() override;
    void FixedUpdate() override;

    // 0 plays now, a negative time after that many seconds, a positive one at that time on the audio
    // manager's DSP time base; a paused source resumes where it was.
    void Play(double time);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    bool IsPlaying();
    // Each stores the limited value and applies it to every channel.
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPriority(int32_t priority);
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetDopplerLevel(float level);
    void SetSpatialize(bool spatialize);
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    AudioClip* GetClip() const { return m_AudioClip.Dereference(); }
    // Stops everything when the clip is another one.
    void SetClip(AudioClip* clip);

    void OnChannelEnded(SoundChannelInstance* channel) override;
    void UpdatePauseState();
    // The channels' position, velocity, distance curves, reverb send and Doppler pitch.
    void Update3D();
    static float RolloffCallback(FMOD::Channel* channel, float distance);

    // The audio manager's lists and scheduling.
    SoundListNode<AudioSource>& GetSourceNode() { return m_SourceNode; }
    SoundListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    double GetScheduledTime() const { return m_ScheduledTime; }
    void SetScheduledTime(double time) { m_ScheduledTime = time; }
    // The main channel starts at the DSP tick.
    void SetStartDelay(uint64_t tick);
    const SoundChannel& GetMainChannel() const { return m_Channel; }

    // The gain at the distance, in [0, 1].
    float CalculateAttenuation(float distance) const;
    // The spatial blend and the spread at the distance from the listener, each in [0, 1].
    float CalculateSpatialBlend(float distance) const;
    float CalculateSpread(float distance) const;
    // The reverb send's Room value at the distance, in millibels.
    int32_t CalculateReverbRoom(float distance) const;
    // The pitch factor of the source's motion relative to the listener's, faded by the spatial blend.
    float CalculateDopplerPitch(float spatialBlend, const Vector3f& position, const Vector3f& velocity,
                                const Vector3f& listenerPosition, const Vector3f& listenerVelocity) const;
    // Rebuilds the roll-off curve of a first-version source from its volume limits and factor.
    void BuildLegacyRolloffCurve(float rolloffFactor, float minVolume, float maxVolume);

    bool IsLoadedFromOlderVersion() const { return m_LoadedFromOlderVersion; }

    // After the behaviour fields: "OutputAudioMixerGroup", "m_audioClip", "m_PlayOnAwake", "m_Volume",
    // "m_Pitch", "Loop", "Mute", "Spatialize", "SpatializePostEffects", "Priority", "DopplerLevel",
    // "MinDistance", "MaxDistance", "Pan2D", "rolloffMode", "BypassEffects", "BypassListenerEffects",
    // "BypassReverbZones", then the roll-off, spatial-blend, spread and reverb-zone-mix curves.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    PPtr<AudioClip> m_AudioClip;
    OutputMixerGroupReference m_OutputAudioMixerGroup;
    bool m_PlayOnAwake = true;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Spatialize = false;
    bool m_SpatializePostEffects = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1;
    float m_MinDistance = 1;
    float m_MaxDistance = 500;
    float m_Pan2D = 0;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_ReverbZoneMixCustomCurve;

private:
    static void StaticInitialize();
    template <class TransferFunction> void TransferFirstVersion(TransferFunction& transfer);
    // Older curves were kept in distance units; they are now over distance / max distance.
    void NormaliseCurveTimes();
    // A curve over distance / max distance; a single key, or no max distance, gives its first key.
    float EvaluateDistanceCurve(const AnimationCurve& curve, float distance) const;

    struct OneShot
    {
        SoundListNode<OneShot> node{this};
        SoundChannel channel;
    };

    // Audio on and the source active and enabled (else the warning); then the groups are set up and the
    // clip's sound is asked for.
    bool PrepareToPlay(AudioClip* clip);
    void SetupGroups();
    void RouteGroups();
    // The units of the script filters on the game object; see AudioFilterDSPs.
    std::vector<FMOD::DSP*> CollectFilterDSPs(bool create) const;
    // Every filter unit but the one played goes on the wet group.
    void AttachFilterDSPs();
    void RemoveFilterDSPs();
    void ReleaseFilterDSPs();
    // Without a clip the first script filter plays as the main channel; false when nothing plays.
    bool PlayFirstFilter();
    void StopPlayingFilter();
    void ApplyParameters();
    void ReleaseGroups();
    void ShiftScheduledDelays(uint64_t samples);
    void UpdateChannel3D(SoundChannelInstance& channel, const Vector3f& position, const Vector3f& velocity);
    // Calls f on the main channel's instance, then on each one-shot's.
    template <class F> void ForEachChannel(F&& f);

    bool m_LoadedFromOlderVersion = false;
    SoundChannel m_Channel;
    SoundList<OneShot> m_OneShots;
    SoundListNode<AudioSource> m_SourceNode{this};
    SoundListNode<AudioSource> m_ScheduledNode{this};
    double m_ScheduledTime = 0;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    bool m_HasStartDelay = false;
    bool m_HasEndDelay = false;
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    uint64_t m_PauseDSPClock = 0;
    // Set until the first play.
    bool m_Paused = true;
    // The script filter played without a clip.
    FMOD::DSP* m_PlayingDSP = nullptr;
};

template <class F> void AudioSource::ForEachChannel(F&& f)
{
    if (SoundChannelInstance* main = m_Channel.Get())
        f(*main);
    m_OneShots.ForEach(
        [&](OneShot& shot)
        {
            if (SoundChannelInstance* instance = shot.channel.Get())
                f(*instance);
        });
}

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kStoredVersion);
    Behaviour::Transfer(transfer);
    constexpr bool kConverting = std::is_same_v<TransferFunction, SafeReadTransfer>;
    if constexpr (kConverting)
    {
        m_LoadedFromOlderVersion = !transfer.IsStoredVersion(kStoredVersion);
        if (transfer.IsStoredVersion(1))
        {
            TransferFirstVersion(transfer);
            return;
        }
    }
    transfer.Transfer(m_OutputAudioMixerGroup, "OutputAudioMixerGroup");
    transfer.Transfer(m_AudioClip, "m_audioClip");
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
        transfer.Align();
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_Loop, "Loop");
        transfer.Transfer(m_Mute, "Mute");
        transfer.Transfer(m_Spatialize, "Spatialize");
        transfer.Transfer(m_SpatializePostEffects, "SpatializePostEffects");
        transfer.Align();
        transfer.Transfer(m_Priority, "Priority");
        transfer.Transfer(m_DopplerLevel, "DopplerLevel");
        transfer.Transfer(m_MinDistance, "MinDistance");
        transfer.Transfer(m_MaxDistance, "MaxDistance");
        transfer.Transfer(m_Pan2D, "Pan2D");
        transfer.Transfer(m_RolloffMode, "rolloffMode");
        transfer.Transfer(m_BypassEffects, "BypassEffects");
        transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
        transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
        transfer.Align();
        transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
        transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
        transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
        transfer.Transfer(m_ReverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    }
    if constexpr (kConverting)
    {
        if (transfer.IsStoredVersion(2))
            NormaliseCurveTimes();
    }
}

template <class TransferFunction> void AudioSource::TransferFirstVersion(TransferFunction& transfer)
{
    float minVolume = 0, maxVolume = 1, rolloffFactor = 1;
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(minVolume, "m_MinVolume");
    transfer.Transfer(maxVolume, "m_MaxVolume");
    transfer.Transfer(rolloffFactor, "m_RolloffFactor");
    transfer.Transfer(m_Loop, "Loop");
    BuildLegacyRolloffCurve(rolloffFactor, minVolume, maxVolume);
    m_RolloffMode = kRolloffCustom;
}
