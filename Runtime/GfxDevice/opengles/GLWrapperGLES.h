#pragma once
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GfxDevice/opengles/GLEntryPointsGLES.h"
#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"

struct GraphicsCaps;
struct GraphicsCapsGLES;

// Context identities: no context, and the context of an entry never bound.
constexpr uintptr_t kGLNoContext = static_cast<uintptr_t>(0xdeaddeaddeaddeadull);
constexpr uintptr_t kGLUnsetContext = ~static_cast<uintptr_t>(0);
// A deleted or failed GL object name; also what a name of another context is sent to GL as, so GL
// reports the mistake instead of acting on an unrelated object.
constexpr GLuint kGLInvalidName = 0xFFFFFFFF;

// Framebuffers and vertex arrays are not shared between contexts: their names travel with the context
// that made them.
struct PerContextNameGLES
{
    GLuint name = 0;
    uintptr_t context = kGLUnsetContext;
};

enum GLSubmitMode
{
    kGLSubmitFlush = 0,
    kGLSubmitFinish = 1,
};

// Stages of a GPU program, in the program code's order.
enum GLShaderStage
{
    kGLStageVertex = 0,
    kGLStageTessControl = 1,
    kGLStageTessEvaluation = 2,
    kGLStageGeometry = 3,
    kGLStageFragment = 4,
    kGLStageCompute = 5,
    kGLStageCount = 6,
};

enum GLCullMode
{
    kGLCullOff = 0,
    kGLCullFront = 1,
    kGLCullBack = 2,
};

enum GLVertexAttribKind
{
    kGLAttribFloat = 0,
    kGLAttribNormalized = 1,
    kGLAttribInteger = 2,
};

struct StencilStateGLES;

// What the state reset needs of the current context's record: its default framebuffer and the vertex
// array that stands for "no vertex array" (created on first need).
struct GLContextDefaultsGLES
{
    GLuint defaultFramebuffer = 0;
    PerContextNameGLES defaultVertexArray;
};

constexpr int kGLMaxTextureUnits = 32;
constexpr int kGLMaxVertexAttributes = 15;
constexpr int kGLMaxUniformBufferSlots = 64;
constexpr int kGLMaxStorageBufferSlots = 24;
constexpr int kGLMaxAtomicCounterSlots = 8;
constexpr int kGLCachedBufferTargets = 6;

// Every GL call of the OpenGL ES device goes through this object: the entry points resolved by name,
// the translation tables, and a shadow of the GL state it set, so that a setter whose value is in effect
// costs no call. Used by the one thread that runs the device; it records that thread but does not check.
class GLWrapperGLES
{
public:
    GLWrapperGLES();
    ~GLWrapperGLES();
    GLWrapperGLES(const GLWrapperGLES&) = delete;
    GLWrapperGLES& operator=(const GLWrapperGLES&) = delete;

    // Makes this the current wrapper, loads the entry points, detects the capabilities into `caps` and
    // `gles` and fills the tables for them. The context must be current.
    void Init(GraphicsCaps& caps, GraphicsCapsGLES& gles, int level);

    // Refuses kGLNoContext.
    bool SetCurrentContext(uintptr_t context);
    uintptr_t GetCurrentContext() const { return m_Context; }
    int Level() const { return m_Level; }
    const GLEnumTablesGLES& Tables() const { return *m_Tables; }
    GLEnumTablesGLES& MutableTables() { return *m_Tables; }

    bool QueryExtension(const char* name) const;
    // At ES 2.0 the string as GL gives it; else each name after one blank.
    EngineString GetExtensionString() const;
    // 0 vendor, 1 renderer, 2 version, 3 extensions.
    EngineString GetDriverString(int which) const;
    void Submit(GLSubmitMode mode);
    // While set, draws and clears make no GL call: every other call goes on as ever, so the state, the
    // buffers, the textures and the device's counters are what they would be, and each surface keeps the
    // pixels it had.
    void SetDrawsDiscarded(bool discarded) { m_DrawsDiscarded = discarded; }
    bool DrawsDiscarded() const { return m_DrawsDiscarded; }

    void InsertDebugMessage(const char* text);
    void SetObjectLabel(GLObjectLabelKind kind, GLuint name, const char* label);
    void GetObjectLabel(GLObjectLabelKind kind, GLuint name, GLsizei bufferSize, GLsizei* length, char* label);

