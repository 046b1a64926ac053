#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

// The audio engine: it owns the sounds, channels, groups and units made through it, the mixer and the
// output. Every call takes the system's lock, which the mixer holds while it mixes a block, so calls
// may come from any thread; callbacks run with the lock held (the end callbacks and the system
// callback on the calling thread, the roll-off and unit callbacks on the mixer's).
namespace FMOD
{
class Mixer;
class Output;
class SoundOpener;
struct Voice;

// Systems created and not yet released: the memory callbacks can be changed only while there are none.
extern std::atomic<int> g_LiveSystems;

Result System_Create(System** system);
// This engine writes no debug output: both answer kErrUnsupported.
Result Debug_GetLevel(unsigned* level);
Result Debug_SetLevel(unsigned level);

class System
{
public:
    Result release();
    Result getVersion(unsigned* version);

    // Set-up, before init.
    Result setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read, FileSeekCallback seek);
    // Sounds are read through the file callbacks this many bytes at a time.
    Result setStreamBufferSize(unsigned filebuffersize, TimeUnit unit);
    // No output device changes here, so the callback is kept but never called.
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result getNumDrivers(int* numdrivers);
    Result getDriver(int* driver);
    Result getDriverInfo(int id, char* name, int namelen, Guid* guid);
    Result setDriver(int driver);
    Result getDriverCaps(int id, unsigned* caps, SpeakerMode* controlpanelspeakermode);
    Result setOutput(OutputType output);
    // The WAV file kOutputWavWriter writes.
    Result setOutputPath(const char* path);
    // Mono and stereo are mixed; other modes answer kErrUnsupported.
    Result setSpeakerMode(SpeakerMode mode);
    Result getDSPBufferSize(unsigned* bufferlength, int* numbuffers);
    Result setDSPBufferSize(unsigned bufferlength, int numbuffers);
    Result getSoftwareFormat(int* samplerate, SoundFormat* format, int* numoutputchannels, int* maxinputchannels,
                             Resampler* resampler);
    // format: what the WAV writer writes (kFormatPCM16 or kFormatPCMFloat); 0 output channels follow the
    // speaker mode; sounds with more channels than maxinputchannels are refused.
    Result setSoftwareFormat(int samplerate, SoundFormat format, int numoutputchannels, int maxinputchannels,
                             Resampler resampler);
    // Voices beyond this many run silent.
    Result setSoftwareChannels(int numsoftwarechannels);
    // maxchannels: voices that can play at once. The extra driver data is not used by these outputs.
    Result init(int maxchannels, InitFlags flags, void* extradriverdata);
    // Ends every playback (running its end callback) and releases every sound, group and unit.
    Result close();

    // Runs the end callbacks of playbacks that ran to their end.
    Result update();
    // Driven mode only: mixes this many blocks now, into out (blocks × length × output channels floats,
    // or null) and into the output.
    Result mixBlocks(float* out, unsigned blocks);

    Result getMasterChannelGroup(ChannelGroup** group);
    // A new group plays into the master group until it is added to another.
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result createSound(const char* name_or_data, Mode mode, CreateSoundExInfo* exinfo, Sound** sound);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result playSound(int channelid, Sound* sound, bool paused, Channel** channel);
    // The unit's output, at the output's rate and channel count, is the channel's sound.
    Result playDSP(int channelid, DSP* dsp, bool paused, Channel** channel);
    Result getDSPClock(unsigned* hi, unsigned* lo);
    Result set3DSettings(float dopplerscale, float distancefactor, float rolloffscale);
    // Listener 0 only.
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward,
                                   const Vector* up);

private:
    friend class Sound;
    friend class Channel;
    friend class ChannelGroup;
    friend class DSP;
    friend class Mixer;
    friend class SoundOpener;
    friend Result System_Create(System** system);
    template <class T, class... Args> friend T* New(Args&&... args);
    template <class T> friend void Delete(T* object);

    struct Listener
    {
        Vector position = {0, 0, 0};
        Vector velocity = {0, 0, 0};
        Vector forward = {0, 0, 1};
        Vector up = {0, 1, 0};
    };

    static constexpr int kMaxVoices = 4095;

    System();
    ~System();

    int OutputChannels() const;
    Result PlayOn(Sound* sound, DSP* dsp, bool paused, Channel** channel);
    // Runs the end callback and frees the voice; the handle answers kErrInvalidHandle afterwards.
    void EndVoice(Voice* voice);
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);
    void ForgetDSP(DSP* dsp);
    void StopThreads();
    void MixerThreadMain();
    void OpenerThreadMain();
    void FreeEverything();

    std::recursive_mutex m_Lock;
    bool m_Initialized = false;
    bool m_Driven = false;

    FileOpenCallback m_FileOpen = nullptr;
    FileCloseCallback m_FileClose = nullptr;
    FileReadCallback m_FileRead = nullptr;
    FileSeekCallback m_FileSeek = nullptr;
    unsigned m_FileBufferSize = 16384;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_Rolloff = nullptr;

    OutputType m_OutputType = kOutputNoSound;
    char m_OutputPath[512] = {};
    SpeakerMode m_SpeakerMode = kSpeakerModeStereo;
    unsigned m_BufferLength = 1024;
    int m_NumBuffers = 4;
    int m_SampleRate = 48000;
    SoundFormat m_Format = kFormatPCM16;
    int m_OutputChannelsSet = 0;
    int m_MaxInputChannels = 8;
    int m_SoftwareChannels = 64;

    float m_DopplerScale = 1, m_DistanceFactor = 1, m_RolloffScale = 1;
    Listener m_Listener;

    Vec<Voice> m_Voices;
    Vec<Channel*> m_Handles;
    Vec<Sound*> m_Sounds;
    Vec<ChannelGroup*> m_Groups;
    Vec<DSP*> m_Units;
    uint64_t m_PlayOrder = 0;
    ChannelGroup* m_Master = nullptr;
    DSP* m_OutputUnit = nullptr;
    DSP* m_Reverb = nullptr;
    uint64_t m_Clock = 0;
    Mixer* m_Mixer = nullptr;
    Output* m_Output = nullptr;

    std::thread m_MixerThread;
    std::atomic<bool> m_MixerRunning{false};
    std::mutex m_PaceLock;
    std::condition_variable m_MixerWake;

    // Non-blocking sounds wait here for the opener thread.
    std::mutex m_OpenLock;
    std::condition_variable m_OpenWake;
    std::deque<Sound*> m_ToOpen;
    Sound* m_Opening = nullptr;
    bool m_OpenerRunning = false;
    std::thread m_OpenerThread;
};
} // namespace FMOD
