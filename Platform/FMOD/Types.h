#pragma once
#include <cstdint>

// Codes, flags and records shared by every object of the audio engine.
namespace FMOD
{
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;

// Every call answers one of these; kOk is success. ErrorString gives each its text.
enum Result : int
{
    kOk = 0,
    kErrChannelAlloc = 10,
    kErrDSPConnection = 14,
    kErrFileBad = 19,
    kErrFileEof = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialized = 31,
    kErrFileNoHandle = 33,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrUnsupported = 80,
    kErrUninitialized = 85,
};

// The text of a result code; codes above the engine's last one are "Unknown error.".
// Parenthesised so that the engine log's ErrorString macro cannot expand it, whatever the include order.
const char*(ErrorString)(int code);

enum Mode : uint32_t
{
    kModeDefault = 0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeHardware = 0x20,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeAccurateTime = 0x4000,
    kModeNonBlocking = 0x10000,
    // The name passed to createSound is the sound's bytes, CreateSoundExInfo::length long.
    kModeOpenMemory = 0x20000000,
};

enum TimeUnit : uint32_t
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitRawBytes = 8,
};

enum DelayType : int
{
    kDelayDSPClockStart = 1,
    kDelayDSPClockEnd = 2,
    kDelayDSPClockPause = 3,
};

enum OpenState : int
{
    kOpenStateReady = 0,
    kOpenStateLoading = 1,
    kOpenStateError = 2,
};

enum ChannelCallbackType : int
{
    kChannelCallbackEnd = 0,
};

enum SystemCallbackType : int
{
    kSystemCallbackDeviceListChanged = 0,
};

enum OutputType : int
{
    // Mixes on the mixer thread at the pace of the clock and discards the result.
    kOutputNoSound = 1,
    // Mixes on the mixer thread at the pace of the clock into the WAV file set with setOutputPath.
    kOutputWavWriter = 2,
};

enum InitFlags : uint32_t
{
    kInitNormal = 0,
    // No mixer thread: the caller mixes each block with System::mixBlocks.
    kInitDriven = 0x1,
};

enum SpeakerMode : int
{
    kSpeakerModeRaw = 0,
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerModeQuad = 3,
    kSpeakerModeSurround = 4,
    kSpeakerMode5Point1 = 5,
    kSpeakerMode7Point1 = 6,
    kSpeakerModeStereoMatrix = 7,
};

enum SoundFormat : int
{
    kFormatNone = 0,
    kFormatPCM8 = 1,
    kFormatPCM16 = 2,
    kFormatPCM24 = 3,
    kFormatPCM32 = 4,
    kFormatPCMFloat = 5,
};

enum Resampler : int
{
    kResamplerLinear = 1,
};

enum SoundType : int
{
    kSoundTypeUnknown = 0,
    // The engine's own sound-bank container, which this engine does not read: it answers kErrFormat.
    kSoundTypeContainer = 8,
    kSoundTypeOggVorbis = 14,
    kSoundTypeWav = 20,
};

// Which allocations go through the memory callbacks, and what each allocation is for.
enum MemoryType : uint32_t
{
    kMemoryNormal = 0,
    kMemoryStreamFile = 1,
    kMemoryStreamDecode = 2,
    kMemorySample = 4,
    kMemoryDSPBuffer = 8,
    kMemoryAll = 0xffffffff,
};

constexpr int kChannelFree = -1;
constexpr int kMaxChannelsPerSound = 8;
constexpr unsigned kVersion = 0x00010000;

struct Vector
{
    float x, y, z;
};

struct Guid
{
    uint8_t bytes[16];
};

struct ReverbChannelProperties
{
    int direct;
    int room;
    uint32_t flags;
};

struct CreateSoundExInfo
{
    int cbsize;
    // Bytes of the sound from fileoffset; 0 reads to the end of the file.
    uint32_t length;
    uint32_t fileoffset;
    SoundType suggestedsoundtype;
    void* userdata;
};

using MemoryAllocCallback = void* (*)(unsigned size, MemoryType type, const char* source);
using MemoryReallocCallback = void* (*)(void* ptr, unsigned size, MemoryType type, const char* source);
using MemoryFreeCallback = void (*)(void* ptr, MemoryType type, const char* source);

using FileOpenCallback = Result (*)(const char* name, unsigned* filesize, void** handle, void** userdata);
using FileCloseCallback = Result (*)(void* handle, void* userdata);
using FileReadCallback = Result (*)(void* handle, void* buffer, unsigned sizebytes, unsigned* bytesread,
                                    void* userdata);
using FileSeekCallback = Result (*)(void* handle, unsigned pos, void* userdata);

using SystemCallback = Result (*)(System* system, SystemCallbackType type, void* data1, void* data2);
using ChannelCallback = Result (*)(Channel* channel, ChannelCallbackType type, void* data1, void* data2);
// Answers a 3D channel's gain for its distance from the listener; called on the mixer thread.
using RolloffCallback = float (*)(Channel* channel, float distance);

struct DSPState
{
    DSP* instance;
    void* plugindata;
};

using DSPCreateCallback = Result (*)(DSPState* state);
using DSPReleaseCallback = Result (*)(DSPState* state);
using DSPResetCallback = Result (*)(DSPState* state);
using DSPReadCallback = Result (*)(DSPState* state, float* in, float* out, unsigned length, int inchannels,
                                   int outchannels);
using DSPSetPositionCallback = Result (*)(DSPState* state, unsigned position);

struct DSPDescription
{
    char name[32];
    unsigned version;
    DSPCreateCallback create;
    DSPReleaseCallback release;
    DSPResetCallback reset;
    DSPReadCallback read;
    DSPSetPositionCallback setposition;
    int numparameters;
    void* userdata;
};
} // namespace FMOD