    // Shader stages and programs. A failed or deleted name becomes kGLInvalidName; the delete calls skip
    // 0 and kGLInvalidName.
    GLuint CreateShader(GLShaderStage stage, const char* source);
    // False after printing the source and the driver's log; the shader is then deleted.
    bool CheckShader(GLuint& shader);
    void DeleteShader(GLuint& shader);
    // Attaches every stage that is not 0, in argument order; does not link.
    GLuint CreateGraphicsProgram(GLuint vertex, GLuint tessControl, GLuint tessEvaluation, GLuint geometry,
                                 GLuint fragment);
    GLuint CreateComputeProgram(GLuint compute);
    void LinkProgram(GLuint program);
    // False after reporting the driver's log; the program is then deleted.
    bool CheckProgram(GLuint& program);
    void DeleteProgram(GLuint& program);
    // Reports each pending GL error (at most eleven) with the caller's place; true when none was pending.
    bool CheckGLError(const char* prefix, const char* file, int line);

    // Textures, samplers and renderbuffers. Formats are rows of the format table; every call that binds
    // a texture to work on it leaves the active unit's binding as it found it.
    GLuint GenTexture();
    GLuint CreateTexture(int dimension, uint32_t formatRow, int mipCount, int width, int height, int depth);
    // The number of mip levels the texture really has.
    int TextureStorage(GLuint texture, int dimension, uint32_t formatRow, int mipCount, int width, int height,
                       int depth);
    // For the texture bound by the caller; false (reported) when the size is not a whole number of pages.
    bool TextureStorageSparse(int dimension, uint32_t formatRow, int levels, int width, int height, int* pageWidth,
                              int* pageHeight, int* sparseLevels);
    void CommitTexturePage(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                           bool commit);
    void UploadTexture(GLuint texture, int dimension, int faceOrSlice, uint32_t formatRow, int level, int width,
                       int height, int depth, int imageSize, const void* data);
    void UploadTextureRegion(GLuint texture, int dimension, uint32_t formatRow, int level, int x, int y, int z,
                             int width, int height, int depth, int imageSize, const void* data);
    struct TextureImageRef
    {
        GLuint texture;
        int dimension;
        int mip;
        int sliceOrZ;
        int x;
        int y;
    };
    void CopyTextureImage(const TextureImageRef& source, const TextureImageRef& destination, int width, int height,
                          int depth, int mipCount, int sliceCount);
    void GenerateMipmap(GLuint texture, int dimension);
    void DeleteTexture(GLuint& texture);
    // On the texture bound by the caller. Compare mode 0 compares against the reference, 1 does not. The
    // values set last on each texture are remembered: setting them again makes no call.
    void TextureSampling(int dimension, int filter, int wrap, int anisotropy, bool hasMipMaps, int compareMode,
                         float mipBias, int sRGBDecode);
    // Whether TextureSampling set these values on the texture last, so that setting them again would
    // make no call.
    bool HasTextureSampling(GLuint texture, int filter, int wrap, int anisotropy, bool hasMipMaps, int compareMode,
                            float mipBias, int sRGBDecode) const
    {
        const auto applied = m_TextureSampling.find(texture);
        return m_Caching && applied != m_TextureSampling.end() &&
               applied->second ==
                   TextureSamplingState{filter, wrap, anisotropy, compareMode, sRGBDecode, mipBias, hasMipMaps};
    }
    // After a sampling parameter of the texture was set another way.
    void ForgetTextureSampling(GLuint texture) { m_TextureSampling.erase(texture); }
    void TextureSwizzle(int dimension, int preset);
    GLuint CreateSampler(int filter, int wrap, int anisotropy);
    void DeleteSampler(GLuint& sampler);
    GLuint CreateRenderbuffer(int samples, uint32_t formatRow, int width, int height);
    void DeleteRenderbuffer(GLuint& renderbuffer);
    GLuint BoundTexture(int unit) const { return m_Textures[unit]; }
    int ActiveTextureUnit() const { return static_cast<int>(m_ActiveUnit); }

