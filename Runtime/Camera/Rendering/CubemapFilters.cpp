#include "Runtime/Camera/Rendering/CubemapFilters.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace cubemapfiltersdetail
{
// Lookup directions of each face's quad corners, corner 0 to 3.
constexpr float kFaceCorners[6][4][3] = {
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}, {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}, {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
};

constexpr float kFirstQuadDepth = 0.99998474f;
constexpr float kQuadDepthStep = 1.0f / 65536.0f;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFilterTrilinear = 2;
constexpr int kLastFace = 5;

Material* s_Copy = nullptr;
Material* s_Blur = nullptr;
Material* s_Blend = nullptr;

bool LoadMaterial(Material*& slot, const char* shaderName)
{
    if (slot != nullptr)
        return true;
    ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(shaderName) : nullptr;
    if (shader == nullptr)
        return false;
    slot = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    return slot != nullptr;
}

int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

struct Names
{
    int32_t mainTex = Name("_MainTex");
    int32_t level = Name("_Level");
    int32_t texel = Name("_Texel");
    int32_t scale = Name("_Scale");
    int32_t radius = Name("_Radius");
    int32_t texA = Name("_TexA");
    int32_t texB = Name("_TexB");
    int32_t value = Name("_value");
};
const Names& GetNames()
{
    static const Names names;
    return names;
}

void SetCubeTexture(ShaderPropertySheet& sheet, int32_t name, const Texture* texture)
{
    sheet.SetTextureValue(name, texture);
}

// Applies pass 0 of the material unless it is the one already applied.
void UseMaterial(CubeDrawState& state, Material& material)
{
    if (state.material == &material)
        return;
    GlobalShaderState* global = GlobalShaderStateInstance();
    const Glintwork::SubProgram* vertex = global != nullptr ? material.ApplyPass(0, *global) : nullptr;
    state.material = &material;
    state.channels = vertex != nullptr ? vertex->GetChannelMask() : 0u;
}

// Device frame, matrices and projection flip of one filter run, put back at its end.
class FilterScope
{
public:
    FilterScope(GfxDevice& device, const RenderTexture* destination)
        : m_Device(device), m_Base(dynamic_cast<GfxDeviceBase*>(&device)), m_BeganFrame(!device.IsInsideFrame())
    {
        if (m_BeganFrame)
            device.BeginFrame();
        if (m_Base != nullptr)
            m_Saved = GfxMatrixState::Capture(*m_Base);
        Matrix4x4f projection;
        projection.MakeOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.RecordProjectionMatrix(projection);
        Matrix4x4f view;
        device.RecordViewMatrix(view.MakeIdentity());
        device.SetProjectionFlipped(destination != nullptr && destination->NeedsProjectionFlip());
    }
    ~FilterScope()
    {
        RenderTexture::SetActiveTarget(nullptr);
        if (m_Base != nullptr)
            m_Saved.Restore(*m_Base);
        if (m_BeganFrame)
            m_Device.EndFrame();
    }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    GfxDevice& m_Device;
    GfxDeviceBase* m_Base;
    GfxMatrixState m_Saved;
    bool m_BeganFrame;
};

// The faces of one run, drawn one quad nearer than the last.
struct FaceRun
{
    CubeDrawState& state;
    int32_t faceMask;
    float depth = kFirstQuadDepth;

    void Draw(RenderTexture* target, int32_t level, int32_t face)
    {
        DrawCubeFace(*state.device, state, target, level, face, depth);
        depth -= kQuadDepthStep;
    }
    // Face f of X's level l copied into Y's level m.
    void Copy(int32_t face, RenderTexture* x, float l, RenderTexture* y, int32_t m)
    {
        if ((faceMask & (1 << face)) == 0)
            return;
        UseMaterial(state, *s_Copy);
        SetCubeTexture(state.sheet, GetNames().mainTex, x);
        state.sheet.SetFloatValue(GetNames().level, l);
        Draw(y, m, face);
    }
};

int32_t LevelSize(int32_t size, int32_t level)
{
    return level < 31 ? size >> level : 0;
}

// The level of detail the finishing pass reads B at for A's level k.
float FinishLod(int32_t size, int32_t level)
{
    if (LevelSize(size, level) < 2)
        return 7.0f;
    const float t = float(level) / 6.0f;
    const float a = std::pow(t, 1.9f) * 2.0f * float(size);
    int32_t e = 8;
    while (e > 0 && std::ldexp(1.0f, e) > a)
        --e;
    const float low = std::ldexp(1.0f, e);
    return float(e - 1) + (a - low) / (std::ldexp(1.0f, e + 1) - low);
}
} // namespace cubemapfiltersdetail

using namespace cubemapfiltersdetail;

