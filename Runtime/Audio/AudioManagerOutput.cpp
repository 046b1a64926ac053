#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// The output's extra driver data: the platform's audio session category, and whether other audio may
// mix in.
struct OutputSessionData
{
    int32_t category;
    uint8_t reserved;
    uint8_t mixWithOthers;
};

OutputSessionData SessionData()
{
    OutputSessionData data{1, 0, 1};
    if (const PlayerSettings* settings = GetPlayerSettings())
    {
        const PlayerSettings::AudioSessionSetup setup = settings->GetAudioSessionSetup();
        data.category = setup.mode;
        data.mixWithOthers = setup.mixWithOtherAudio ? 1 : 0;
    }
    return data;
}
} // namespace

bool AudioManager::SetupOutput()
{
    CheckConsistency();

    int numDrivers = 0;
    const bool counted =
        CheckFMODInit(m_FMODSystem->getNumDrivers(&numDrivers), "FMOD failed to get number of drivers ... ");
    if ((!counted || numDrivers == 0 || m_DisableAudio) &&
        !CheckFMODInit(m_FMODSystem->setOutput(FMOD::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
        return false;

    int driver = 0;
    FMOD::SpeakerMode controlPanelMode = FMOD::kSpeakerModeStereo;
    if (!CheckFMODInit(m_FMODSystem->getDriver(&driver), "FMOD failed to get driver capabilities ... ") ||
        !CheckFMODInit(m_FMODSystem->getDriverCaps(driver, &m_DriverCaps, &controlPanelMode),
                       "FMOD failed to get driver capabilities ... "))
        return false;
    m_DriverSpeakerMode = controlPanelMode;

    m_ActiveConfiguration.speakerMode = m_DefaultSpeakerMode;
    m_ActiveConfiguration.sampleRate = m_SampleRate;
    m_ActiveConfiguration.dspBufferSize = m_DSPBufferSize;
    m_ActiveConfiguration.virtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveConfiguration.realVoiceCount = m_RealVoiceCount;
    m_ActiveConfiguration.virtualizeEffects = m_VirtualizeEffects;
    // A device set to fewer speakers than the project asks for wins, except over the matrix mode.
    if (m_DriverSpeakerMode < m_ActiveConfiguration.speakerMode &&
        m_ActiveConfiguration.speakerMode != FMOD::kSpeakerModeStereoMatrix)
        m_ActiveConfiguration.speakerMode = m_DriverSpeakerMode;

    if (m_FMODSystem->setSpeakerMode(FMOD::SpeakerMode(m_ActiveConfiguration.speakerMode)) != FMOD::kOk)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                      "stereo.");
        m_ActiveConfiguration.speakerMode = FMOD::kSpeakerModeStereo;
        if (!CheckFMODInit(m_FMODSystem->setSpeakerMode(FMOD::kSpeakerModeStereo),
                           "FMOD failed to set speaker mode ... "))
            return false;
    }

    unsigned bufferLength = 0;
    int numBuffers = 0;
    if (!CheckFMODInit(m_FMODSystem->getDSPBufferSize(&bufferLength, &numBuffers),
                       "FMOD failed to get number of DSP buffers"))
        return false;
    if (m_DefaultDSPBufferLength == 0)
        m_DefaultDSPBufferLength = bufferLength;
    const unsigned length = m_DSPBufferSize != 0 ? unsigned(m_DSPBufferSize) : m_DefaultDSPBufferLength;
    if (!CheckFMODInit(m_FMODSystem->setDSPBufferSize(length, numBuffers), "FMOD failed to set DSP Buffer size ... "))
        return false;

    int rate = 0;
    FMOD::SoundFormat format = FMOD::kFormatNone;
    FMOD::Resampler resampler = FMOD::kResamplerLinear;
    if (!CheckFMODInit(m_FMODSystem->getSoftwareFormat(&rate, &format, nullptr, nullptr, &resampler),
                       "FMOD failed to get driver capabilities ... "))
        return false;
    int result = m_FMODSystem->setSoftwareFormat(m_SampleRate != 0 ? m_SampleRate : rate, format, 0, 8, resampler);
    // A rate the device refuses leaves the one it has.
    if (result == FMOD::kErrInvalidParam)
        result = m_FMODSystem->setSoftwareFormat(rate, format, 0, 8, resampler);
    if (!CheckFMODInit(result, "FMOD failed to get driver capabilities ... "))
        return false;

    if (!CheckFMODInit(m_FMODSystem->setSoftwareChannels(m_RealVoiceCount),
                       "FMOD failed to set software channel count ... "))
        return false;

    FMOD::InitFlags flags = s_EngineInitFlags;
    if (!s_EngineOutputFile.empty())
    {
        if (!CheckFMODInit(m_FMODSystem->setOutput(FMOD::kOutputWavWriter), "FMOD failed to set the WAV output ... ") ||
            !CheckFMODInit(m_FMODSystem->setOutputPath(s_EngineOutputFile.c_str()),
                           "FMOD failed to set the WAV output ... "))
            return false;
        flags = FMOD::InitFlags(flags | FMOD::kInitDriven);
        m_FramesMixedIntoFile = 0;
    }
    OutputSessionData session = SessionData();
    if (m_FMODSystem->init(m_VirtualVoiceCount, flags, &session) != FMOD::kOk)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        FMOD_CHECK(m_FMODSystem->setOutput(FMOD::kOutputNoSound));
        if (!CheckFMODInit(m_FMODSystem->init(m_VirtualVoiceCount, flags, &session), "FMOD failed to initialize ... "))
            return false;
    }
    return true;
}

void AudioManager::MixIntoOutputFile()
{
    const TimeManager* time = GetTimeManager();
    if (s_EngineOutputFile.empty() || m_FMODSystem == nullptr || time == nullptr)
        return;
    int rate = 0;
    unsigned blockLength = 0;
    int blockCount = 0;
    FMOD_CHECK(m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr));
    FMOD_CHECK(m_FMODSystem->getDSPBufferSize(&blockLength, &blockCount));
    if (rate <= 0 || blockLength == 0)
        return;
    // Whole blocks of the time since start-up, so that every frame boundary falls on the same sample.
    const uint64_t owed = uint64_t(time->GetUnscaledTime() * rate) / blockLength * blockLength;
    if (owed <= m_FramesMixedIntoFile)
        return;
    FMOD_CHECK(m_FMODSystem->mixBlocks(nullptr, unsigned((owed - m_FramesMixedIntoFile) / blockLength)));
    m_FramesMixedIntoFile = owed;
}
