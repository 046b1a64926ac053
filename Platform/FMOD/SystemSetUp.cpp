#include "Platform/FMOD/System.h"

#include <cstdio>
#include <cstring>

#include "Platform/FMOD/Entry.h"

// The calls that set the system up, and the 3D settings.
namespace FMOD
{
namespace
{
constexpr unsigned kMaxBufferLength = 16384;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
// The one driver of each output, with an identity of its own so it is never taken for "the default".
constexpr Guid kDriverGuid = {{'T', 'e', 's', 's', 'a', 'l', 'y', ' ', 'n', 'u', 'l', 'l', ' ', 'o', 'u', 't'}};
} // namespace

Result System::getVersion(unsigned* version)
{
    FMOD_ENTER(this, "System::getVersion");
    if (!version)
        return kErrInvalidParam;
    *version = kVersion;
    return kOk;
}

Result System::setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read,
                             FileSeekCallback seek)
{
    FMOD_BEFORE_INIT("System::setFileSystem");
    if (open && !read)
        return kErrInvalidParam;
    m_FileOpen = open;
    m_FileClose = close;
    m_FileRead = read;
    m_FileSeek = seek;
    return kOk;
}

Result System::setStreamBufferSize(unsigned filebuffersize, TimeUnit unit)
{
    FMOD_BEFORE_INIT("System::setStreamBufferSize");
    if (unit != kTimeUnitRawBytes || filebuffersize == 0)
        return kErrInvalidParam;
    m_FileBufferSize = filebuffersize;
    return kOk;
}

Result System::setCallback(SystemCallback callback)
{
    FMOD_ENTER(this, "System::setCallback");
    m_Callback = callback;
    return kOk;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    FMOD_ENTER(this, "System::set3DRolloffCallback");
    m_Rolloff = callback;
    return kOk;
}

Result System::getNumDrivers(int* numdrivers)
{
    FMOD_ENTER(this, "System::getNumDrivers");
    if (!numdrivers)
        return kErrInvalidParam;
    *numdrivers = 1;
    return kOk;
}

Result System::getDriver(int* driver)
{
    FMOD_ENTER(this, "System::getDriver");
    if (!driver)
        return kErrInvalidParam;
    *driver = 0;
    return kOk;
}

Result System::getDriverInfo(int id, char* name, int namelen, Guid* guid)
{
    FMOD_ENTER(this, "System::getDriverInfo");
    if (id != 0)
        return kErrInvalidParam;
    if (name && namelen > 0)
    {
        std::snprintf(name, size_t(namelen), "%s",
                      m_OutputType == kOutputWavWriter ? "WAV file writer" : "Null output");
    }
    if (guid)
        *guid = kDriverGuid;
    return kOk;
}

Result System::setDriver(int driver)
{
    FMOD_ENTER(this, "System::setDriver");
    return driver == 0 ? kOk : kErrInvalidParam;
}

Result System::getDriverCaps(int id, unsigned* caps, SpeakerMode* controlpanelspeakermode)
{
    FMOD_ENTER(this, "System::getDriverCaps");
    if (id != 0)
        return kErrInvalidParam;
    // A software mixer: no hardware capabilities.
    if (caps)
        *caps = 0;
    if (controlpanelspeakermode)
        *controlpanelspeakermode = kSpeakerModeStereo;
    return kOk;
}

Result System::setOutput(OutputType output)
{
    FMOD_BEFORE_INIT("System::setOutput");
    if (output != kOutputNoSound && output != kOutputWavWriter)
        return kErrInvalidParam;
    m_OutputType = output;
    return kOk;
}

Result System::setOutputPath(const char* path)
{
    FMOD_BEFORE_INIT("System::setOutputPath");
    if (!path || std::strlen(path) >= sizeof m_OutputPath)
        return kErrInvalidParam;
    std::strcpy(m_OutputPath, path);
    return kOk;
}

Result System::setSpeakerMode(SpeakerMode mode)
{
    FMOD_BEFORE_INIT("System::setSpeakerMode");
    if (mode != kSpeakerModeMono && mode != kSpeakerModeStereo)
        return kErrUnsupported;
    m_SpeakerMode = mode;
    return kOk;
}

Result System::getDSPBufferSize(unsigned* bufferlength, int* numbuffers)
{
    FMOD_ENTER(this, "System::getDSPBufferSize");
    if (bufferlength)
        *bufferlength = m_BufferLength;
    if (numbuffers)
        *numbuffers = m_NumBuffers;
    return kOk;
}

Result System::setDSPBufferSize(unsigned bufferlength, int numbuffers)
{
    FMOD_BEFORE_INIT("System::setDSPBufferSize");
    if (bufferlength == 0 || bufferlength > kMaxBufferLength || numbuffers < 2 || numbuffers > 16)
        return kErrInvalidParam;
    m_BufferLength = bufferlength;
    m_NumBuffers = numbuffers;
    return kOk;
}

Result System::getSoftwareFormat(int* samplerate, SoundFormat* format, int* numoutputchannels, int* maxinputchannels,
                                 Resampler* resampler)
{
    FMOD_ENTER(this, "System::getSoftwareFormat");
    if (samplerate)
        *samplerate = m_SampleRate;
    if (format)
        *format = m_Format;
    if (numoutputchannels)
        *numoutputchannels = OutputChannels();
    if (maxinputchannels)
        *maxinputchannels = m_MaxInputChannels;
    if (resampler)
        *resampler = kResamplerLinear;
    return kOk;
}

Result System::setSoftwareFormat(int samplerate, SoundFormat format, int numoutputchannels, int maxinputchannels,
                                 Resampler resampler)
{
    FMOD_BEFORE_INIT("System::setSoftwareFormat");
    if (samplerate < kMinSampleRate || samplerate > kMaxSampleRate ||
        (format != kFormatPCM16 && format != kFormatPCMFloat) || numoutputchannels < 0 || numoutputchannels > 2 ||
        maxinputchannels < 1 || maxinputchannels > kMaxChannelsPerSound || resampler != kResamplerLinear)
        return kErrInvalidParam;
    m_SampleRate = samplerate;
    m_Format = format;
    m_OutputChannelsSet = numoutputchannels;
    m_MaxInputChannels = maxinputchannels;
    return kOk;
}

Result System::setSoftwareChannels(int numsoftwarechannels)
{
    FMOD_BEFORE_INIT("System::setSoftwareChannels");
    if (numsoftwarechannels < 0 || numsoftwarechannels > kMaxVoices)
        return kErrInvalidParam;
    m_SoftwareChannels = numsoftwarechannels;
    return kOk;
}

Result System::set3DSettings(float dopplerscale, float distancefactor, float rolloffscale)
{
    FMOD_ENTER(this, "System::set3DSettings");
    if (!(dopplerscale >= 0) || !(distancefactor > 0) || !(rolloffscale >= 0))
        return kErrInvalidParam;
    m_DopplerScale = dopplerscale;
    m_DistanceFactor = distancefactor;
    m_RolloffScale = rolloffscale;
    return kOk;
}

Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    FMOD_ENTER(this, "System::set3DListenerAttributes");
    if (listener != 0)
        return kErrInvalidParam;
    if (position)
        m_Listener.position = *position;
    if (velocity)
        m_Listener.velocity = *velocity;
    if (forward)
        m_Listener.forward = *forward;
    if (up)
        m_Listener.up = *up;
    return kOk;
}
} // namespace FMOD
