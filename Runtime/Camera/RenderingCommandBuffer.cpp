#include "Runtime/Camera/RenderingCommandBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/GraphicsBlitService.h"
#include "Runtime/Camera/RenderingCommandStream.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace renderingcommandbufferdetail
{
// Field offsets within the parameter records, as the recorder lays them out.
namespace SetTarget
{
constexpr uint32_t kTextureId = 0, kType = 4, kName = 8, kMip = 12, kFace = 16, kSlice = 20, kTexture = 24;
}
namespace SetTargets
{
constexpr uint32_t kCount = 0, kColorIds = 4, kColorTypes = 36, kColorNames = 68, kDepthId = 100, kDepthType = 104,
                   kDepthName = 108, kMip = 112, kFace = 116, kSlice = 120, kColorTextures = 128, kDepthTexture = 192,
                   kColorSurfaces = 200, kDepthSurface = 264;
}
namespace BlitRecord
{
constexpr uint32_t kSourceId = 0, kSourceType = 4, kSourceName = 8, kDestinationId = 12, kDestinationType = 16,
                   kDestinationName = 20, kMaterialId = 24, kPass = 28, kSource = 32, kDestination = 40, kShader = 48,
                   kMaterialData = 56, kFlags = 64;
}
namespace TemporaryRecord
{
constexpr uint32_t kName = 0, kWidth = 4, kHeight = 8, kFormat = 12, kDepthBits = 16, kFilter = 20, kColorSpace = 24,
                   kAntiAliasing = 28;
}
namespace GlobalTexture
{
constexpr uint32_t kProperty = 0, kTextureId = 4, kType = 8, kTemporaryName = 12, kTexture = 16;
}
namespace ShadowSampling
{
constexpr uint32_t kTextureId = 0, kType = 4, kName = 8, kMode = 12, kTexture = 16;
}
constexpr int32_t kShadowMapFormat = 3;
constexpr int32_t kRawDepthSampling = 1;
constexpr int32_t kPointFilter = 0;
constexpr int32_t kExplicitTexture = -1;

template <class T> T Read(const uint8_t* record, uint32_t offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof(T));
    return value;
}
template <class T> void Write(uint8_t* record, uint32_t offset, T value)
{
    std::memcpy(record + offset, &value, sizeof(T));
}
const int32_t* NameAt(const uint8_t* record, uint32_t offset)
{
    return reinterpret_cast<const int32_t*>(record + offset);
}

template <class T> T* Lookup(int32_t instanceID)
{
    return PPtr<T>(instanceID).Dereference();
}

// The pool's depth formats: none, 16 and 24 bits.
int32_t DepthFormatFromBits(int32_t bits)
{
    if (bits <= 0)
        return 0;
    return bits <= 16 ? 1 : 2;
}

BuiltinShaderParamValues& DeviceBuiltinValues()
{
    return static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues();
}

int32_t MainTexName()
{
    static const int32_t name = FastPropertyName::IdFromName("_MainTex");
    return name;
}

void SetGlobalTextureValue(GlobalShaderState& context, int32_t name, Texture* texture)
{
    context.properties.SetTextureValue(name, texture);
}
// A global vector or matrix: a built-in one goes to the device's built-in values, any other to the
// global properties.
void SetGlobalVectorOrMatrix(GlobalShaderState& context, bool vector, const uint8_t* record)
{
    const int32_t name = Read<int32_t>(record, 0);
    const uint32_t tag = uint32_t(name) & FastPropertyName::kBuiltinTagMask;
    const int32_t index = int32_t(uint32_t(name) & ~FastPropertyName::kBuiltinTagMask);
    if (vector)
    {
        if (name != -1 && tag == FastPropertyName::kBuiltinVectorTag)
        {
            if (index < kBuiltinVectorCount)
                std::memcpy(&DeviceBuiltinValues().vectors[index], record + 4, sizeof(Vector4f));
        }
        else
            context.properties.SetVectorValue(name, reinterpret_cast<const float*>(record + 4));
    }
    else if (name != -1 && tag == FastPropertyName::kBuiltinMatrixTag)
    {
        if (index < kBuiltinMatrixCount)
            std::memcpy(&DeviceBuiltinValues().matrices[index], record + 4, sizeof(Matrix4x4f));
    }
    else
        context.properties.SetMatrixValue(name, reinterpret_cast<const float*>(record + 4));
}