void DrawCubeFace(GfxDevice& device, CubeDrawState& state, RenderTexture* target, int32_t mipLevel, int32_t face,
                  float depth)
{
    RenderTexture::SetActiveTarget(target, mipLevel, face);
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (caps != nullptr && (caps->prefersClearOrDiscardOnLoad || caps->forcesDepthClear))
    {
        const float red[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        device.ClearTarget(kClearColor, red, 1.0f, 0);
    }
    device.ApplyShaderPropertiesCopy(state.sheet);
    state.sheet.Reset(true);
    const float(&corners)[4][3] = kFaceCorners[face];
    device.ImmediateBegin(kPrimitiveQuads, &state.channels);
    device.ImmediateTexCoordAll(corners[0][0], corners[0][1], corners[0][2]);
    device.ImmediateVertex(0.0f, 0.0f, depth);
    device.ImmediateTexCoordAll(corners[3][0], corners[3][1], corners[3][2]);
    device.ImmediateVertex(0.0f, 1.0f, depth);
    device.ImmediateTexCoordAll(corners[2][0], corners[2][1], corners[2][2]);
    device.ImmediateVertex(1.0f, 1.0f, depth);
    device.ImmediateTexCoordAll(corners[1][0], corners[1][1], corners[1][2]);
    device.ImmediateVertex(1.0f, 0.0f, depth);
    device.ImmediateEnd();
}

int32_t CubeCopyBlur(RenderTexture* a, RenderTexture* b, uint32_t flags, int32_t faceMask, int32_t firstBlurred,
                     int32_t lastLevel, bool finish)
{
    GfxDevice* device = GfxDeviceInstance();
    if (a == nullptr || b == nullptr || device == nullptr || !LoadMaterial(s_Copy, "Hidden/CubeCopy") ||
        !LoadMaterial(s_Blur, "Hidden/CubeBlur"))
        return -1;
    const Names& names = GetNames();
    a->ApplyFilterMode(kFilterPoint);
    b->ApplyFilterMode(kFilterPoint);
    FilterScope scope(*device, b);
    CubeDrawState state(*device);
    FaceRun run{state, faceMask};
    const int32_t size = a->GetWidth();

    bool reachedOnePixel = false;
    float texel = 1.0f / float(LevelSize(size, 1) > 0 ? LevelSize(size, 1) : 1);
    for (int32_t i = 1; LevelSize(size, i) >= 1; ++i, texel *= 2.0f)
    {
        if (lastLevel >= 0 && i > lastLevel)
            continue;
        reachedOnePixel = LevelSize(size, i) == 1;
        for (int32_t face = 0; face < 6; ++face)
        {
            if (i < firstBlurred)
            {
                if (a != b && i == firstBlurred - 1 && (i & 1) != 0 && (flags & kCubeCopyBlurSkipPreCopy) == 0)
                    run.Copy(face, a, float(i), b, i);
                continue;
            }
            if ((faceMask & (1 << face)) == 0)
                continue;
            UseMaterial(state, *s_Blur);
            state.sheet.SetFloatValue(names.texel, texel);
            state.sheet.SetFloatValue(names.scale, 1.0f);
            state.sheet.SetFloatValue(names.radius, 3.0f);
            state.sheet.SetFloatValue(names.level, float(i - 1));
            const bool odd = (i & 1) != 0;
            SetCubeTexture(state.sheet, names.mainTex, odd ? a : b);
            run.Draw(odd ? b : a, i, face);
        }
    }

    int32_t result = 0;
    if (reachedOnePixel && finish)
    {
        for (int32_t j = 0; LevelSize(size, j) >= 1; ++j)
            if (j < firstBlurred || (j & 1) == 0)
                for (int32_t face = 0; face < 6; ++face)
                    run.Copy(face, a, float(j), b, j);
        b->ApplyFilterMode(kFilterTrilinear);
        for (int32_t k = 1; LevelSize(size, k) >= 1; ++k)
            for (int32_t face = 0; face < 6; ++face)
                run.Copy(face, b, FinishLod(size, k), a, k);
        result = (faceMask & (1 << kLastFace)) != 0 ? 1 : 0;
    }
    else if (a != b && size >= 2)
    {
        bool lastIsOnePixel = false;
        for (int32_t i = 1; LevelSize(size, i) >= 1; i += 2)
        {
            if (i < firstBlurred || (lastLevel >= 0 && i > lastLevel))
                continue;
            for (int32_t face = 0; face < 6; ++face)
                run.Copy(face, b, float(i), a, i);
            lastIsOnePixel = LevelSize(size, i) == 1;
        }
        result = (faceMask & (1 << kLastFace)) != 0 && lastIsOnePixel ? 1 : 0;
    }
    if (result == 1)
        a->ApplyFilterMode(kFilterTrilinear);
    return result;
}

bool CubeBlend(Texture* a, Texture* b, RenderTexture* destination, float factor)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || !LoadMaterial(s_Blend, "Hidden/CubeBlend"))
        return false;
    if (destination == nullptr)
        return true;
    const Names& names = GetNames();
    FilterScope scope(*device, destination);
    CubeDrawState state(*device);
    UseMaterial(state, *s_Blend);
    const int32_t size = destination->GetWidth();
    for (int32_t level = 0; LevelSize(size, level) >= 1; ++level)
    {
        for (int32_t face = 0; face < 6; ++face)
        {
            SetCubeTexture(state.sheet, names.texA, a);
            SetCubeTexture(state.sheet, names.texB, b);
            state.sheet.SetFloatValue(names.value, std::clamp(factor, 0.0f, 1.0f));
            state.sheet.SetFloatValue(names.level, float(level));
            DrawCubeFace(*device, state, destination, level, face, 1.0f);
        }
        if (!destination->HasMipMap())
            break;
    }
    return true;
}

void ClearCubemapFilterMaterials()
{
    s_Copy = s_Blur = s_Blend = nullptr;
}
