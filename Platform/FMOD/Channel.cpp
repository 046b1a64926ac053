#include "Platform/FMOD/Channel.h"

#include <cmath>

#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Entry.h"
#include "Platform/FMOD/Sound.h"

// Every channel call but these begins by finding its voice; an ended playback has none.
#define FMOD_CHANNEL(call)                                                                                             \
    FMOD_ENTER(m_System, call);                                                                                        \
    if (!m_Voice)                                                                                                      \
        return kErrInvalidHandle;                                                                                      \
    Voice& voice = *m_Voice

namespace FMOD
{
namespace
{
bool Within(float value, float low, float high)
{
    return value >= low && value <= high;
}

constexpr uint32_t kLoopBits = kModeLoopOff | kModeLoopNormal;
constexpr uint32_t kDimensionBits = kMode2D | kMode3D;
} // namespace

Result Channel::stop()
{
    FMOD_CHANNEL("Channel::stop");
    m_System->EndVoice(&voice);
    return kOk;
}

Result Channel::setPaused(bool paused)
{
    FMOD_CHANNEL("Channel::setPaused");
    voice.paused = paused;
    return kOk;
}

Result Channel::setVolume(float volume)
{
    FMOD_CHANNEL("Channel::setVolume");
    if (std::isnan(volume))
        return kErrInvalidParam;
    voice.volume = std::fmin(std::fmax(volume, 0.0f), 1.0f);
    return kOk;
}

Result Channel::setFrequency(float frequency)
{
    FMOD_CHANNEL("Channel::setFrequency");
    if (!std::isfinite(frequency))
        return kErrInvalidParam;
    voice.frequency = frequency;
    return kOk;
}

Result Channel::getFrequency(float* frequency)
{
    FMOD_CHANNEL("Channel::getFrequency");
    if (!frequency)
        return kErrInvalidParam;
    *frequency = voice.frequency;
    return kOk;
}

Result Channel::setPan(float pan)
{
    FMOD_CHANNEL("Channel::setPan");
    if (std::isnan(pan))
        return kErrInvalidParam;
    voice.pan = std::fmin(std::fmax(pan, -1.0f), 1.0f);
    return kOk;
}

Result Channel::setMute(bool mute)
{
    FMOD_CHANNEL("Channel::setMute");
    voice.mute = mute;
    return kOk;
}

Result Channel::setPriority(int priority)
{
    FMOD_CHANNEL("Channel::setPriority");
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    voice.priority = priority;
    return kOk;
}

Result Channel::setPosition(unsigned position, TimeUnit unit)
{
    FMOD_CHANNEL("Channel::setPosition");
    if (unit != kTimeUnitPCM && unit != kTimeUnitMS)
        return kErrInvalidParam;
    if (voice.dsp)
    {
        const unsigned frames =
            unit == kTimeUnitMS ? unsigned(uint64_t(position) * unsigned(m_System->m_SampleRate) / 1000) : position;
        DSP& dsp = *voice.dsp;
        return dsp.m_Description.setposition ? dsp.m_Description.setposition(&dsp.m_State, frames) : kOk;
    }
    const unsigned frame = voice.sound->FramesOf(position, unit);
    if (frame >= voice.sound->m_Frames)
        return kErrInvalidParam;
    voice.position = frame;
    return kOk;
}

Result Channel::setMode(Mode mode)
{
    FMOD_CHANNEL("Channel::setMode");
    uint32_t changed = voice.mode;
    if (mode & kLoopBits)
        changed = (changed & ~kLoopBits) | (mode & kLoopBits);
    if (mode & kDimensionBits)
        changed = (changed & ~kDimensionBits) | (mode & kDimensionBits);
    voice.mode = static_cast<Mode>(changed);
    return kOk;
}

Result Channel::setDelay(DelayType type, unsigned dspclock_hi, unsigned dspclock_lo)
{
    FMOD_CHANNEL("Channel::setDelay");
    const uint64_t tick = uint64_t(dspclock_hi) << 32 | dspclock_lo;
    switch (type)
    {
    case kDelayDSPClockStart:
        voice.delayStart = tick;
        return kOk;
    case kDelayDSPClockEnd:
        voice.delayEnd = tick;
        return kOk;
    case kDelayDSPClockPause:
        voice.delayPause = tick;
        return kOk;
    }
    return kErrInvalidParam;
}

Result Channel::setChannelGroup(ChannelGroup* group)
{
    FMOD_CHANNEL("Channel::setChannelGroup");
    voice.group = group ? group : m_System->m_Master;
    return kOk;
}

Result Channel::setCallback(ChannelCallback callback)
{
    FMOD_CHANNEL("Channel::setCallback");
    voice.callback = callback;
    return kOk;
}

Result Channel::setUserData(void* userdata)
{
    FMOD_CHANNEL("Channel::setUserData");
    voice.userdata = userdata;
    return kOk;
}

Result Channel::getUserData(void** userdata)
{
    FMOD_CHANNEL("Channel::getUserData");
    if (!userdata)
        return kErrInvalidParam;
    *userdata = voice.userdata;
    return kOk;
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    FMOD_CHANNEL("Channel::setReverbProperties");
    if (!properties)
        return kErrInvalidParam;
    voice.reverb = *properties;
    return kOk;
}

Result Channel::getReverbProperties(ReverbChannelProperties* properties)
{
    FMOD_CHANNEL("Channel::getReverbProperties");
    if (!properties)
        return kErrInvalidParam;
    *properties = voice.reverb;
    return kOk;
}

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    FMOD_CHANNEL("Channel::set3DAttributes");
    if (position)
        voice.position3D = *position;
    if (velocity)
        voice.velocity3D = *velocity;
    return kOk;
}

