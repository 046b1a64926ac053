#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

namespace glesframebench
{
uint64_t EngineAllocations()
{
    return AllocatorRegistryInstance().GetTotalAllocationCount();
}

// In the counted frame every call the device makes through its GL wrapper is counted, and so are the
// allocations made while one runs: Mesa's C++ code allocates through the engine's global new, and
// those are the driver's, not the device's.
uint64_t s_GLCalls = 0;
uint64_t s_DriverAllocations = 0;

class DriverAllocationScope
{
public:
    DriverAllocationScope() : m_Before(EngineAllocations()) {}
    ~DriverAllocationScope() { s_DriverAllocations += EngineAllocations() - m_Before; }
    DriverAllocationScope(const DriverAllocationScope&) = delete;
    DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;

private:
    uint64_t m_Before;
};

template <int Tag, class Fn> struct CountedCall;
template <int Tag, class R, class... A> struct CountedCall<Tag, R (*)(A...)>
{
    static inline R (*real)(A...) = nullptr;
    static R Call(A... args)
    {
        ++s_GLCalls;
        DriverAllocationScope driver;
        return real(args...);
    }
};

template <int Tag, class R, class... A> void CountCalls(R (*&slot)(A...))
{
    if (!slot)
        return;
    CountedCall<Tag, R (*)(A...)>::real = slot;
    slot = &CountedCall<Tag, R (*)(A...)>::Call;
}

void CountAllCalls(GLEntryPointsGLES& gl)
{
#define TESSALY_COUNT_SLOT(name, type) CountCalls<__COUNTER__>(gl.name);
    TESSALY_GLES_CORE_ENTRY_POINTS(TESSALY_COUNT_SLOT)
    TESSALY_GLES_EXTENSION_ENTRY_POINTS(TESSALY_COUNT_SLOT)
#undef TESSALY_COUNT_SLOT
}

const char* const kSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _Color;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 uv;
void main()
{
    uv = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
in highp vec2 uv;
out lowp vec4 fragment;
void main() { fragment = texture(_MainTex, uv) * _Color; }
#endif
)";

constexpr int kDraws = 1000;

std::shared_ptr<ios::EAGLContext> s_Context;
constexpr int kSize = 64;

// The device's scene and the plain loop's draw the same quad, four single-texel textures and target.
const float kQuad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
const uint16_t kOrder[6] = {0, 2, 1, 0, 3, 2};
const uint8_t kTexels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

// A colour and a depth-stencil renderbuffer of the target's size.
void CreateRenderbuffers(GLuint (&renderbuffers)[2])
{
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
}

// On the framebuffer bound.
void AttachRenderbuffers(const GLuint (&renderbuffers)[2])
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
}

bool MakeContextCurrent()
{
    DriverAllocationScope driver;
    return ios::EAGLContext::SetCurrentContext(s_Context);
}

// The device on a context of its own, drawing into a framebuffer of its own; made once.
struct Scene
{
    GfxDeviceGLES* device = nullptr;
    GLuint framebuffer = 0;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GpuProgramCreateOutput output;
    GlslGpuProgramGLES* program = nullptr;
    GfxBuffer* vertices = nullptr;
    GfxBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    TextureID textures[4] = {};
    int32_t colorPosition = -1;
    GLEntryPointsGLES plainEntryPoints;
    GLEntryPointsGLES countedEntryPoints;
    std::vector<uint32_t> values;

    static Scene& Get()
    {
        static Scene scene;
        return scene;
    }

private:
    Scene()
    {
        // The capabilities record and the other start-up records the device reads.
        InitCleanupRegistry::Global().ExecuteInitializations();
        s_Context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
        static const GLESPlatformTable table = {MakeContextCurrent, [] {}, MakeContextCurrent};
        StartLinkedModules();
        RegisterGLESPlatformTable(&table);
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        CreateBuiltinParamNames();
        device = static_cast<GfxDeviceGLES*>(CreateGfxDevice(kGfxCreateDirect));
        plainEntryPoints = device->GL().gl;
        countedEntryPoints = plainEntryPoints;
        CountAllCalls(countedEntryPoints);

        GLuint renderbuffers[2] = {};
        CreateRenderbuffers(renderbuffers);
        glGenFramebuffers(1, &framebuffer);
        EngineGLESBindFramebuffer(0, framebuffer);
        AttachRenderbuffers(renderbuffers);
        const RenderSurfaceDesc desc{kSize, kSize, 1, 1, 1};
        color = EngineGLESCreateRenderBufferSurface(nullptr, true, 0, renderbuffers[0], GL_RGBA8, desc);
        depth = EngineGLESCreateRenderBufferSurface(nullptr, false, 0, renderbuffers[1], GL_DEPTH24_STENCIL8, desc);
        EngineGLESCreateRenderSurface(color, depth, 1);

        const std::string text = kSource;
        const GpuProgramSource code{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
        output.shaderName = "Bench/Frame";
        program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(GpuProgramType(2), code, output));
        FastPropertyName colorName;
        colorName.AssignFromName("_Color");
        const dynamic_array<ValueParameter>& values = output.parameters->GetValueParams();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].name == colorName.index)
                colorPosition = int32_t(i);

        vertices = device->CreateVertexBuffer();
        device->UpdateBufferData(vertices, 0, 0, sizeof(kQuad), kQuad, 0);
        indices = device->CreateIndexBuffer();
        device->UpdateBufferData(indices, 0, 0, sizeof(kOrder), kOrder, 0);
        VertexDeclarationKey layout{};
        layout.channels[kVertexChannelPosition] = {0, 0, 0, 3};
        layout.channels[kVertexChannelTexCoord0] = {0, 12, 0, 2};
        declaration = device->LookupVertexDeclaration(layout);
        for (int i = 0; i < 4; ++i)
        {
            textures[i] = device->AllocateTextureId();
            device->UploadTexture2D(textures[i], TextureUpload2DDesc{kTexDim2D, kTexels[i], 4, 1, 1, 4, 1, 0, 0, 0});
        }
    }
};

