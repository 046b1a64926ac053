#include <algorithm>

#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/sound/SoundChannel.h"

// The order is the engine's: mute and the callback before anything can sound, the loop mode and the
// position before the group and the 3D settings that shape how it sounds.
void SoundChannelInstance::ParameterBuffer::Apply(FMOD::Channel* channel)
{
    if ((pendingOther & kPendingAny) == 0)
        return;
    pendingOther &= uint16_t(~kPendingAny);
    auto take = [](uint16_t& word, uint16_t bits)
    {
        const bool was = (word & bits) != 0;
        word &= uint16_t(~bits);
        return was;
    };
    if (take(pendingOther, kPendingMute))
        FMOD_CHECK(channel->setMute(mute));
    if (take(pending3D, kPendingCallback))
        FMOD_CHECK(channel->setCallback(callback));
    if (take(pendingOther, kPendingLoop))
        channel->setMode(loop ? FMOD::kModeLoopNormal : FMOD::kModeLoopOff);
    const uint32_t position_pcm = positionPCM;
    if (take(pendingOther, kPendingPositionPCM))
        FMOD_CHECK_AS(channel->setPosition(position_pcm, FMOD::kTimeUnitPCM),
                      "channel->setPosition(position_pcm, FMOD_TIMEUNIT_PCM)");
    const uint32_t position_ms = positionMS;
    if (take(pendingOther, kPendingPositionMS))
        FMOD_CHECK_AS(channel->setPosition(position_ms, FMOD::kTimeUnitMS),
                      "channel->setPosition(position_ms, FMOD_TIMEUNIT_MS)");
    if (take(pending3D, kPendingChannelGroup))
        FMOD_CHECK(channel->setChannelGroup(group));
    if (take(pendingOther, kPendingPriority))
        FMOD_CHECK(channel->setPriority(priority));
    const FMOD::ReverbChannelProperties reverbproperties = reverb;
    if (take(pendingOther, kPendingReverb))
        FMOD_CHECK(channel->setReverbProperties(&reverbproperties));
    // Type 0 is no delay the engine knows.
    static const char* const kDelayTexts[kDelayTypeCount] = {
        nullptr,
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, delayhi[FMOD_DELAYTYPE_DSPCLOCK_START], "
        "delaylo[FMOD_DELAYTYPE_DSPCLOCK_START])",
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_END, delayhi[FMOD_DELAYTYPE_DSPCLOCK_END], "
        "delaylo[FMOD_DELAYTYPE_DSPCLOCK_END])",
        "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_PAUSE, delayhi[FMOD_DELAYTYPE_DSPCLOCK_PAUSE], "
        "delaylo[FMOD_DELAYTYPE_DSPCLOCK_PAUSE])",
    };
    for (int type = FMOD::kDelayDSPClockStart; type <= FMOD::kDelayDSPClockPause; ++type)
        if (take(pendingOther, uint16_t(kPendingDelayHigh0 << type)))
            FMOD_CHECK_AS(channel->setDelay(FMOD::DelayType(type), delayHigh[type], delayLow[type]), kDelayTexts[type]);
    pendingOther &= uint16_t(~(kPendingDelayHigh0 | kPendingDelayLow0));
    if (take(pendingOther, kPendingPan))
        FMOD_CHECK(channel->setPan(pan));
    const FMOD::Vector pos = position;
    const FMOD::Vector vel = velocity;
    if ((pending3D & kPending3DPosition) != 0)
    {
        pending3D &= uint16_t(~(kPending3DPosition | kPending3DVelocity));
        FMOD_CHECK(channel->set3DAttributes(&pos, &vel));
    }
    const FMOD::Vector orientation = coneOrientation;
    if (take(pending3D, kPendingConeOrientation))
        FMOD_CHECK(channel->set3DConeOrientation(&orientation));
    const float insideconeangle = insideConeAngle, outsideconeangle = outsideConeAngle, outsidevolume = outsideVolume;
    if (take(pending3D, kPendingConeInside | kPendingConeOutside | kPendingConeOutsideVolume))
        FMOD_CHECK(channel->set3DConeSettings(insideconeangle, outsideconeangle, outsidevolume));
    const float dopplerlevel = dopplerLevel;
    if (take(pending3D, kPendingDopplerLevel))
        FMOD_CHECK(channel->set3DDopplerLevel(dopplerlevel));
    const float minDist = minDistance, maxDist = maxDistance;
    if (take(pending3D, kPendingMinDistance | kPendingMaxDistance))
        FMOD_CHECK(channel->set3DMinMaxDistance(minDist, maxDist));
    const float panlevel = std::clamp(panLevel, 0.0f, 1.0f);
    if (take(pending3D, kPendingPanLevel))
        FMOD_CHECK(channel->set3DPanLevel(panlevel));
    const float spreadAngle = std::clamp(spread, 0.0f, 360.0f);
    if (take(pending3D, kPendingSpread))
        FMOD_CHECK(channel->set3DSpread(spreadAngle));
}