void ClearTarget(GfxDeviceBase& device, const uint8_t* record)
{
    float color[4];
    std::memcpy(color, record, sizeof(color));
    device.ClearTarget(Read<uint32_t>(record, 16), color, Read<float>(record, 20),
                       static_cast<int>(Read<uint32_t>(record, 24)));
}
} // namespace renderingcommandbufferdetail

// The targets active when Execute began, put back when a command changed them.
struct RenderingCommandBuffer::CapturedTargets
{
    int32_t colorCount = 0;
    RenderSurfaceBase* colors[kMaxRenderCommandColorTargets] = {};
    RenderTexture* textures[kMaxRenderCommandColorTargets] = {};
    RenderSurfaceBase* depth = nullptr;
    int32_t mipLevel = 0;
    int32_t cubeFace = -1;
    int32_t depthSlice = 0;

    void Capture(GfxDeviceBase& device)
    {
        colorCount = std::min<int32_t>(device.GetActiveColorSurfaceCount(), kMaxRenderCommandColorTargets);
        for (int32_t i = 0; i < colorCount; ++i)
        {
            colors[i] = device.GetActiveColorSurface(i);
            textures[i] = RenderTexture::GetActiveTarget(i);
        }
        depth = device.GetActiveDepthSurface();
        mipLevel = device.GetActiveMipLevel();
        cubeFace = device.GetActiveCubeFace();
        depthSlice = device.GetActiveDepthSlice();
    }
    void Restore() const
    {
        RenderTexture::SetActiveTargets(colorCount, colors, depth, textures, mipLevel, cubeFace, depthSlice, 0);
    }
};

RenderingCommandBuffer* RenderingCommandBuffer::Create(const char* name, MemLabel label)
{
    void* memory = AllocateWithLabel(sizeof(RenderingCommandBuffer), alignof(RenderingCommandBuffer), label, 0,
                                     __FILE__, __LINE__);
    return new (memory) RenderingCommandBuffer(name, label);
}

RenderingCommandBuffer* RenderingCommandBuffer::CreateCopy(const RenderingCommandBuffer& source)
{
    void* memory = AllocateWithLabel(sizeof(RenderingCommandBuffer), alignof(RenderingCommandBuffer), source.m_Label, 0,
                                     __FILE__, __LINE__);
    return new (memory) RenderingCommandBuffer(source);
}

RenderingCommandBuffer::RenderingCommandBuffer(const char* name, MemLabel label)
    : m_Label(label), m_Name(name), m_Stream(label), m_PropertySheets(label), m_Temporaries(label), m_Retained(label)
{
}

RenderingCommandBuffer::RenderingCommandBuffer(const RenderingCommandBuffer& source)
    : ThreadSharedObject(), m_Label(source.m_Label), m_Name(source.m_Name), m_Stream(source.m_Label),
      m_Length(source.m_Length), m_RenderNodeCount(source.m_RenderNodeCount),
      m_GlobalStateCount(source.m_GlobalStateCount), m_PropertySheets(source.m_Label), m_Temporaries(source.m_Label),
      m_Retained(source.m_Label)
{
    m_Stream.resize_fill(source.m_Stream.size(), StreamBlock{});
    if (!source.m_Stream.empty())
        std::memcpy(m_Stream.data(), source.m_Stream.data(), source.m_Stream.size() * sizeof(StreamBlock));
    for (const ShaderPropertySheet* sheet : source.m_PropertySheets)
    {
        void* memory = AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader, 0,
                                         __FILE__, __LINE__);
        m_PropertySheets.push_back(new (memory) ShaderPropertySheet(kMemShader, *sheet));
    }
}

