#include "Platform/FMOD/Sound.h"

#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/Entry.h"

namespace FMOD
{
Sound::Sound(System* system, Mode mode)
    : m_System(system), m_Mode(mode), m_Samples((mode & kModeCreateStream) ? kMemoryStreamDecode : kMemorySample)
{
}

unsigned Sound::FramesOf(unsigned value, TimeUnit unit) const
{
    return unit == kTimeUnitMS ? static_cast<unsigned>(uint64_t(value) * uint64_t(m_Frequency) / 1000) : value;
}

Result Sound::release()
{
    System* system = m_System;
    FMOD_ENTER(system, "Sound::release");
    {
        // A sound still opening is taken off the queue, or waited for when the opener has it.
        std::unique_lock<std::mutex> open(system->m_OpenLock);
        for (auto it = system->m_ToOpen.begin(); it != system->m_ToOpen.end(); ++it)
            if (*it == this)
            {
                system->m_ToOpen.erase(it);
                break;
            }
        system->m_OpenWake.wait(open, [&] { return system->m_Opening != this; });
    }
    system->ForgetSound(this);
    Delete(this);
    return kOk;
}

Result Sound::getNumSubSounds(int* numsubsounds)
{
    FMOD_ENTER(m_System, "Sound::getNumSubSounds");
    if (!numsubsounds)
        return kErrInvalidParam;
    *numsubsounds = 0;
    return kOk;
}

Result Sound::getSubSound(int, Sound** subsound)
{
    FMOD_ENTER(m_System, "Sound::getSubSound");
    if (subsound)
        *subsound = nullptr;
    return kErrInvalidParam;
}

Result Sound::getOpenState(OpenState* openstate)
{
    FMOD_ENTER(m_System, "Sound::getOpenState");
    if (!openstate)
        return kErrInvalidParam;
    *openstate = m_OpenState.load(std::memory_order_acquire);
    return kOk;
}

Result Sound::setLoopPoints(unsigned start, TimeUnit startunit, unsigned end, TimeUnit endunit)
{
    FMOD_ENTER(m_System, "Sound::setLoopPoints");
    if (!Ready())
        return kErrNotReady;
    if ((startunit != kTimeUnitPCM && startunit != kTimeUnitMS) || (endunit != kTimeUnitPCM && endunit != kTimeUnitMS))
        return kErrInvalidParam;
    const unsigned first = FramesOf(start, startunit);
    const unsigned last = FramesOf(end, endunit);
    if (first > last || last >= m_Frames)
        return kErrInvalidParam;
    m_LoopStart = first;
    m_LoopEnd = last;
    return kOk;
}

Result Sound::setUserData(void* userdata)
{
    FMOD_ENTER(m_System, "Sound::setUserData");
    m_UserData = userdata;
    return kOk;
}
} // namespace FMOD
