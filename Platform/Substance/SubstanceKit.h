#pragma once
#include <cstddef>
#include <cstdint>

// The procedural-texture kit: the linker joins the graphs of packages into linked data, the engine
// computes the linked outputs into pixels. Every operation returns kErrorNone or a kit error code.
// A context and everything created in it belong to one thread at a time.
//
// A package is text, one statement a line:
//   substance-package 1
//   graph <prototype name>
//   input <uid> <name> <internal type> [up to four default values]
//   output <uid> solid <colour>
//   output <uid> gradient <colour> <colour>          (left to right)
//   output <uid> noise <colour> <colour>             (mixed per pixel by "$randomseed")
//   output <uid> blend <image input> <colour> <factor>
//   end
// A colour is an input name or #rrggbbaa, a factor an input name or a number. The inputs
// "$outputsize" (log2 of width and height, default 8 8), "$randomseed" and "$time" are declared like
// any other and mean what their names say.
namespace substance
{
enum Error : int
{
    kErrorNone = 0,
    kErrorInvalidArgument = 1,
    kErrorBadPackage = 2,
    kErrorUnsupportedFormat = 3,
    kErrorUnknownUID = 4,
    kErrorBadLinkedData = 5,
    kErrorMisaligned = 6,
    kErrorOutOfMemory = 7,
    kErrorBadVersion = 8,
};

constexpr uint32_t kContextVersion = 0x10001;
constexpr int kLinkerTarget = 27;
constexpr int kCallbackUidCollision = 4;
constexpr int kShuffleConstant = 2;

enum CollisionKind : int
{
    kCollisionOutput = 0,
    kCollisionInput = 1,
};

enum SelectKind : int
{
    kSelectAdd = 1,
    kSelectClear = 2,
};

// Output format codes. The kit makes only kFormatRGBA8; the others are compressed forms it knows by
// code and refuses to shuffle into.
enum OutputFormat : int
{
    kFormatRGBA8 = 0,
    kFormatDXT1 = 1,
    kFormatPVRTC4 = 7,
    kFormatPVRTC2 = 11,
    kFormatDXT5 = 17,
};

enum SetInputFlags : uint32_t
{
    kSetInputValue = 0,
    kSetInputHint = 2048,
};

enum QueueFlags : uint32_t
{
    kQueueOutputs = 2,
    kQueueHint = 2050,
};

enum InputType : int
{
    kInputFloat1 = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInteger1 = 4,
    kInputImage = 5,
    kInputInteger2 = 8,
    kInputInteger3 = 9,
    kInputInteger4 = 10,
};

// One channel of a shuffled output: where it comes from and, when levels are on, the range its
// value is mapped to (low 1, high 0 inverts).
struct ChannelEntry
{
    uint32_t sourceUID;
    uint32_t sourceChannel;
    float levelLow;
    float levelHigh;
};

struct ChannelShuffle
{
    ChannelEntry channels[4];
    uint32_t levelsEnabled;
};
static_assert(sizeof(ChannelShuffle) == 68);

struct InputDesc
{
    uint32_t uid;
    int32_t type;
};

// A computed output. The pixels come from the engine context's allocation callback and belong to the
// receiver; every level follows the one before it.
struct TextureResult
{
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint8_t pixelFormat;
    uint8_t channelOrder;
    // 0 stands for the full chain for the size.
    uint8_t mipCount;
    uint8_t padding;
};
static_assert(sizeof(TextureResult) == 16);

// The value of an image input: the kit asks for its pixels through the texture-input callback
// when a computation needs them; the callback fills width, height and pixels (RGBA8 rows, top first).
struct InputImage
{
    void* userData;
    int32_t width;
    int32_t height;
    const uint8_t* pixels;
};

struct MemoryBudget
{
    uint8_t reserved0[4];
    uint8_t coreUsage[32];
    uint8_t reserved1[36];
    uint64_t bytes;
    uint8_t reserved2[32];
};
static_assert(sizeof(MemoryBudget) == 112);
static_assert(offsetof(MemoryBudget, coreUsage) == 4);
static_assert(offsetof(MemoryBudget, bytes) == 72);

struct LinkerContext;
struct LinkerHandle;
struct EngineContext;
struct Handle;

// Returns the user value it was given.
using UidCollisionCallback = void* (*)(void* userValue, int kind, uint32_t oldUID, uint32_t newUID);

struct EngineCallbacks
{
    void* (*allocate)(size_t size, size_t alignment);
    void (*outputComputed)(Handle* handle, uint32_t outputUID, const TextureResult& result);
    void (*inputImage)(Handle* handle, InputImage& image);
};

Error LinkerContextCreate(uint32_t version, int target, LinkerContext** context);
Error LinkerContextRelease(LinkerContext* context);
Error LinkerContextSetCallback(LinkerContext* context, int kind, UidCollisionCallback callback, void* userValue);
Error LinkerHandleCreate(LinkerContext* context, LinkerHandle** handle);
Error LinkerHandleRelease(LinkerHandle* handle);
Error substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t size);
Error LinkerHandleShuffleOutput(LinkerHandle* handle, int formatCode, int mipmaps, int constant,
                                const ChannelShuffle& shuffle, uint32_t* newUID);
Error LinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t inputUID, const int32_t (&value)[4]);
// Adds a package output or a shuffled one; the link keeps every shuffled output made from a selected
// output, and the shuffled outputs selected themselves.
Error substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int kind, uint32_t uid);
// The bytes stay valid until the handle is released.
Error substanceLinkerHandleLink(LinkerHandle* handle, const void** bytes, size_t* size);

Error EngineContextCreate(const EngineCallbacks& callbacks, EngineContext** context);
Error EngineContextRelease(EngineContext* context);
// The bytes must stay valid for the handle's life and be 8-byte aligned.
Error substanceHandleInit(EngineContext* context, const void* bytes, size_t size, Handle** handle);
Error HandleRelease(Handle* handle);
Error HandleGetInputDesc(Handle* handle, uint32_t index, InputDesc* desc);
// value: four floats, four int32s or an InputImage*, by type; unused with kSetInputHint.
Error HandleSetInput(Handle* handle, uint32_t flags, uint32_t index, int type, const void* value);
Error HandleQueueOutputs(Handle* handle, uint32_t flags, const uint32_t* uids, size_t count);
// Synchronous: every queued output reaches outputComputed before it returns; the queue is empty after.
Error HandleCompute(Handle* handle, uint32_t flags);
Error HandleClearQueue(Handle* handle);
// Takes effect at the next computation.
Error HandleSetMemoryBudget(Handle* handle, uint32_t flags, const MemoryBudget& budget);
} // namespace substance