    // Buffer objects, each bound through BindBuffer (which may pick another target).
    GLuint CreateBuffer(GLBufferTargetIndex target, GLsizeiptr size, const void* data, GLenum hint);
    void BufferData(GLuint buffer, GLBufferTargetIndex target, GLsizeiptr size, const void* data, GLenum hint);
    void BufferSubData(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr size, const void* data);
    void* MapBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length, GLbitfield access);
    void UnmapBuffer(GLuint buffer, GLBufferTargetIndex target);
    void FlushMappedBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length);
    void CopyBufferSubData(GLuint source, GLuint destination, GLintptr sourceOffset, GLintptr destinationOffset,
                           GLsizeiptr size);
    void ClearBuffer(GLuint buffer, GLBufferTargetIndex target, GLintptr offset, GLsizeiptr length);
    // Unbinds the buffer from every cached binding that holds it first.
    void DeleteBuffer(GLuint& buffer);
    GLuint UniformBufferBinding(int index) const { return m_UniformBuffers[index]; }

    // Framebuffer objects, which belong to the context that made them.
    PerContextNameGLES CreateFramebuffer();
    // Rebinds a binding that held the framebuffer to the default one (or to 0 when it is the default).
    void DeleteFramebuffer(PerContextNameGLES& framebuffer, PerContextNameGLES defaultFramebuffer);
    void DrawBuffers(int count, const GLenum* buffers);
    bool CheckFramebufferStatus(PerContextNameGLES framebuffer);
    struct FramebufferBitsGLES
    {
        GLint red, green, blue, alpha, depth, stencil, sampleBuffers, samples, coverageBuffers, coverageSamples;
    };
    // Of the bound draw framebuffer.
    FramebufferBitsGLES QueryFramebufferBits() const;
    struct BlitRect
    {
        int x, y, width, height;
    };
    // readBuffer is an entry of the read-buffer table (1 leaves the read buffer alone), maskIndex one of
    // the blit-mask table. A scaled multisample source goes through `intermediate` where the device cannot
    // scale while it resolves.
    void BlitFramebuffer(PerContextNameGLES source, int readBuffer, PerContextNameGLES destination,
                         PerContextNameGLES intermediate, BlitRect sourceRect, BlitRect destinationRect, int maskIndex);
    void ResolveFramebuffer(PerContextNameGLES source, int readBuffer, PerContextNameGLES destination, int width,
                            int height, int maskIndex);

    // The state cache.
    void ResetStateCache(GLContextDefaultsGLES& defaults);
    bool IsCaching() const { return m_Caching; }
    // Off, every state call reaches GL until the next cache reset: the benchmarks measure the cache so.
    void SetCaching(bool caching) { m_Caching = caching; }

    void UseProgram(GLuint program, bool usesPatches);
    GLuint CurrentProgram() const { return m_Program; }
    bool ProgramUsesPatches() const { return m_ProgramUsesPatches; }
    void BindFramebuffer(GLFramebufferTargetIndex index, PerContextNameGLES framebuffer);
    PerContextNameGLES GetFramebufferBinding(GLFramebufferTargetIndex index) const { return m_Framebuffers[index]; }
    // After framebuffers were bound behind the wrapper: the next bind of either target reaches GL.
    void ForgetFramebufferBindings()
    {
        m_Framebuffers[kGLFramebufferDraw] = m_Framebuffers[kGLFramebufferRead] = {kGLInvalidName, kGLNoContext};
    }
    void Enable(GLCapability capability);
    void Disable(GLCapability capability);
    bool IsEnabled(GLCapability capability) const { return (m_EnabledCaps & (1u << capability)) != 0; }
    void ActivateTextureUnit(int unit);
    void BindTexture(GLuint texture, int dimension);
    void BindTextureOnUnit(int unit, GLuint texture, int dimension);
    void BindSampler(int unit, GLuint sampler);
    // Returns the GL target the buffer was bound to.
    GLenum BindBuffer(GLuint buffer, GLBufferTargetIndex target);
    void UnbindBuffer(GLBufferTargetIndex target);
    void BindElementArrayBuffer(GLuint buffer);
    void BindUniformBuffer(int index, GLuint buffer);
    void BindStorageBuffer(int index, GLuint buffer);
    void BindAtomicCounterBuffer(int index, GLuint buffer);
    PerContextNameGLES CreateVertexArray();
    void BindVertexArray(PerContextNameGLES vertexArray);
    bool IsVertexArray(PerContextNameGLES vertexArray);
    void VertexAttribPointer(int index, GLuint buffer, GLVertexAttribKind kind, int components, int format, int stride,
                             uintptr_t offset);
    void DisableVertexAttrib(int index);
    void SetPatchVertices(int count);
    // Stencil states are shared objects: the same object and reference applied last make no call.
    void SetStencilState(const StencilStateGLES* state, int reference);
    void SetPolygonMode(bool wireframe);
    void SetCullMode(GLCullMode mode);

    // Indices are 16-bit; the mode is GL_PATCHES while the current program uses patches.
    void DrawArrays(int topology, int first, int count, int instances);
    void DrawElements(int topology, uintptr_t byteOffset, int count, int baseVertex, int instances);
    void DrawArraysIndirect(int topology, GLuint buffer, uintptr_t byteOffset);
    void DrawElementsIndirect(int topology, GLuint buffer, uintptr_t byteOffset);
    void DispatchCompute(int x, int y, int z);
    void DispatchComputeIndirect(GLuint buffer, uintptr_t byteOffset);
    void Clear(GLbitfield flags, const float color[4], bool alphaOnly, int stencil, float depth);

    // The entry points; a test may replace one to watch the calls that reach GL.
    GLEntryPointsGLES gl;

