#include "Runtime/Shaders/ShaderVariantCollection.h"

#include <cstring>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace shadervariantcollectiondetail
{
// Position, normal, colour, UV sets 0 and 1, tangent: 60 bytes a vertex.
constexpr uint32_t kWarmUpChannels = 159;
constexpr uint32_t kWarmUpStride = 60;
constexpr uint32_t kWarmUpVertices = 3;

StaticVertexLayout s_WarmUpLayout;

// The first pass of the light mode in the first sub-shader within the LOD that has one.
ShaderPass* FindPass(const Glintwork::IntShader& runtime, int32_t passType)
{
    for (int32_t s = 0; s < runtime.GetSubShaderCount(); ++s)
    {
        const Glintwork::SubShader& sub = runtime.GetSubShader(s);
        if (sub.m_LOD > Shader::GetGlobalMaximumLOD() || sub.GetPassCount() == 0)
            continue;
        for (int32_t p = 0; p < sub.GetPassCount(); ++p)
            if (sub.GetPass(p)->GetState().lightMode == passType)
                return sub.GetPass(p);
    }
    return nullptr;
}

// The triangle every variant draws: three zeroed vertices.
bool PrepareTriangle(DynamicVBO& buffer, DynamicVBOChunkHandle& chunk)
{
    if (!buffer.GetChunk(kWarmUpStride, kWarmUpVertices, 0, kPrimitiveTriangleStrip, chunk))
        return false;
    std::memset(chunk.vertices, 0, kWarmUpStride * kWarmUpVertices);
    buffer.ReleaseChunk(chunk, kWarmUpVertices, 0);
    return true;
}

void DrawVariants(const ShaderVariantCollection::VariantMap& shaders, GfxDevice& device, DynamicVBO& buffer,
                  const DynamicVBOChunkHandle& chunk, VertexChannelLayout& layout)
{
    GlobalShaderState context;
    if (const GlobalShaderState* global = GlobalShaderStateInstance())
        context.CopyFrom(*global);
    for (const auto& [instanceID, variants] : shaders)
    {
        Shader* shader = PPtr<Shader>(instanceID).Dereference();
        Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        for (const ShaderVariantCollection::Variant& variant : variants)
        {
            if (variant.passType < 0 || variant.passType >= kLightModeCount)
                continue;
            ShaderPass* pass = FindPass(*runtime, variant.passType);
            // Grab passes copy the screen; there is nothing of theirs to compile.
            if (pass == nullptr || pass->GetKind() != kShaderPassNormal)
                continue;
            context.keywords = variant.keywords;
            const Glintwork::SubProgram* program =
                pass->Apply(0, runtime->GetDefaultProperties(), context, shader, nullptr, nullptr);
            if (program == nullptr)
                continue;
            const uint32_t channels = program->GetChannelMask();
            buffer.DrawChunk(chunk, &channels, kWarmUpChannels, layout.GetDeclaration(device, channels, nullptr),
                             nullptr, 0);
        }
    }
}
} // namespace shadervariantcollectiondetail

void ShaderVariantCollection::WarmUp()
{
    using namespace shadervariantcollectiondetail;
    if (m_WarmedUp)
        return;
    m_WarmedUp = true;
    GfxDevice* device = GfxDeviceInstance();
    if (m_Shaders.empty() || device == nullptr)
        return;

    bool beganFrame = false;
    if (!device->IsInsideFrame())
    {
        device->BeginFrame();
        if (!device->IsInsideFrame())
        {
            device->EndFrame();
            return;
        }
        beganFrame = true;
    }

    // The layout exists once graphics start-up has resolved the registered layouts.
    DynamicVBOChunkHandle chunk;
    DynamicVBO* buffer = device->GetRenderer() != kGfxRendererNone ? AcquireDynamicVertexBuffer(*device) : nullptr;
    if (buffer != nullptr && s_WarmUpLayout.layout != nullptr && PrepareTriangle(*buffer, chunk))
    {
        GfxDeviceBase& base = static_cast<GfxDeviceBase&>(*device);
        const GfxMatrixState saved = GfxMatrixState::Capture(base);
        UnitOrthoProjection::Load(*device, -1.0f, 100.0f);
        DrawVariants(m_Shaders, *device, *buffer, chunk, *s_WarmUpLayout.layout);
        saved.Restore(base);
    }

    if (beganFrame)
        device->EndFrame();
}

void RegisterWarmUpVertexLayout()
{
    using namespace shadervariantcollectiondetail;
    StaticVertexLayout::Register(s_WarmUpLayout, kWarmUpChannels);
}
