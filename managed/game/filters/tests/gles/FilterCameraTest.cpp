#include "managed/game/filters/tests/gles/FilterCameraTest.h"

#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/NameToObjectMap.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());

// The shader assets of the filters, by file name.
constexpr const char* kFilterShaders[] = {"TvFilter-50s",        "TvFilter-80s",         "TvFilter-Arcade",
                                          "TvFilter-Artefact",   "TvFilter-Chromatical", "TvFilter-CompressionFx",
                                          "TvFilter-Distorted",  "TvFilter-Old",         "TvFilter-OldMovie",
                                          "TvFilter-PlanetMars", "TvFilter-RgbDisplay",  "TvFilter-VcrDistortion",
                                          "TvFilter-Videoflip",  "TvFilter-Vintage"};

Shader* ReadAsset(const char* name)
{
    return ReadShaderAssetFile(std::string(TESSALY_FILTER_SHADER_ASSETS_DIR) + "/" + name + ".shader");
}

Shader* s_ErrorShader = nullptr;

Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    return &type == Shader::GetStaticTypeRecord() && std::strcmp(name, Shader::kErrorShaderName) == 0 ? s_ErrorShader
                                                                                                      : nullptr;
}

TimeManager& Time()
{
    return *static_cast<TimeManager*>(GameManagerByIndex(kTimeManager));
}
} // namespace

namespace Game
{
// The shader registry the managed shader lookup reads, holding the shaders read for it.
// The shader registry the managed shader lookup reads, holding the shaders read for it: the copy shaders
// and, when asked, the filters'.
struct FilterCameraTest::Shaders
{
    Shaders()
    {
        mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        SetGameManagerByIndex(kScriptMapperManager, mapper);
        // The registry names the copy shaders as the bundle does: their sources' inner names differ.
        shaders.push_back(ReadAsset("Internal-BlitCopy"));
        names.push_back("Hidden/BlitCopy");
        shaders.push_back(ReadAsset("Internal-BlitCopyDepth"));
        names.push_back("Hidden/BlitCopyDepth");
        for (const char* name : kFilterShaders)
        {
            shaders.push_back(ReadAsset(name));
            names.push_back(shaders.back()->GetName());
        }
    }
    ~Shaders()
    {
        // The copies keep materials of the copy shaders, which go with these.
        ClearBlitMaterials();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(mapper);
        for (Shader* shader : shaders)
            Object::DestroyAndFree(shader);
    }
    void Register(bool filters)
    {
        std::vector<NameToObjectMap::StoredPair> entries;
        for (size_t i = 0; i < (filters ? shaders.size() : 2); ++i)
            entries.push_back(NameToObjectMap::StoredPair{PPtr<Shader>(shaders[i]), EngineString(names[i].c_str())});
        const_cast<NameToObjectMap&>(mapper->GetShaders()).Assign(entries);
    }
    ScriptMapper* mapper = nullptr;
    std::vector<Shader*> shaders;
    std::vector<std::string> names;
};

FilterCameraTest::FilterCameraTest()
{
    glestest::EnsureGLESDevice();
    m_Device = glestest::DrawIntoMainTarget();
    const glestest::Target& main = glestest::MainTarget();
    width = main.color->width;
    height = main.color->height;
    // The last filter draws into the back buffer, which is the main target here.
    m_Device->SetBackBufferSurfaces(main.color, main.depth);
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    if (CameraListInstance() == nullptr)
        CreateCameraList();
    if (TemporaryRenderTexturePoolInstance() == nullptr)
        CreateTemporaryRenderTexturePool();
    GlobalShaderState::Create();
    s_ErrorShader = ReadAsset("Internal-ErrorShader");
    Shader::SetBuiltinAssetLookup(&FindBuiltin);
    if (GetBuiltinWhiteTexture() == nullptr)
        InitBuiltinTextures();
    FindShaders(true);
    // The image filters' temporaries take the screen's size.
    world.SetScreenSize(width, height);
    world.SetRealTime(0.0);
    Time().SetMaximumDeltaTime(10.0f);

    GameObject* native = CreateGameObjectWithComponents("camera", "Transform", "Camera", nullptr);
    cameraObject = static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(native));
    m_Made.push_back(cameraObject);
    auto& camera = static_cast<Camera&>(native->GetComponentAtIndex(1));
    RenderSurfaceBase* colors[1] = {main.color};
    RenderTexture* owners[1] = {nullptr};
    camera.SetTargetBuffers(nullptr, 1, colors, main.depth, owners);
    camera.ResetAspect();
    camera.m_ClearFlags = 2;
    camera.m_BackGroundColor =
        ColorRGBAf(float(kClear[0] / 255.0), float(kClear[1] / 255.0), float(kClear[2] / 255.0), 1.0f);
}

FilterCameraTest::~FilterCameraTest()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (TessalyEngine::Object::IsAlive(*it))
            TessalyEngine::Object::DestroyImmediate(*it);
    TemporaryRenderTexturePoolInstance()->Clear();
    m_Shaders.reset();
    Object::DestroyAndFree(s_ErrorShader);
    s_ErrorShader = nullptr;
    Shader::DeleteDefaultRuntimeShader();
    Shader::SetBuiltinAssetLookup(nullptr);
    GlobalShaderState::Destroy();
    m_Device->SetBackBufferSurfaces(nullptr, nullptr);
    m_Device->ResetCachedState();
}

TessalyEngine::GameObject* FilterCameraTest::MakeObject(const char* name)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    m_Made.push_back(object);
    return object;
}

void FilterCameraTest::FindShaders(bool filters)
{
    if (m_Shaders == nullptr)
        m_Shaders = std::make_unique<Shaders>();
    m_Shaders->Register(filters);
}

std::vector<uint8_t> FilterCameraTest::Frame(double seconds)
{
    clock += seconds;
    world.SetRealTime(clock);
    Time().Update();
    CameraListInstance()->RenderOnscreenCameras(0);
    // The last filter may leave a temporary bound; the read-back reads the main target.
    const glestest::Target& main = glestest::MainTarget();
    m_Device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
    return glestest::ReadBackMainTarget(*m_Device);
}

void FilterCameraTest::ExpectPixels(const std::vector<uint8_t>& pixels, const std::string& name, double tolerance,
                                    const std::function<void(int x, int y, double rgb[3])>& expected) const
{
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            double want[3];
            expected(x, y, want);
            const uint8_t* at = &pixels[size_t(y * width + x) * 4];
            for (int channel = 0; channel < 3; ++channel)
            {
                if (std::fabs(at[channel] - want[channel]) <= tolerance)
                    continue;
                glestest::WriteMainTargetPNG(name + ".png", pixels);
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") channel " << channel << " is "
                              << int(at[channel]) << ", not " << want[channel] << " (written to " << name << ".png)";
                return;
            }
        }
    }
}
} // namespace Game
