#include "Classes/Tessaly/tests/FrameProbe/GLFrameRecording.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace glframerecording
{
namespace
{
GLEntryPointsGLES s_Real;
bool s_Installed = false;
bool s_Recording = false;
bool s_CountingDriver = false;
DriverAllocations s_Driver;

// Adds the allocations made while it lives to the driver's.
class DriverAllocationScope
{
public:
    DriverAllocationScope()
        : m_All(AllocatorRegistryInstance().GetTotalAllocationCount()),
          m_Heap(AllocatorRegistryInstance().GetHeapAllocationCount())
    {
    }
    ~DriverAllocationScope()
    {
        s_Driver.all += AllocatorRegistryInstance().GetTotalAllocationCount() - m_All;
        s_Driver.heap += AllocatorRegistryInstance().GetHeapAllocationCount() - m_Heap;
    }
    DriverAllocationScope(const DriverAllocationScope&) = delete;
    DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;

private:
    uint64_t m_All;
    uint64_t m_Heap;
};
Recording s_Frame;
GLuint s_DrawFramebuffer = 0;
// Each entry's replay, filled as the hooks are installed.
void (*s_Replays[kEntryCount])(const RecordedCall&) = {};
// The ranges mapped, by buffer, whose writes a flush or the unmap copies into the recording.
struct MappedRange
{
    const unsigned char* pointer = nullptr;
    uint64_t target = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
    bool flushed = false;
};
std::map<uint64_t, MappedRange> s_Mapped;
// The buffer bound to each target, and the one mapped last.
std::map<uint64_t, uint64_t> s_BoundBuffers;
uint64_t s_MappedLast = 0;

#define TESSALY_ENTRY_NAME(name, type) #name,
const char* const kEntryNames[] = {TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_ENTRY_NAME)
                                       TESSALY_GLES_EXTENSION_ENTRY_POINTS(TESSALY_ENTRY_NAME)};
#undef TESSALY_ENTRY_NAME
static_assert(std::size(kEntryNames) == kEntryCount);

int EntryOf(std::string_view name)
{
    for (int entry = 0; entry < kEntryCount; ++entry)
        if (name == kEntryNames[entry])
            return entry;
    return -1;
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Calls that only ask GL something, or pace the frame against the GPU: a plain loop makes none of them.
bool IsQuery(std::string_view name)
{
    return StartsWith(name, "glGet") || StartsWith(name, "glIs") || name == "glCheckFramebufferStatus" ||
           name == "glFenceSync" || name == "glClientWaitSync" || name == "glDeleteSync" ||
           name == "glDebugMessageInsert";
}

// The component count of a glUniform*/glProgramUniform* vector call ("glUniform3fv" → 3), or of a
// matrix call ("glUniformMatrix3x4fv" → 12).
uint64_t UniformComponents(std::string_view name)
{
    const size_t matrix = name.find("Matrix");
    if (matrix != std::string_view::npos)
    {
        const uint64_t columns = uint64_t(name[matrix + 6] - '0');
        const uint64_t rows = name[matrix + 7] == 'x' ? uint64_t(name[matrix + 8] - '0') : columns;
        return columns * rows;
    }
    const size_t digit = name.find_first_of("1234");
    return digit == std::string_view::npos ? 0 : uint64_t(name[digit] - '0');
}

// Copies what the call reads through its pointer argument, or names it as one the recording cannot follow.
void FollowPointer(RecordedCall& call, std::string_view name)
{
    const auto copy = [&](int argument, uint64_t bytes)
    {
        const auto* source = reinterpret_cast<const unsigned char*>(call.words[argument]);
        call.pointerArgument = argument;
        if (source != nullptr)
            call.data.assign(source, source + bytes);
    };
    // Pointers that are offsets into a bound buffer travel as they are; a query's are where it answers.
    if (StartsWith(name, "glDrawElements") || name == "glVertexAttribPointer" || name == "glVertexAttribIPointer" ||
        name == "glDrawArraysIndirect" || IsQuery(name))
        return;
    const bool program = StartsWith(name, "glProgramUniform");
    if (StartsWith(name, "glUniform") || program)
    {
        const int first = program ? 1 : 0;
        const bool matrix = name.find("Matrix") != std::string_view::npos;
        copy(first + (matrix ? 3 : 2), call.words[first + 1] * UniformComponents(name) * 4);
    }
    else if (name == "glBufferSubData")
        copy(3, call.words[2]);
    else if (name == "glBufferData")
        copy(2, call.words[1]);
    else if (name == "glInvalidateFramebuffer")
        copy(2, call.words[1] * sizeof(GLenum));
    else if (name == "glDrawBuffers")
        copy(1, call.words[0] * sizeof(GLenum));
    else if (s_Frame.unreplayable.find(name) == std::string::npos)
        s_Frame.unreplayable += std::string(s_Frame.unreplayable.empty() ? "" : ", ") + std::string(name);
}

// What the device wrote into a mapped range, as the glBufferSubData a plain loop uploads it with.
void RecordMappedWrite(const MappedRange& mapped, uint64_t offset, uint64_t length)
{
    static const int upload = EntryOf("glBufferSubData");
    RecordedCall call;
    call.entry = upload;
    call.replay = s_Replays[upload];
    call.words[0] = mapped.target;
    call.words[1] = mapped.offset + offset;
    call.words[2] = length;
    call.pointerArgument = 3;
    call.data.assign(mapped.pointer + offset, mapped.pointer + offset + length);
    call.stagedWrite = true;
    s_Frame.calls.push_back(std::move(call));
}

void Record(int entry, void (*replay)(const RecordedCall&), std::initializer_list<uint64_t> words, bool pointers)
{
    const std::string_view name = kEntryNames[entry];
    // The writes are in the mapping until it is flushed or unmapped: they are recorded first.
    const uint64_t* arguments = words.begin();
    const bool unmaps = name == "glFlushMappedBufferRange" || name == "glUnmapBuffer";
    const auto mapped = unmaps ? s_Mapped.find(s_BoundBuffers[arguments[0]]) : s_Mapped.end();
    const bool mapping = mapped != s_Mapped.end() && mapped->second.pointer != nullptr;
    if (name == "glBindBuffer")
        s_BoundBuffers[arguments[0]] = arguments[1];
    else if (name == "glFlushMappedBufferRange" && mapping)
    {
        RecordMappedWrite(mapped->second, arguments[1], arguments[2]);
        mapped->second.flushed = true;
    }
    else if (name == "glUnmapBuffer" && mapping)
    {
        if (!mapped->second.flushed)
            RecordMappedWrite(mapped->second, 0, mapped->second.length);
        s_Mapped.erase(mapped);
    }
    else if (name == "glMapBufferRange")
    {
        s_MappedLast = s_BoundBuffers[arguments[0]];
        s_Mapped[s_MappedLast] = {nullptr, arguments[0], arguments[1], arguments[2], false};
    }
    RecordedCall call;
    call.entry = entry;
    call.replay = replay;
    std::copy(words.begin(), words.end(), call.words);
    if (pointers)
        FollowPointer(call, name);
    if (name == "glBindFramebuffer" && (call.words[0] == GL_FRAMEBUFFER || call.words[0] == GL_DRAW_FRAMEBUFFER))
        s_DrawFramebuffer = GLuint(call.words[1]);
    else if (StartsWith(name, "glDraw") || StartsWith(name, "glClear") || name == "glBlitFramebuffer")
        s_Frame.pictureFramebuffer = s_DrawFramebuffer;
    else if (name == "glFinish")
        s_Frame.finished = true;
    s_Frame.calls.push_back(std::move(call));
    ++s_Frame.deviceCalls;
}

template <class T> uint64_t Word(T value)
{
    static_assert(sizeof(T) <= sizeof(uint64_t));
    uint64_t word = 0;
    std::memcpy(&word, &value, sizeof(T));
    return word;
}

template <class T> T Unword(const RecordedCall& call, size_t argument)
{
    if constexpr (std::is_pointer_v<T>)
        if (int(argument) == call.pointerArgument && !call.data.empty())
            return reinterpret_cast<T>(const_cast<unsigned char*>(call.data.data()));
    T value;
    std::memcpy(&value, &call.words[argument], sizeof(T));
    return value;
}

template <int Tag, class Fn> struct Hook;
template <int Tag, class R, class... A> struct Hook<Tag, R (*)(A...)>
{
    static_assert(sizeof...(A) <= kMaxArguments);
    static inline R (*real)(A...) = nullptr;
    static inline int entry = 0;

    static R Call(A... arguments)
    {
        if (!s_Recording && !s_CountingDriver)
            return real(arguments...);
        std::optional<DriverAllocationScope> driver;
        if (s_CountingDriver)
            driver.emplace();
        if (!s_Recording)
            return real(arguments...);
        Record(entry, &Replay, {Word(arguments)...}, (std::is_pointer_v<A> || ...));
        if constexpr (std::is_pointer_v<R>)
        {
            R result = real(arguments...);
            if (std::string_view(kEntryNames[entry]) == "glMapBufferRange")
                s_Mapped[s_MappedLast].pointer = reinterpret_cast<const unsigned char*>(result);
            return result;
        }
        else
            return real(arguments...);
    }

    template <size_t... I> static void ReplayArguments(const RecordedCall& call, std::index_sequence<I...>)
    {
        real(Unword<A>(call, I)...);
    }
    static void Replay(const RecordedCall& call) { ReplayArguments(call, std::index_sequence_for<A...>{}); }
};

template <int Tag, class R, class... A> void Install(R (*&slot)(A...), int entry)
{
    if (!slot)
        return;
    Hook<Tag, R (*)(A...)>::real = slot;
    Hook<Tag, R (*)(A...)>::entry = entry;
    s_Replays[entry] = &Hook<Tag, R (*)(A...)>::Replay;
    slot = &Hook<Tag, R (*)(A...)>::Call;
}

// The state a recorded call sets, as a key and the value it gives it; an empty key for a call that
// sets no state the plain loop tracks. Keys of vertex-array state start with "va:", uniforms with "u:".
std::pair<std::string, std::string> StateOf(const RecordedCall& call, const std::map<std::string, std::string>& state)
{
    const std::string_view name = kEntryNames[call.entry];
    const auto words = [&](int from, int to)
    {
        std::string text;
        for (int i = from; i < to; ++i)
            text += std::to_string(call.words[i]) + ",";
        return text;
    };
    const auto current = [&](const std::string& key)
    {
        const auto found = state.find(key);
        return found == state.end() ? std::string("?") : found->second;
    };
    const auto data = [&] { return std::string(call.data.begin(), call.data.end()); };
    if (name == "glEnable" || name == "glDisable")
        return {"cap:" + words(0, 1), std::string(name)};
    if (name == "glEnableVertexAttribArray" || name == "glDisableVertexAttribArray")
        return {"va:attrib:" + words(0, 1), std::string(name)};
    if (name == "glVertexAttribPointer" || name == "glVertexAttribIPointer")
        return {"va:pointer:" + words(0, 1), std::string(name) + words(1, 6) + current("glBindBuffer:34962,")};
    if (name == "glBindBuffer")
        return {std::string(call.words[0] == GL_ELEMENT_ARRAY_BUFFER ? "va:" : "") + "glBindBuffer:" + words(0, 1),
                words(1, 2)};
    if (name == "glBindTexture")
        return {"glBindTexture:" + current("glActiveTexture:") + words(0, 1), words(1, 2)};
    // A texture keeps its parameters: they are state of the texture bound.
    if ((name == "glTexParameteri" || name == "glTexParameterf"))
        return {"tex:" + current("glBindTexture:" + current("glActiveTexture:") + words(0, 1)) + words(1, 2),
                words(2, 3)};
    // A uniform's value is its arguments up to the pointer, then the values it points to.
    const int valueEnd = call.pointerArgument >= 0 ? call.pointerArgument : kMaxArguments;
    if (StartsWith(name, "glProgramUniform"))
        return {"u:" + words(0, 2), std::string(name) + words(2, valueEnd) + data()};
    if (StartsWith(name, "glUniform") && name != "glUniformBlockBinding")
        return {"u:" + current("glUseProgram:") + words(0, 1), std::string(name) + words(1, valueEnd) + data()};
    // The calls whose first `keys` arguments name the state and whose others are its value.
    static const std::pair<std::string_view, int> kStates[] = {
        {"glUseProgram", 0},
        {"glActiveTexture", 0},
        {"glBindSampler", 1},
        {"glBindBufferBase", 2},
        {"glBindRenderbuffer", 1},
        {"glBindVertexArray", 0},
        {"glViewport", 0},
        {"glScissor", 0},
        {"glDepthFunc", 0},
        {"glDepthMask", 0},
        {"glColorMask", 0},
        {"glColorMaski", 1},
        {"glCullFace", 0},
        {"glFrontFace", 0},
        {"glBlendFuncSeparate", 0},
        {"glBlendEquationSeparate", 0},
        {"glBlendEquation", 0},
        {"glPolygonOffset", 0},
        {"glStencilFuncSeparate", 1},
        {"glStencilOpSeparate", 1},
        {"glStencilMask", 0},
        {"glClearColor", 0},
        {"glClearDepthf", 0},
        {"glClearStencil", 0},
        {"glPixelStorei", 1},
        {"glPatchParameteri", 1},
        {"glPolygonMode", 1},
    };
    for (const auto& [stateName, keys] : kStates)
        if (name == stateName)
            return {std::string(name) + ":" + words(0, keys), words(keys, kMaxArguments)};
    return {};
}

// Applies the call to the simulated state; false when it changes nothing there.
bool Apply(const RecordedCall& call, std::map<std::string, std::string>& state)
{
    const std::string_view name = kEntryNames[call.entry];
    if (name == "glBindFramebuffer")
    {
        const std::string framebuffer = std::to_string(call.words[1]);
        const bool draw = call.words[0] != GL_READ_FRAMEBUFFER;
        const bool read = call.words[0] != GL_DRAW_FRAMEBUFFER;
        const bool changes = (draw && state["fb:draw"] != framebuffer) || (read && state["fb:read"] != framebuffer);
        if (draw)
            state["fb:draw"] = framebuffer;
        if (read)
            state["fb:read"] = framebuffer;
        return changes;
    }
    auto [key, value] = StateOf(call, state);
    if (key.empty())
        return true;
    auto [slot, inserted] = state.try_emplace(key, value);
    if (!inserted && slot->second == value)
        return false;
    slot->second = value;
    // A vertex array carries its own attributes and element buffer.
    if (name == "glBindVertexArray")
        for (auto entry = state.begin(); entry != state.end();)
            entry = StartsWith(entry->first, "va:") ? state.erase(entry) : std::next(entry);
    return true;
}
} // namespace

const char* EntryName(int entry)
{
    return kEntryNames[entry];
}

namespace
{
void InstallHooks(GLEntryPointsGLES& table)
{
    if (s_Installed)
        return;
    s_Real = table;
    int entry = 0;
#define TESSALY_INSTALL_SLOT(name, type) Install<__COUNTER__>(table.name, entry++);
    TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_INSTALL_SLOT)
    TESSALY_GLES_EXTENSION_ENTRY_POINTS(TESSALY_INSTALL_SLOT)
#undef TESSALY_INSTALL_SLOT
    s_Installed = true;
}
} // namespace

