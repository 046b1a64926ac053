#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Audio/sound/SoundList.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Core/Containers/WeakPtrSharedData.h"

// A weak handle to one playback: the playback deletes itself when its engine channel ends, and every
// handle then finds nothing. Owners test it before each use.
class SoundChannel
{
public:
    using SharedData = WeakPtr<SoundChannelInstance>::SharedData;

    SoundChannel() = default;
    explicit SoundChannel(SharedData* data);
    SoundChannel(const SoundChannel& other);
    SoundChannel& operator=(const SoundChannel& other);
    ~SoundChannel();

    static SoundChannel Create(const SoundHandle& sound, bool paused);

    SoundChannelInstance* operator->() const { return Get(); }
    SoundChannelInstance* Get() const { return m_Data != nullptr ? m_Data->GetTarget() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    SharedData* m_Data = nullptr;
};

// Who plays a channel (an audio source), told when the channel stops or dies so that it lets go of it.
class SoundChannelOwner
{
public:
    virtual void OnChannelEnded(SoundChannelInstance* channel) = 0;

protected:
    ~SoundChannelOwner() = default;
};

// One playback of a sound. It exists before the engine has a channel for it (its sound still opening,
// or playback deferred), so every setting is kept in the parameter buffer and handed to the engine
// channel once there is one. Main thread; the engine's end callback arrives during System::update.
class SoundChannelInstance
{
public:
    // Bits of the buffer's two pending words.
    enum Pending3D : uint16_t
    {
        kPending3DPosition = 1 << 0,
        kPending3DVelocity = 1 << 1,
        kPendingConeOrientation = 1 << 2,
        kPendingConeInside = 1 << 3,
        kPendingConeOutside = 1 << 4,
        kPendingConeOutsideVolume = 1 << 5,
        kPendingDopplerLevel = 1 << 6,
        kPendingMinDistance = 1 << 7,
        kPendingMaxDistance = 1 << 8,
        kPendingPanLevel = 1 << 9,
        kPendingSpread = 1 << 10,
        kPendingCallback = 1 << 11,
        kPendingChannelGroup = 1 << 12,
    };
    enum PendingOther : uint16_t
    {
        kPendingDelayHigh0 = 1 << 0,
        kPendingDelayLow0 = 1 << 4,
        kPendingPan = 1 << 8,
        kPendingPositionPCM = 1 << 9,
        kPendingPositionMS = 1 << 10,
        kPendingPriority = 1 << 11,
        kPendingReverb = 1 << 12,
        kPendingMute = 1 << 13,
        kPendingLoop = 1 << 14,
        kPendingAny = 1 << 15,
    };
    static constexpr int kDelayTypeCount = 4;

    struct ParameterBuffer
    {
        // Cleared at construction: nothing is sent until a setter marks it pending.
        FMOD::Vector position{};
        FMOD::Vector velocity{};
        FMOD::Vector coneOrientation{};
        float insideConeAngle = 0, outsideConeAngle = 0, outsideVolume = 0;
        float dopplerLevel = 0, minDistance = 0, maxDistance = 0, panLevel = 0, spread = 0;
        FMOD::ChannelCallback callback = nullptr;
        FMOD::ChannelGroup* group = nullptr;
        uint32_t delayHigh[kDelayTypeCount] = {};
        uint32_t delayLow[kDelayTypeCount] = {};
        float pan = 0;
        uint32_t positionPCM = 0;
        uint32_t positionMS = 0;
        int32_t priority = 0;
        FMOD::ReverbChannelProperties reverb{};
        bool mute = false;
        bool loop = false;
        uint16_t pending3D = 0;
        uint16_t pendingOther = 0;

        // Sends what is pending, in a fixed order, and clears it.
        void Apply(FMOD::Channel* channel);
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    virtual ~SoundChannelInstance();
    SoundChannelInstance(const SoundChannelInstance&) = delete;
    SoundChannelInstance& operator=(const SoundChannelInstance&) = delete;