RenderingCommandBuffer::~RenderingCommandBuffer()
{
    ClearCommands();
    ReleaseFrameResources();
}

void RenderingCommandBuffer::AppendCommandBytes(const void* bytes, size_t length)
{
    const size_t blocks = (m_Length + length + sizeof(StreamBlock) - 1) / sizeof(StreamBlock);
    if (blocks > m_Stream.size())
        m_Stream.resize_fill(blocks, StreamBlock{});
    std::memcpy(StreamBytes() + m_Length, bytes, length);
    m_Length += length;
}

void RenderingCommandBuffer::AddPropertySheet(ShaderPropertySheet& sheet)
{
    sheet.AddReference();
    m_PropertySheets.push_back(&sheet);
}

void RenderingCommandBuffer::ClearCommands()
{
    m_Length = 0;
    m_RenderNodeCount = 0;
    m_GlobalStateCount = 0;
    for (ShaderPropertySheet* sheet : m_PropertySheets)
        sheet->DropReference(kMemShader);
    m_PropertySheets.release();
}

RenderTexture* RenderingCommandBuffer::FindTemporary(int32_t name) const
{
    for (size_t i = m_Temporaries.size(); i-- > 0;)
        if (m_Temporaries[i].name == name && m_Temporaries[i].texture != nullptr)
            return m_Temporaries[i].texture;
    return nullptr;
}