void StartCountingDriverAllocations(GLEntryPointsGLES& table)
{
    InstallHooks(table);
    s_Driver = {};
    s_CountingDriver = true;
}

DriverAllocations StopCountingDriverAllocations()
{
    s_CountingDriver = false;
    return s_Driver;
}

void StartRecording(GLEntryPointsGLES& table)
{
    InstallHooks(table);
    s_Frame = {};
    GLint framebuffer = 0;
    s_Real.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    s_DrawFramebuffer = GLuint(framebuffer);
    s_Recording = true;
}

Recording StopRecording(GLEntryPointsGLES& table)
{
    s_Recording = false;
    s_CountingDriver = false;
    s_Mapped.clear();
    s_BoundBuffers.clear();
    table = s_Real;
    s_Installed = false;
    return std::move(s_Frame);
}

std::vector<size_t> PlainLoopCalls(const Recording& recording)
{
    std::map<std::string, std::string> state;
    for (const RecordedCall& call : recording.calls)
        Apply(call, state);
    for (auto entry = state.begin(); entry != state.end();)
        entry = StartsWith(entry->first, "u:") ? state.erase(entry) : std::next(entry);
    std::vector<size_t> positions;
    for (size_t i = 0; i < recording.calls.size(); ++i)
    {
        const RecordedCall& call = recording.calls[i];
        // The plain loop uploads what the device wrote through a mapping, and maps nothing.
        const std::string_view name = kEntryNames[call.entry];
        const bool mapping =
            name == "glMapBufferRange" || name == "glFlushMappedBufferRange" || name == "glUnmapBuffer";
        if (!IsQuery(name) && !mapping && Apply(call, state))
            positions.push_back(i);
    }
    return positions;
}

