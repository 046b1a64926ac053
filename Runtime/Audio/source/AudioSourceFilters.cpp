#include <string>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/filter/AudioCustomFilter.h"
#include "Runtime/Audio/filter/AudioFilterDSPs.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace audiosourcefiltersdetail
{
void Warn(const AudioSource& source, const char* message)
{
    ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, source.GetInstanceID());
}
} // namespace audiosourcefiltersdetail

namespace asfd = audiosourcefiltersdetail;

AudioFilterDSPs AudioSource::CollectFilterDSPs(bool create) const
{
    return CollectScriptFilterDSPs(GetGameObject(), create);
}

void AudioSource::AttachFilterDSPs()
{
    if (m_WetGroup == nullptr)
        return;
    for (FMOD::DSP* dsp : CollectFilterDSPs(true))
    {
        AudioCustomFilter* filter = FilterOfDSP(*dsp);
        // A listener of the same game object that claimed the filter first keeps it in its place.
        if (dsp == m_PlayingDSP || filter == nullptr || filter->GetOwnerListener() != nullptr)
            continue;
        filter->SetOwnerSource(this);
        FMOD_CHECK(dsp->remove());
        FMOD_CHECK(m_WetGroup->addDSP(dsp));
    }
}

void AudioSource::RemoveFilterDSPs()
{
    for (FMOD::DSP* dsp : CollectFilterDSPs(false))
    {
        AudioCustomFilter* filter = FilterOfDSP(*dsp);
        if (filter != nullptr && filter->GetOwnerListener() == nullptr)
            FMOD_CHECK(dsp->remove());
    }
}

void AudioSource::ReleaseFilterDSPs()
{
    for (FMOD::DSP* dsp : CollectFilterDSPs(false))
    {
        AudioCustomFilter* filter = FilterOfDSP(*dsp);
        if (filter == nullptr || filter->GetOwnerListener() != nullptr)
            continue;
        // The claim ends with the unit, so a filter outliving this source never calls back into it.
        if (filter->GetOwnerSource() == this)
            filter->SetOwnerSource(nullptr);
        filter->ReleaseDSP();
    }
}

bool AudioSource::PlayFirstFilter()
{
    const AudioFilterDSPs dsps = CollectFilterDSPs(true);
    if (dsps.empty())
    {
        const std::string message = "Only custom filters can be played. Please add a custom filter or an audioclip "
                                    "to the audiosource (" +
                                    std::string(GetGameObject().GetName()) + ").";
        asfd::Warn(*this, message.c_str());
        return false;
    }
    FMOD::DSP* dsp = dsps.front();
    AudioCustomFilter* filter = FilterOfDSP(*dsp);
    if (filter == nullptr)
        return false;
    if (filter->GetOwnerListener() != nullptr)
    {
        asfd::Warn(*this, kFilterSharedWithListenerWarning);
        return false;
    }
    filter->SetOwnerSource(this);
    m_PlayingDSP = dsp;
    FMOD_CHECK(dsp->remove());
    FMOD::System* system = GetAudioManager()->GetFMODSystem();
    FMOD::Channel* channel = nullptr;
    const FMOD::Result result = system->playDSP(FMOD::kChannelFree, dsp, true, &channel);
    if (result == FMOD::kErrChannelAlloc)
    {
        asfd::Warn(*this, "Ran out of virtual channels. Sound will not be played.");
        return false;
    }
    if (result != FMOD::kOk)
    {
        ErrorString((std::string("Sound could not be played. FMOD Error: ") + (FMOD::ErrorString)(result)).c_str());
        return false;
    }
    FMOD_CHECK(channel->setMode(FMOD::Mode(FMOD::kModeLoopNormal | FMOD::kMode3D | FMOD::kModeSoftware)));
    int sampleRate = 0;
    FMOD_CHECK(system->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr));
    FMOD_CHECK(channel->setFrequency(float(sampleRate)));
    m_Channel = SoundChannel::Create(SoundHandle(), true);
    if (SoundChannelInstance* main = m_Channel.Get())
    {
        main->SetFMODChannel(channel);
        main->SetOwner(this);
    }
    return true;
}

void AudioSource::StopPlayingFilter()
{
    if (m_PlayingDSP == nullptr)
        return;
    FMOD_CHECK(m_PlayingDSP->remove());
    if (AudioCustomFilter* filter = FilterOfDSP(*m_PlayingDSP))
        filter->SetOwnerSource(nullptr);
    m_PlayingDSP = nullptr;
}