bool RenderingCommandBuffer::ResolveRenderTarget(int32_t builtinType, const int32_t* name, const char* context,
                                                 Texture*& texture)
{
    if (builtinType == 1)
    {
        texture = RenderTexture::GetActiveTarget(0);
        return true;
    }
    if (builtinType >= 2 && builtinType < kBuiltinTargetCount)
    {
        texture = m_BuiltinTargets[builtinType];
        if (builtinType == 2 || texture != nullptr)
            return true;
        ReportMessageOnce(
            FormatToString("CommandBuffer: built-in render texture type %i not found while executing %s (%s)",
                           builtinType, m_Name.c_str(), context)
                .c_str(),
            kLogScriptingWarning, 0);
        return false;
    }
    if (*name == -1)
        return true;
    texture = FindTemporary(*name);
    if (texture != nullptr)
        return true;
    ReportMessageOnce(FormatToString("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                                     FastPropertyName::NameOf(*name), m_Name.c_str(), context)
                          .c_str(),
                      kLogScriptingWarning, 0);
    return false;
}

SharedMaterialData* RenderingCommandBuffer::RetainMaterial(Material* material)
{
    if (material == nullptr)
        return nullptr;
    SharedMaterialData* data = material->RetainSharedData();
    if (data != nullptr)
        m_Retained.push_back(data);
    return data;
}

void RenderingCommandBuffer::Prepare(GlobalShaderState&, RenderNodeQueue& queue)
{
    using namespace renderingcommandbufferdetail;
    if (m_Length == 0)
        return;
    Camera* camera = CameraListInstance() != nullptr ? CameraListInstance()->CurrentCamera() : nullptr;
    for (int i = 0; i < kBuiltinTargetCount; ++i)
        m_BuiltinTargets[i] = camera != nullptr ? camera->GetBuiltinRenderTexture(i) : nullptr;

    // The draws' nodes follow the queue's own, one for each command that draws a renderer or a mesh, in
    // stream order; the stream comes from outside, so it may ask for more than it reserved.
    const uint32_t firstNode = queue.GetNodeCount();
    const uint32_t endNode = firstNode + m_RenderNodeCount;
    queue.nodes.resize_fill(endNode, RenderNode());
    uint32_t nextNode = firstNode;
    PageBumpAllocator allocator(queue.pages);

    RenderingCommandReader reader(StreamBytes(), m_Length, GetPropertySheetCount());
    RenderingCommandView command;
    while (reader.Next(command))
    {
        uint8_t* record = command.record;
        switch (command.kind)
        {
        case kRenderCommandDrawRenderer:
        case kRenderCommandDrawMesh:
        case kRenderCommandDrawMeshInstanced:
            PrepareDraw(command.kind, record, queue, allocator, nextNode < endNode ? nextNode : kNoNode);
            ++nextNode;
            break;
        case kRenderCommandDrawProcedural:
        case kRenderCommandDrawProceduralIndirect:
            PrepareDraw(command.kind, record, queue, allocator, kNoNode);
            break;
        case kRenderCommandSetRenderTarget:
            Write(record, SetTarget::kTexture, Lookup<RenderTexture>(Read<int32_t>(record, SetTarget::kTextureId)));
            break;
        case kRenderCommandSetRenderTargets:
            for (uint32_t i = 0; i < kMaxRenderCommandColorTargets; ++i)
                Write(record, SetTargets::kColorTextures + 8 * i,
                      Lookup<RenderTexture>(Read<int32_t>(record, SetTargets::kColorIds + 4 * i)));
            Write(record, SetTargets::kDepthTexture,
                  Lookup<RenderTexture>(Read<int32_t>(record, SetTargets::kDepthId)));
            break;
        case kRenderCommandSetShadowSamplingMode:
            Write(record, ShadowSampling::kTexture, Lookup<Texture>(Read<int32_t>(record, ShadowSampling::kTextureId)));
            break;
        case kRenderCommandSetGlobalTexture:
            Write(record, GlobalTexture::kTexture, Lookup<Texture>(Read<int32_t>(record, GlobalTexture::kTextureId)));
            break;
        case kRenderCommandBlit:
            PrepareBlit(record);
            break;
        case kRenderCommandGetTemporaryRenderTarget:
            PrepareTemporary(record);
            break;
        default:
            break;
        }
    }
    if (reader.Failed())
        ReportUnreadableRenderingCommand(reader, m_Name.c_str());
}

void RenderingCommandBuffer::PrepareBlit(uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    Texture* source = Lookup<Texture>(Read<int32_t>(record, BlitRecord::kSourceId));
    const int32_t sourceType = Read<int32_t>(record, BlitRecord::kSourceType);
    if (source == nullptr && sourceType != 1)
        ResolveRenderTarget(sourceType, NameAt(record, BlitRecord::kSourceName), "Blit source", source);
    Material* material = Lookup<Material>(Read<int32_t>(record, BlitRecord::kMaterialId));
    uint32_t flags = kBlitSetTarget;
    if (source != nullptr && material != nullptr && material->HasPropertyId(MainTexName()))
        flags |= kBlitBindSource;
    Write(record, BlitRecord::kSource, source);
    Write(record, BlitRecord::kDestination, Lookup<RenderTexture>(Read<int32_t>(record, BlitRecord::kDestinationId)));
    Write(record, BlitRecord::kMaterialData, RetainMaterial(material));
    Write(record, BlitRecord::kShader, material != nullptr ? material->GetShaderOrDefault() : nullptr);
    Write(record, BlitRecord::kFlags, flags);
}

void RenderingCommandBuffer::PrepareTemporary(const uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    RenderTexture* texture = nullptr;
    if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
    {
        // The discardable description flag is asked only by a device kind that none here is.
        texture = pool->Acquire(
            Read<int32_t>(record, TemporaryRecord::kWidth), Read<int32_t>(record, TemporaryRecord::kHeight),
            DepthFormatFromBits(Read<int32_t>(record, TemporaryRecord::kDepthBits)),
            Read<int32_t>(record, TemporaryRecord::kFormat), 0, Read<int32_t>(record, TemporaryRecord::kColorSpace), 0,
            Read<int32_t>(record, TemporaryRecord::kAntiAliasing));
    }
    if (texture != nullptr)
        texture->ApplyFilterMode(Read<int32_t>(record, TemporaryRecord::kFilter));
    m_Temporaries.push_back({Read<int32_t>(record, TemporaryRecord::kName), texture});
}

void RenderingCommandBuffer::Execute(GlobalShaderState& context, RenderNodeQueue& queue)
{
    using namespace renderingcommandbufferdetail;
    if (m_Length == 0 || !HasGfxDevice())
        return;
    GfxDeviceBase& device = static_cast<GfxDeviceBase&>(*GfxDeviceInstance());
    const GfxMatrixState savedMatrices = GfxMatrixState::Capture(device);
    CapturedTargets savedTargets;
    savedTargets.Capture(device);
    const uint8_t wasExecuting = context.executingCommandBuffer;
    context.executingCommandBuffer = 1;
    bool targetsChanged = false;
    Texture* shadowMap = nullptr;
    int32_t shadowMapFilter = 0;

    RenderingCommandReader reader(StreamBytes(), m_Length, GetPropertySheetCount());
    RenderingCommandView command;
    while (reader.Next(command))
    {
        uint8_t* record = command.record;
        if (ApplyGlobalCommand(context, command.kind, record) || ExecuteDraw(context, command.kind, record, queue))
            continue;
        switch (command.kind)
        {
        case kRenderCommandSetRenderTarget:
        {
            Texture* texture = Read<RenderTexture*>(record, SetTarget::kTexture);
            if (ResolveRenderTarget(Read<int32_t>(record, SetTarget::kType), NameAt(record, SetTarget::kName),
                                    "SetRenderTarget", texture))
            {
                RenderTexture::SetActiveTarget(
                    dynamic_cast<RenderTexture*>(texture), Read<int32_t>(record, SetTarget::kMip),
                    Read<int32_t>(record, SetTarget::kFace), Read<int32_t>(record, SetTarget::kSlice), 0);
                targetsChanged = true;
            }
            break;
        }
        case kRenderCommandSetRenderTargets:
            targetsChanged |= ExecuteSetRenderTargets(record);
            break;
        case kRenderCommandBlit:
            targetsChanged |= ExecuteBlit(context, record);
            break;
        case kRenderCommandClearRenderTarget:
            ClearTarget(device, record);
            break;
        case kRenderCommandGetTemporaryRenderTarget:
        {
            Texture* texture = nullptr;
            if (ResolveRenderTarget(0, NameAt(record, TemporaryRecord::kName), "Temporary Render Target", texture) &&
                texture != nullptr)
                SetGlobalTextureValue(context, Read<int32_t>(record, TemporaryRecord::kName), texture);
            break;
        }
        case kRenderCommandSetGlobalVector:
        case kRenderCommandSetGlobalMatrix:
            SetGlobalVectorOrMatrix(context, command.kind == kRenderCommandSetGlobalVector, record);
            break;
        case kRenderCommandSetShadowSamplingMode:
        {
            Texture* texture = Read<Texture*>(record, ShadowSampling::kTexture);
            if (!ResolveRenderTarget(Read<int32_t>(record, ShadowSampling::kType),
                                     NameAt(record, ShadowSampling::kName), "Shadowmap", texture))
                break;
            RenderTexture* target = dynamic_cast<RenderTexture*>(texture);
            if (target == nullptr || target->m_ColorFormat != kShadowMapFormat)
                break;
            const int32_t mode = Read<int32_t>(record, ShadowSampling::kMode);
            if (shadowMap == nullptr)
            {
                shadowMap = target;
                shadowMapFilter = target->GetSettings().m_FilterMode;
            }
            target->SetShadowSamplingMode(mode);
            if (mode == kRawDepthSampling)
                target->ApplyFilterMode(kPointFilter);
            break;
        }
        case kRenderCommandIssuePluginEvent:
            if (const GfxDevice::PluginCallback callback = Read<GfxDevice::PluginCallback>(record, 0))
                device.InvokePluginCallback(callback, Read<int32_t>(record, 8));
            break;
        default:
            // Releasing a temporary waits for the frame's end.
            break;
        }
    }
    if (reader.Failed())
        ReportUnreadableRenderingCommand(reader, m_Name.c_str());

    if (RenderTexture* target = dynamic_cast<RenderTexture*>(shadowMap))
    {
        target->SetShadowSamplingMode(0);
        target->ApplyFilterMode(shadowMapFilter);
    }
    if (targetsChanged)
        savedTargets.Restore();
    savedMatrices.Restore(device);
    context.executingCommandBuffer = wasExecuting;
}

bool RenderingCommandBuffer::ExecuteSetRenderTargets(uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    GfxDevice& device = *GfxDeviceInstance();
    const uint32_t count = Read<uint32_t>(record, SetTargets::kCount);
    RenderSurfaceBase* colors[kMaxRenderCommandColorTargets] = {};
    RenderTexture* textures[kMaxRenderCommandColorTargets] = {};
    bool resolved = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        Texture* texture = Read<RenderTexture*>(record, SetTargets::kColorTextures + 8 * i);
        if (!ResolveRenderTarget(Read<int32_t>(record, SetTargets::kColorTypes + 4 * i),
                                 NameAt(record, SetTargets::kColorNames + 4 * i), "SetRenderTarget color buffer",
                                 texture))
        {
            resolved = false;
            continue;
        }
        textures[i] = dynamic_cast<RenderTexture*>(texture);
        if (textures[i] != nullptr)
            textures[i]->CreateIfNeeded();
        colors[i] = textures[i] != nullptr ? textures[i]->GetColorSurface() : device.GetBackBufferColorSurface();
        Write(record, SetTargets::kColorSurfaces + 8 * i, colors[i]);
    }
    Texture* depthTexture = Read<RenderTexture*>(record, SetTargets::kDepthTexture);
    RenderSurfaceBase* depth = nullptr;
    if (ResolveRenderTarget(Read<int32_t>(record, SetTargets::kDepthType), NameAt(record, SetTargets::kDepthName),
                            "SetRenderTarget depth buffer", depthTexture))
    {
        RenderTexture* owner = dynamic_cast<RenderTexture*>(depthTexture);
        if (owner != nullptr)
            owner->CreateIfNeeded();
        depth = owner != nullptr ? owner->GetDepthSurface() : device.GetBackBufferDepthSurface();
        Write(record, SetTargets::kDepthSurface, depth);
    }
    else
        resolved = false;
    if (!resolved)
        return false;
    RenderTexture::SetActiveTargets(int32_t(count), colors, depth, textures, Read<int32_t>(record, SetTargets::kMip),
                                    Read<int32_t>(record, SetTargets::kFace), Read<int32_t>(record, SetTargets::kSlice),
                                    0);
    return true;
}