// One frame of 1,000 draws of the same program: each draw moves the world matrix, sets a colour and one of
// four textures, as a scene of many small objects sharing a material does.
void DrawFrame(Scene& scene, bool caching)
{
    GfxDeviceGLES& device = *scene.device;
    device.BeginFrame();
    device.ResetCachedState();
    device.GL().SetCaching(caching);
    device.SetRenderTargets(SingleTargetSetup(scene.color, scene.depth, kLoadActionDontCare));
    const float clear[4] = {0, 0, 0, 1};
    device.ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
    Matrix4x4f projection;
    projection.MakeOrthographic(0, 40, 0, 25, -1, 1);
    device.RecordViewMatrix(Matrix4x4f::identity);
    device.RecordProjectionMatrix(projection);

    // The frame's value words, in a buffer kept from frame to frame: the bench's own growth is no device allocation.
    std::vector<uint32_t>& values = scene.values;
    const VertexStreamSource stream{scene.vertices, 20};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 6, 0, 0, 4, 0, 0};
    GpuProgram* programs[6] = {nullptr, scene.program, nullptr, nullptr, nullptr, nullptr};
    const GpuProgramParameters* parameters[6] = {nullptr, scene.output.parameters, nullptr, nullptr, nullptr, nullptr};
    const uint32_t mask = (1u << kVertexChannelPosition) | (1u << kVertexChannelTexCoord0);
    for (int i = 0; i < kDraws; ++i)
    {
        const float tint[4] = {1.0f, float(i % 7) / 7.0f, 1.0f, 1.0f};
        values.clear();
        values.push_back((1u << 16) | uint32_t(scene.colorPosition));
        for (float component : tint)
        {
            uint32_t word;
            std::memcpy(&word, &component, 4);
            values.push_back(word);
        }
        values.push_back(0x0000FFFFu);
        values.insert(values.end(), {1u, 0u, uint32_t(-1), uint32_t(scene.textures[(i / 50) % 4])});
        values.push_back(uint32_t(-1));
        const uint8_t* data[6] = {nullptr, reinterpret_cast<const uint8_t*>(values.data()), nullptr, nullptr, nullptr,
                                  nullptr};
        device.SetShadersThreadable(programs, parameters, data);
        Matrix4x4f world = Matrix4x4f::identity;
        world[12] = float(i % 40);
        world[13] = float(i / 40);
        device.RecordWorldMatrix(world);
        device.DrawBuffers(scene.indices, &stream, 1, &range, 1, scene.declaration, mask);
    }
    device.EndFrame();
    device.FinishRendering();
    device.GL().SetCaching(true);
}