private:
    struct VertexAttribCache
    {
        uint64_t offset;
        uint32_t stride;
        GLuint buffer;
        uint8_t descriptor;
    };
    struct TextureSamplingState
    {
        int filter, wrap, anisotropy, compareMode, sRGBDecode;
        float mipBias;
        bool hasMipMaps;
        bool operator==(const TextureSamplingState&) const = default;
    };
    struct DebugMessageRecord
    {
        GLWrapperGLES* wrapper;
        uint32_t words[3];
    };

    GLuint ForContext(PerContextNameGLES name) const;
    GLenum PrimitiveMode(int topology) const;
    // The steps of ResetStateCache, each setting GL to the defaults the cache then records.
    void ResetRasterStateCache();
    void ResetSamplerAndBufferBindings(int units);
    void ResetTextureAndFramebufferBindings(int units, const GLContextDefaultsGLES& defaults);
    // Makes the context's default vertex array on first use.
    void ResetVertexInputCache(GLContextDefaultsGLES& defaults);
    GLenum BindCachedBuffer(int slot, GLenum target, GLuint buffer);

    std::unique_ptr<GLEnumTablesGLES> m_Tables;
    std::unique_ptr<DebugMessageRecord> m_DebugRecord;
    const GraphicsCaps* m_Caps = nullptr;
    const GraphicsCapsGLES* m_CapsGLES = nullptr;
    int m_Level = 0;
    bool m_DrawsDiscarded = false;

    GLuint m_Program = 0;
    bool m_ProgramUsesPatches = false;
    PerContextNameGLES m_Framebuffers[2];
    GLuint m_Buffers[kGLCachedBufferTargets] = {};
    GLuint m_UniformBuffers[kGLMaxUniformBufferSlots] = {};
    GLuint m_StorageBuffers[kGLMaxStorageBufferSlots] = {};
    GLuint m_AtomicCounterBuffers[kGLMaxAtomicCounterSlots] = {};
    PerContextNameGLES m_VertexArray;
    VertexAttribCache m_Attribs[kGLMaxVertexAttributes] = {};
    PerContextNameGLES m_DefaultVertexArray;
    uint32_t m_EnabledAttribs = 0;
    GLCullMode m_CullMode = kGLCullOff;
    GLuint m_PatchVertices = 0;
    const StencilStateGLES* m_Stencil = nullptr;
    int m_StencilReference = 0;
    // What GL holds of the stencil state, which a disabled state leaves as it was: the functions of the
    // last state that sent them (null when unknown) and the write mask (-1 when unknown).
    const StencilStateGLES* m_StencilFunctions = nullptr;
    int m_StencilFunctionsReference = 0;
    int m_StencilWriteMask = -1;
    uint32_t m_EnabledCaps = 0;
    bool m_Wireframe = false;
    GLuint m_ActiveUnit = 0;
    GLuint m_Textures[kGLMaxTextureUnits] = {};
    int m_TextureDimensions[kGLMaxTextureUnits];
    GLuint m_Samplers[kGLMaxTextureUnits] = {};
    // The clear colour, depth and stencil last set, each while its flag says it is known.
    float m_ClearColor[4] = {};
    float m_ClearDepth = 1.0f;
    int m_ClearStencil = 0;
    bool m_ClearValuesKnown[3] = {};
    // By texture name: what TextureSampling set last, while nothing else has set its parameters since.
    std::unordered_map<GLuint, TextureSamplingState> m_TextureSampling;

    uintptr_t m_Context = kGLNoContext;
    std::thread::id m_OwnerThread;
    bool m_Caching = false;
};

// The wrapper of the device last initialised; every free function of the GL layer reaches GL through it.
GLWrapperGLES* GetGLWrapper();

// The mip levels a texture of the row really gets: the smallest levels of block formats with a minimum
// size are not allocated.
int TextureStorageLevelCount(const GLEnumTablesGLES& tables, uint32_t formatRow, int dimension, int mipCount);

// Whether a blank-separated extension list holds `name` as a whole entry.
bool ExtensionListContains(const char* list, const char* name);