bool RenderingCommandBuffer::ExecuteBlit(GlobalShaderState& context, uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    Texture* source = Read<Texture*>(record, BlitRecord::kSource);
    bool sourceFound = true;
    if (source == nullptr && Read<int32_t>(record, BlitRecord::kSourceType) == 1)
        sourceFound = ResolveRenderTarget(1, NameAt(record, BlitRecord::kSourceName), "Blit source", source);
    Texture* destination = Read<RenderTexture*>(record, BlitRecord::kDestination);
    if (!ResolveRenderTarget(Read<int32_t>(record, BlitRecord::kDestinationType),
                             NameAt(record, BlitRecord::kDestinationName), "Blit destination", destination) ||
        !sourceFound)
        return false;
    GraphicsBlitService* blits = GetGraphicsBlitService();
    if (blits == nullptr)
        return false;
    RenderTexture* target = dynamic_cast<RenderTexture*>(destination);
    if (SharedMaterialData* material = Read<SharedMaterialData*>(record, BlitRecord::kMaterialData))
        blits->BlitMaterial(context, source, target, *material, "(Unknown material)",
                            Read<Shader*>(record, BlitRecord::kShader), Read<int16_t>(record, BlitRecord::kPass),
                            Read<uint32_t>(record, BlitRecord::kFlags));
    else
        blits->Blit(context, source, target);
    return true;
}

