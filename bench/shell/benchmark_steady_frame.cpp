#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/support/ContentBundle.h"
#include "bench/shell/FrameProbeRun.h"

namespace steadyframebench
{
// The sample's landscape screen, the size of every frame the player presents.
constexpr int kWidth = 1334;
constexpr int kHeight = 750;

// The folder the empty scene's bundle is built in, removed when the run ends.
struct BundleFolder
{
    std::string path;
    ~BundleFolder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
};

// The sample's managers and assets with a first scene of its camera alone: the frame is the camera's
// clear and the present, what the sample's frame cost before its world was drawn. Built once, with the
// content tool, into a folder that stays for the run.
const std::string& EmptySceneBundle()
{
    static std::string bundle;
    static BundleFolder owner;
    if (!bundle.empty())
        return bundle;
    char folder[] = "/tmp/tessaly-shell-bench-empty-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return bundle;
    owner.path = folder;
    BundleEdit edit;
    edit.replacements = {{"\"scenes\": [\"Assets/Scenes/Main.tessaly\", \"Assets/Scenes/Extra.tessaly\"]",
                          "\"scenes\": [\"Assets/Scenes/Empty.tessaly\"]"}};
    edit.files = {{"Assets/Scenes/Empty.tessaly", R"([
  {"class": "GameObject", "id": 1, "fields": {
    "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}}],
    "m_Name": "Main Camera", "m_IsActive": true}},
  {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
  {"class": "Camera", "id": 3, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": true, "m_ClearFlags": 2,
    "m_BackGroundColor": {"r": 0.19215687, "g": 0.3019608, "b": 0.4745098, "a": 0}}}
])"}};
    std::string error;
    bundle = BuildBundleFromContent(TESSALY_CONTENT_DIR, TESSALY_CONTENT_TOOL, folder, edit, error);
    if (bundle.empty())
        std::fprintf(stderr, "%s\n", error.c_str());
    return bundle;
}

// Each iteration is a fresh player: 60 warm-up turns, then 6,000 turns (a frame every frame interval of
// them) timed inside the player; the time reported is the steady frame's. One iteration a run: a run is
// long already, and `make bench` repeats each benchmark. The GL calls are those of the frame the probe
// records after the timed turns.
void MeasureSteadyFrame(benchmark::State& state, const std::string& bundle, bool driverAllocations = false)
{
    if (bundle.empty())
    {
        state.SkipWithError("the bundle could not be built");
        return;
    }
    unsigned long long frames = 0;
    unsigned long long allocations = 0;
    unsigned long long heapAllocations = 0;
    unsigned long long glCalls = 0;
    unsigned long long driverAllocationCount = 0;
    unsigned long long driverHeapAllocations = 0;
    for (auto _ : state)
    {
        const ProbeRun run = RunProbe(bundle, 60, 6000, "", 1, driverAllocations);
        if (run.frames == 0)
        {
            state.SkipWithError("the frame probe did not run");
            return;
        }
        state.SetIterationTime(run.seconds / double(run.frames));
        frames += run.frames;
        allocations += run.allocations;
        heapAllocations += run.heapAllocations;
        glCalls = run.deviceGLCalls;
        driverAllocationCount += run.driverAllocations;
        driverHeapAllocations += run.driverHeapAllocations;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["heap allocs/frame"] = double(heapAllocations) / double(frames);
    state.counters["gl_calls_per_frame"] = double(glCalls);
    if (driverAllocations)
    {
        state.counters["driver allocs/frame"] = double(driverAllocationCount) / double(frames);
        state.counters["driver heap allocs/frame"] = double(driverHeapAllocations) / double(frames);
        state.counters["engine heap allocs/frame"] = double(heapAllocations - driverHeapAllocations) / double(frames);
        // The goal of a steady frame: none but the scripts' log lines.
        state.counters["engine allocs/frame"] = double(allocations - driverAllocationCount) / double(frames);
    }
}

// The sample as it ships: its three crates, ground, shadowing light and scripts. The allocations made
// inside GL calls are counted apart: llvmpipe compiling a shader variant for a state it meets first
// allocates through the engine's global new.
void BM_SampleSteadyFrame(benchmark::State& state)
{
    MeasureSteadyFrame(state, TESSALY_SAMPLE_BUNDLE, true);
}
BENCHMARK(BM_SampleSteadyFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// The reference of the sample's frame: the probe records one steady frame of the sample through the
// device's GL wrapper and replays it as a plain GL ES loop on the player's own context, with the
// programs, meshes, textures and render targets the device made from the loaded content and the
// uniform values and vertices of that frame. The loop makes only the calls a hand-written loop of that
// frame would: a state already in effect is not set again, each uniform is set once a frame, nothing
// is asked of GL, and what the device wrote through mapped buffers is uploaded with glBufferSubData.
// Before timing, the loop's picture must be the device's (over a target first cleared to another
// colour). 600 frames of it are timed.
void BM_SamplePlainGLLoop(benchmark::State& state)
{
    MeasurePlainGLLoop(state, TESSALY_SAMPLE_BUNDLE, 60, "");
}
BENCHMARK(BM_SamplePlainGLLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneSteadyFrame(benchmark::State& state)
{
    MeasureSteadyFrame(state, EmptySceneBundle(), true);
}
BENCHMARK(BM_EmptySceneSteadyFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// Mesa's display without a window system, as the player's contexts take it, else the default one.
EGLDisplay PlayersDisplay()
{
    using GetPlatformDisplayFn = EGLDisplay (*)(EGLenum, void*, const EGLint*);
    auto getPlatformDisplay = reinterpret_cast<GetPlatformDisplayFn>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    constexpr EGLenum kPlatformSurfacelessMesa = 0x31DD;
    EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(kPlatformSurfacelessMesa, EGL_DEFAULT_DISPLAY, nullptr)
                                            : EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

// The references: an OpenGL ES 3 context on the display the player uses, clearing and swapping a
// pbuffer of the sample's size. Mesa's pbuffer swap submits nothing, so without a finish each clear is
// dropped for the next; with one every clear reaches the surface's pixels, as a
// drawn frame's do. The plain pbuffer has colour alone; with depthStencil it also has the 24-bit depth
// and 8-bit stencil the player's surface has, and the clear covers all three as a camera's does.
void ClearAndSwap(benchmark::State& state, bool finish, bool depthStencil = false)
{
    EGLDisplay display = PlayersDisplay();
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       0x40,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       depthStencil ? 24 : 0,
                                       EGL_STENCIL_SIZE,
                                       depthStencil ? 8 : 0,
                                       EGL_NONE};
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (display == EGL_NO_DISPLAY || !eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
    {
        state.SkipWithError("no EGL display or configuration");
        return;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context))
    {
        state.SkipWithError("no EGL context or pbuffer");
        return;
    }
    float shade = 0.0f;
    for (auto _ : state)
    {
        shade = shade > 0.99f ? 0.0f : shade + 0.01f;
        glClearColor(shade, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (finish)
            glFinish();
        eglSwapBuffers(display, surface);
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
}

void BM_EGLClearAndSwap(benchmark::State& state)
{
    ClearAndSwap(state, false);
}
BENCHMARK(BM_EGLClearAndSwap)->Unit(benchmark::kMicrosecond);

void BM_EGLClearFinishAndSwap(benchmark::State& state)
{
    ClearAndSwap(state, true);
}
BENCHMARK(BM_EGLClearFinishAndSwap)->Unit(benchmark::kMicrosecond);

void BM_EGLClearDepthStencilFinishAndSwap(benchmark::State& state)
{
    ClearAndSwap(state, true, true);
}
BENCHMARK(BM_EGLClearDepthStencilFinishAndSwap)->Unit(benchmark::kMicrosecond);
} // namespace steadyframebench