void Replay(const Recording& recording, const std::vector<size_t>& positions)
{
    for (const size_t position : positions)
    {
        const RecordedCall& call = recording.calls[position];
        call.replay(call);
    }
    if (!recording.finished)
        s_Real.glFinish();
}

void ClearPicture(const Recording& recording)
{
    GLint drawFramebuffer = 0;
    GLfloat clearColor[4] = {};
    GLboolean colorMask[4] = {};
    s_Real.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    const GLboolean scissor = s_Real.glIsEnabled(GL_SCISSOR_TEST);
    s_Real.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, recording.pictureFramebuffer);
    s_Real.glDisable(GL_SCISSOR_TEST);
    s_Real.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    s_Real.glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    s_Real.glClear(GL_COLOR_BUFFER_BIT);
    s_Real.glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    s_Real.glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    if (scissor)
        s_Real.glEnable(GL_SCISSOR_TEST);
    s_Real.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
}

std::vector<uint8_t> ReadPicture(const Recording& recording, int width, int height)
{
    GLint readFramebuffer = 0, packBuffer = 0, alignment = 4;
    s_Real.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    s_Real.glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    s_Real.glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    s_Real.glBindFramebuffer(GL_READ_FRAMEBUFFER, recording.pictureFramebuffer);
    s_Real.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    s_Real.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    s_Real.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    s_Real.glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    s_Real.glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer));
    s_Real.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    return pixels;
}
} // namespace glframerecording