void RenderingCommandBuffer::ExecuteSetGlobalTexture(GlobalShaderState& context, uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    Texture* texture = Read<Texture*>(record, GlobalTexture::kTexture);
    const int32_t type = Read<int32_t>(record, GlobalTexture::kType);
    if (type == kExplicitTexture ||
        ResolveRenderTarget(type, NameAt(record, GlobalTexture::kTemporaryName), "SetGlobalTexture", texture))
        SetGlobalTextureValue(context, Read<int32_t>(record, GlobalTexture::kProperty), texture);
}

bool RenderingCommandBuffer::ApplyGlobalCommand(GlobalShaderState& context, uint32_t kind, uint8_t* record)
{
    using namespace renderingcommandbufferdetail;
    ShaderPropertySheet& sheet = context.properties;
    const int32_t name = Read<int32_t>(record, 0);
    switch (kind)
    {
    case kRenderCommandSetGlobalFloat:
        sheet.SetFloatValue(name, Read<float>(record, 4));
        return true;
    case kRenderCommandSetGlobalTexture:
        ExecuteSetGlobalTexture(context, record);
        return true;
    case kRenderCommandSetGlobalBuffer:
        sheet.SetBufferValue(name, Read<int32_t>(record, 4));
        return true;
    case kRenderCommandSetGlobalFloatArray:
        sheet.SetArrayValues(name, kShaderPropFloat, record + 8, 4, Read<uint32_t>(record, 4));
        return true;
    case kRenderCommandSetGlobalVectorArray:
        sheet.SetArrayValues(name, kShaderPropVector, record + 8, 16, Read<uint32_t>(record, 4));
        return true;
    case kRenderCommandSetGlobalMatrixArray:
        sheet.SetArrayValues(name, kShaderPropMatrix, record + 8, 64, Read<uint32_t>(record, 4));
        return true;
    default:
        return false;
    }
}

