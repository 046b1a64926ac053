#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GLEntryPointsGLES.h"

// One frame of the OpenGL ES device's GL calls, recorded through its wrapper's entry points with their
// arguments and the data they point to, and the plain loop made of it: the same calls on the same GL
// objects (the content's programs, meshes and textures as the device made them), less every call that
// sets a state already in effect or asks GL something. The plain loop is what a hand-written loop for
// that one frame would call; replayed, it draws the frame the device drew.
namespace glframerecording
{
// The entry points of the device's table.
#define TESSALY_COUNT_ENTRY(name, type) +1
constexpr int kEntryCount =
    0 TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_COUNT_ENTRY) TESSALY_GLES_EXTENSION_ENTRY_POINTS(TESSALY_COUNT_ENTRY);
#undef TESSALY_COUNT_ENTRY

// The most arguments an entry point takes (glCopyImageSubData's).
constexpr int kMaxArguments = 15;

struct RecordedCall
{
    int entry = 0;
    void (*replay)(const RecordedCall&) = nullptr;
    uint64_t words[kMaxArguments] = {};
    // What the argument at `pointerArgument` points to, where the call reads memory through it.
    std::vector<unsigned char> data;
    int pointerArgument = -1;
    // An upload of what the device wrote through a mapping: not a call the device made.
    bool stagedWrite = false;
};

struct Recording
{
    std::vector<RecordedCall> calls;
    // The calls the device made, the recorded uploads of mapped writes left out.
    size_t deviceCalls = 0;
    // Entry points called whose pointers the recording cannot follow (a mapped buffer, say): the frame
    // cannot be replayed while one is here.
    std::string unreplayable;
    // The draw framebuffer of the frame's last draw, clear or blit: where its picture ends up.
    GLuint pictureFramebuffer = 0;
    bool finished = false;
};

// Allocations made inside GL calls: the driver's (Mesa's C++ allocates through the engine's global new).
struct DriverAllocations
{
    uint64_t all = 0;
    uint64_t heap = 0;
};

// Routes every slot of `table` through a counter of the allocations made inside the calls, until
// the recording stops.
void StartCountingDriverAllocations(GLEntryPointsGLES& table);
DriverAllocations StopCountingDriverAllocations();

// Routes every slot of `table` through the recorder; until StopRecording, each call is counted and recorded.
void StartRecording(GLEntryPointsGLES& table);
// Gives the table its own entry points back and returns the frame recorded.
Recording StopRecording(GLEntryPointsGLES& table);

const char* EntryName(int entry);

// The calls of the plain loop, as positions in the recording: the recorded frame is replayed over and
// over, so each state starts as the frame before left it, while uniforms are set once a frame.
std::vector<size_t> PlainLoopCalls(const Recording& recording);

// Makes the calls at `positions` on the real entry points, then a glFinish when the frame had none.
void Replay(const Recording& recording, const std::vector<size_t>& positions);

// Clears the recording's picture framebuffer to magenta on the real entry points, so that a replay that
// draws nothing cannot pass for one that draws the picture; every state it changes is put back.
void ClearPicture(const Recording& recording);

// The RGBA pixels of the recording's picture framebuffer, read on the real entry points; every binding
// the read changes is put back.
std::vector<uint8_t> ReadPicture(const Recording& recording, int width, int height);
} // namespace glframerecording