// The frames are timed on the wrapper's own entry points; one more frame, untimed, counts on the counted ones.
void RunFrames(benchmark::State& state, bool caching)
{
    Scene& scene = Scene::Get();
    DrawFrame(scene, caching);
    for (auto _ : state)
        DrawFrame(scene, caching);

    scene.device->GL().gl = scene.countedEntryPoints;
    s_GLCalls = 0;
    s_DriverAllocations = 0;
    const uint64_t before = EngineAllocations();
    DrawFrame(scene, caching);
    const uint64_t all = EngineAllocations() - before;
    scene.device->GL().gl = scene.plainEntryPoints;
    state.counters["gl_calls_per_frame"] = double(s_GLCalls);
    state.counters["device_allocations_per_frame"] = double(all - s_DriverAllocations);
    state.counters["driver_allocations_per_frame"] = double(s_DriverAllocations);
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_GLESFrameWithCaches(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_GLESFrameWithCaches)->Name("GLESFrame/Device")->Unit(benchmark::kMillisecond);

// The same frame with the wrapper's state cache off, so every state call reaches GL.
void BM_GLESFrameWithoutCaches(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_GLESFrameWithoutCaches)->Name("GLESFrame/DeviceWithoutCaches")->Unit(benchmark::kMillisecond);
// The reference: the same 1,000 quads drawn by a plain GL ES loop on the same context and the same Mesa,
// with the same shader text, buffers, textures and framebuffer size. Per draw it sets what changes (the
// matrix, the colour, the texture when it changes) and draws; the frame ends with glFinish, as the
// device's FinishRendering does.
struct PlainScene
{
    GLuint program = 0;
    GLuint framebuffer = 0;
    GLuint vertexArray = 0;
    GLuint textures[4] = {};
    GLint matrixLocation = -1;
    GLint colorLocation = -1;

    static PlainScene& Get()
    {
        static PlainScene scene;
        return scene;
    }

private:
    static GLuint CompileStage(GLenum stage, const char* define)
    {
        const char* const version = "#version 300 es\n";
        const char* const parts[3] = {version, define, kSource + std::strlen(version)};
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 3, parts, nullptr);
        glCompileShader(shader);
        return shader;
    }

    PlainScene()
    {
        Scene::Get();
        GLuint renderbuffers[2] = {};
        CreateRenderbuffers(renderbuffers);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        AttachRenderbuffers(renderbuffers);

        program = glCreateProgram();
        glAttachShader(program, CompileStage(GL_VERTEX_SHADER, "#define VERTEX\n"));
        glAttachShader(program, CompileStage(GL_FRAGMENT_SHADER, "#define FRAGMENT\n"));
        glBindAttribLocation(program, 0, "_glesVertex");
        glBindAttribLocation(program, 1, "_glesMultiTexCoord0");
        glLinkProgram(program);
        glUseProgram(program);
        matrixLocation = glGetUniformLocation(program, "glstate_matrix_mvp");
        colorLocation = glGetUniformLocation(program, "_Color");
        glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        GLuint buffers[2] = {};
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kOrder), kOrder, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
        glBindVertexArray(0);

        glGenTextures(4, textures);
        for (int i = 0; i < 4; ++i)
        {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexels[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
};

// The plain loop's GL calls, counted in one frame as the device's are.
uint64_t s_PlainCalls = 0;
template <class R, class... P, class... A> R PlainCall(R (*entry)(P...), A... arguments)
{
    ++s_PlainCalls;
    return entry(arguments...);
}

void DrawPlainFrame(const PlainScene& scene)
{
    PlainCall(glBindFramebuffer, GL_FRAMEBUFFER, scene.framebuffer);
    PlainCall(glViewport, 0, 0, kSize, kSize);
    PlainCall(glClearColor, 0, 0, 0, 1);
    PlainCall(glClearDepthf, 1.0f);
    PlainCall(glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PlainCall(glUseProgram, scene.program);
    PlainCall(glBindVertexArray, scene.vertexArray);
    PlainCall(glActiveTexture, GL_TEXTURE0);
    Matrix4x4f projection;
    projection.MakeOrthographic(0, 40, 0, 25, -1, 1);
    GLuint bound = 0;
    for (int i = 0; i < kDraws; ++i)
    {
        const float tint[4] = {1.0f, float(i % 7) / 7.0f, 1.0f, 1.0f};
        Matrix4x4f matrix = projection;
        matrix.Translate(Vector3f(float(i % 40), float(i / 40), 0.0f));
        PlainCall(glUniformMatrix4fv, scene.matrixLocation, 1, GL_FALSE, matrix.GetPtr());
        PlainCall(glUniform4fv, scene.colorLocation, 1, tint);
        const GLuint texture = scene.textures[(i / 50) % 4];
        if (texture != bound)
        {
            PlainCall(glBindTexture, GL_TEXTURE_2D, texture);
            bound = texture;
        }
        PlainCall(glDrawElements, GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
    PlainCall(glBindVertexArray, 0);
    PlainCall(glFinish);
}

std::vector<uint8_t> ReadPixels(GLuint framebuffer)
{
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void BM_GLESFramePlainLoop(benchmark::State& state)
{
    const PlainScene& scene = PlainScene::Get();
    DrawFrame(Scene::Get(), true);
    const std::vector<uint8_t> devicePixels = ReadPixels(Scene::Get().framebuffer);
    DrawPlainFrame(scene);
    // Equal images of the clear colour alone would prove nothing: a quad covers the first pixel.
    if (ReadPixels(scene.framebuffer) != devicePixels || devicePixels[0] == 0)
    {
        state.SkipWithError("the plain loop and the device drew different images, or none");
        return;
    }
    for (auto _ : state)
        DrawPlainFrame(scene);
    s_PlainCalls = 0;
    DrawPlainFrame(scene);
    state.counters["gl_calls_per_frame"] = double(s_PlainCalls);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_GLESFramePlainLoop)->Name("GLESFrame/PlainLoop")->Unit(benchmark::kMillisecond);
} // namespace glesframebench