void RenderingCommandBuffer::ApplyGlobalState(GlobalShaderState& context)
{
    using namespace renderingcommandbufferdetail;
    if (m_Length == 0 || m_GlobalStateCount == 0)
        return;
    RenderingCommandReader reader(StreamBytes(), m_Length, GetPropertySheetCount());
    RenderingCommandView command;
    while (reader.Next(command))
    {
        uint8_t* record = command.record;
        if (ApplyGlobalCommand(context, command.kind, record))
            continue;
        const int32_t name = Read<int32_t>(record, 0);
        switch (command.kind)
        {
        case kRenderCommandGetTemporaryRenderTarget:
            if (RenderTexture* texture = FindTemporary(name))
                SetGlobalTextureValue(context, name, texture);
            break;
        case kRenderCommandSetGlobalVector:
            context.properties.SetVectorValue(name, reinterpret_cast<const float*>(record + 4));
            break;
        case kRenderCommandSetGlobalMatrix:
            context.properties.SetMatrixValue(name, reinterpret_cast<const float*>(record + 4));
            break;
        default:
            break;
        }
    }
    if (reader.Failed())
        ReportUnreadableRenderingCommand(reader, m_Name.c_str());
}

void RenderingCommandBuffer::ReleaseFrameResources()
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    for (const Temporary& temporary : m_Temporaries)
        if (temporary.texture != nullptr && pool != nullptr)
            pool->Release(temporary.texture);
    m_Temporaries.release();
    for (SharedMaterialData* data : m_Retained)
        data->DropReference(kMemMaterial);
    m_Retained.release();
}
