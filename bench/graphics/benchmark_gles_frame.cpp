#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESModule.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace glesframebench
{
// Every call the device makes through its GL wrapper is counted.
uint64_t s_GLCalls = 0;

template <int Tag, class Fn> struct CountedCall;
template <int Tag, class R, class... A> struct CountedCall<Tag, R (*)(A...)>
{
    static inline R (*real)(A...) = nullptr;
    static R Call(A... args)
    {
        ++s_GLCalls;
        return real(args...);
    }
};

template <int Tag, class R, class... A> void CountCalls(R (*&slot)(A...))
{
    if (!slot || CountedCall<Tag, R (*)(A...)>::real)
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

// The device on a context of its own, drawing into a framebuffer of its own; made once.
struct Scene
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GpuProgramCreateOutput output;
    GlslGpuProgramGLES* program = nullptr;
    GfxBuffer* vertices = nullptr;
    GfxBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    TextureID textures[4] = {};
    int32_t colorPosition = -1;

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
        static const GLESPlatformTable table = {[] { return ios::EAGLContext::SetCurrentContext(s_Context); }, [] {},
                                                [] { return ios::EAGLContext::SetCurrentContext(s_Context); }};
        RegisterGfxDeviceGLESModule();
        RegisterGLESPlatformTable(&table);
        RegisterSelectedRenderingAPIQuery([] { return 3; });
        CreateBuiltinParamNames();
        device = static_cast<GfxDeviceGLES*>(CreateGfxDevice(kGfxCreateDirect));
        CountAllCalls(device->GL().gl);

        GLuint renderbuffers[2] = {};
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        EngineGLESBindFramebuffer(0, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        const RenderSurfaceDesc desc{kSize, kSize, 1, 1, 1};
        color = EngineGLESCreateRenderBufferSurface(nullptr, true, 0, renderbuffers[0], GL_RGBA8, desc);
        depth = EngineGLESCreateRenderBufferSurface(nullptr, false, 0, renderbuffers[1], GL_DEPTH24_STENCIL8, desc);
        EngineGLESCreateRenderSurface(color, depth, 1);

        const std::string text = kSource;
        const GpuProgramSource code{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
        output.shaderName = "Bench/Frame";
        program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(2, code, output));
        FastPropertyName colorName;
        colorName.AssignFromName("_Color");
        const dynamic_array<ValueParameter>& values = output.parameters->GetValueParams();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].name == colorName.index)
                colorPosition = int32_t(i);

        const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
        const uint16_t order[6] = {0, 2, 1, 0, 3, 2};
        vertices = device->CreateVertexBuffer();
        device->UpdateBufferData(vertices, 0, 0, sizeof(quad), quad, 0);
        indices = device->CreateIndexBuffer();
        device->UpdateBufferData(indices, 0, 0, sizeof(order), order, 0);
        VertexDeclarationKey layout{};
        layout.channels[kVertexChannelPosition] = {0, 0, 0, 3};
        layout.channels[kVertexChannelTexCoord0] = {0, 12, 0, 2};
        declaration = device->LookupVertexDeclaration(layout);
        const uint8_t texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int i = 0; i < 4; ++i)
        {
            textures[i] = device->AllocateTextureId();
            device->UploadTexture2D(textures[i], kTexDim2D, texels[i], 4, 1, 1, 4, 1, 0, 0, 0);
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

    std::vector<uint32_t> values;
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

void RunFrames(benchmark::State& state, bool caching)
{
    Scene& scene = Scene::Get();
    DrawFrame(scene, caching);
    const uint64_t glBefore = s_GLCalls;
    const uint64_t engineBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (auto _ : state)
        DrawFrame(scene, caching);
    const double frames = double(state.iterations());
    state.counters["gl_calls_per_frame"] = double(s_GLCalls - glBefore) / frames;
    // The engine's global new goes through its allocators too, so this counts every allocation.
    state.counters["allocations_per_frame"] =
        double(AllocatorRegistryInstance().GetTotalAllocationCount() - engineBefore) / frames;
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_GLESFrameWithCaches(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_GLESFrameWithCaches)->Unit(benchmark::kMillisecond);

// The reference: the same frame with the wrapper's state cache off, so every state call reaches GL.
void BM_GLESFrameWithoutCaches(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_GLESFrameWithoutCaches)->Unit(benchmark::kMillisecond);
} // namespace glesframebench