Result Channel::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    FMOD_CHANNEL("Channel::set3DMinMaxDistance");
    if (!(mindistance >= 0) || !(maxdistance >= mindistance))
        return kErrInvalidParam;
    voice.minDistance = mindistance;
    voice.maxDistance = maxdistance;
    return kOk;
}

Result Channel::set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume)
{
    FMOD_CHANNEL("Channel::set3DConeSettings");
    if (!Within(insideconeangle, 0, 360) || !Within(outsideconeangle, insideconeangle, 360) ||
        !Within(outsidevolume, 0, 1))
        return kErrInvalidParam;
    voice.coneInside = insideconeangle;
    voice.coneOutside = outsideconeangle;
    voice.coneOutsideVolume = outsidevolume;
    return kOk;
}

Result Channel::set3DConeOrientation(const Vector* orientation)
{
    FMOD_CHANNEL("Channel::set3DConeOrientation");
    if (!orientation)
        return kErrInvalidParam;
    voice.coneOrientation = *orientation;
    return kOk;
}

Result Channel::get3DConeOrientation(Vector* orientation)
{
    FMOD_CHANNEL("Channel::get3DConeOrientation");
    if (!orientation)
        return kErrInvalidParam;
    *orientation = voice.coneOrientation;
    return kOk;
}

Result Channel::set3DSpread(float angle)
{
    FMOD_CHANNEL("Channel::set3DSpread");
    if (!Within(angle, 0, 360))
        return kErrInvalidParam;
    voice.spread = angle;
    return kOk;
}

Result Channel::set3DPanLevel(float level)
{
    FMOD_CHANNEL("Channel::set3DPanLevel");
    if (!Within(level, 0, 1))
        return kErrInvalidParam;
    voice.panLevel = level;
    return kOk;
}

Result Channel::set3DDopplerLevel(float level)
{
    FMOD_CHANNEL("Channel::set3DDopplerLevel");
    if (!Within(level, 0, 5))
        return kErrInvalidParam;
    voice.dopplerLevel = level;
    return kOk;
}

Result Channel::isPlaying(bool* isplaying)
{
    FMOD_CHANNEL("Channel::isPlaying");
    if (!isplaying)
        return kErrInvalidParam;
    *isplaying = !voice.ended;
    return kOk;
}
} // namespace FMOD