    void SetFMODChannel(FMOD::Channel* channel);
    void ApplyBufferedParameters();
    void Update();
    void Stop();
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();

    int set3DAttributes(const FMOD::Vector* position, const FMOD::Vector* velocity);
    int set3DConeOrientation(const FMOD::Vector& orientation);
    int set3DConeSettings(float insideConeAngle, float outsideConeAngle, float outsideVolume);
    int set3DDopplerLevel(float level);
    int set3DMinMaxDistance(float minDistance, float maxDistance);
    int set3DPanLevel(float level);
    int set3DSpread(float spread);
    int setChannelGroup(FMOD::ChannelGroup* group);
    int setDelay(FMOD::DelayType type, uint32_t high, uint32_t low);
    int setMute(bool mute);
    int setPan(float pan);
    int setPriority(int32_t priority);
    int setReverbProperties(const FMOD::ReverbChannelProperties& properties);
    int SetPositionPCM(uint32_t samples);
    int SetLoop(bool loop);

    // The buffered words; the engine is never asked.
    void getDelay(FMOD::DelayType type, uint32_t& high, uint32_t& low) const;
    FMOD::Vector get3DConeOrientation();
    FMOD::ReverbChannelProperties getReverbProperties();
    bool isPlaying();

    void SetVolume(float volume) { m_Volume = volume; }
    void SetOneShotVolumeScale(float scale) { m_OneShotVolumeScale = scale; }
    void SetOneShot(bool oneShot) { m_Flags = oneShot ? (m_Flags | kFlagOneShot) : (m_Flags & ~kFlagOneShot); }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    void SetDopplerPitch(float pitch) { m_DopplerPitch = pitch; }
    // The owner's distance attenuation, set on the main thread by its 3D update and read by the engine's
    // roll-off callback on the mixer thread, which must not reach the owner or the listener.
    void SetRolloffGain(float gain) { m_RolloffGain.store(gain, std::memory_order_relaxed); }
    float GetRolloffGain() const { return m_RolloffGain.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { m_Paused = paused; }
    // Null: not owned.
    void SetOwner(SoundChannelOwner* owner) { m_Owner = owner; }
    SoundChannelOwner* GetOwner() const { return m_Owner; }
    bool IsStopped() const { return m_Stopped; }
    // Waits on its sound's pending list for the sound to open.
    bool IsPending() const { return m_PendingNode.IsLinked(); }
    FMOD::Channel* GetFMODChannel() const { return m_FMODChannel; }
    const ParameterBuffer& GetBuffer() const { return m_Buffer; }
    SoundChannel::SharedData* GetSharedData() const { return m_WeakData; }

    static FMOD::Result FMODChannelCallback(FMOD::Channel* channel, FMOD::ChannelCallbackType type, void* data1,
                                            void* data2);

private:
    friend class SoundHandle::Instance;
    friend class SoundManager;
    enum Flags : uint8_t
    {
        kFlagOneShot = 1 << 0,
    };

    // Marks a parameter pending without a channel; with one, clears it and answers true.
    bool SendNow(uint16_t& word, uint16_t bit);

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    FMOD::Channel* m_FMODChannel = nullptr;
    SoundHandle m_Sound;
    SoundListNode<SoundChannelInstance> m_SoundNode{this};
    SoundListNode<SoundChannelInstance> m_PendingNode{this};
    SoundListNode<SoundChannelInstance> m_ManagerNode{this};
    float m_Volume = 1;
    float m_OneShotVolumeScale = 1;
    float m_Pitch = 1;
    float m_DopplerPitch = 1;
    std::atomic<float> m_RolloffGain{1.0f};
    float m_BaseFrequency = 1;
    bool m_Paused;
    bool m_Stopped = false;
    uint8_t m_Flags = 0;
    SoundChannel::SharedData* m_WeakData = nullptr;
    SoundChannelOwner* m_Owner = nullptr;
};

template <> struct SoundUserDataTypeName<SoundChannelInstance>
{
    static constexpr const char* kText =
        "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]";
};
