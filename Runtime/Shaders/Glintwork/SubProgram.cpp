#include "Runtime/Shaders/Glintwork/SubProgram.h"

#include <climits>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ProgramBlob.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"
#include "Runtime/Shaders/Shader.h"

namespace Glintwork
{
namespace subprogramdetail
{
constexpr const char* kUnknownShaderName = "<unknown shader>";
// The renderer that takes a sub-program without its bindings and parameters.
constexpr int32_t kRendererWithoutParameters = 15;

struct SizedBuffer
{
    const char* name;
    int32_t size;
};
constexpr SizedBuffer kSizedBuffers[] = {
    {"TessalyStereoGlobals", 1088}, {"TessalyStereoEyeIndex", 16}, {"TessalyDrawCallInfo", 16}};

GfxDeviceRenderer CurrentRenderer()
{
    const GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? device->GetRenderer() : kGfxRendererNone;
}

bool DeviceRejects(int32_t type)
{
    return IsGpuProgramTypeSupported(static_cast<GpuProgramType>(type)) != kGpuProgramCanCreate;
}

const char* ShaderNameOf(const Shader* shader)
{
    return shader != nullptr ? shader->GetName() : kUnknownShaderName;
}

void Warn(const std::string& message, const Shader* shader)
{
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogScriptingWarning,
                  shader != nullptr ? shader->GetInstanceID() : 0);
}

// Both lists sorted without duplicates; the result too.
void MergeSortedIds(SubProgram::PropertyIds& into, const SubProgram::PropertyIds& from)
{
    SubProgram::PropertyIds merged(into.label());
    size_t a = 0;
    size_t b = 0;
    while (a < into.size() || b < from.size())
    {
        if (b == from.size() || (a < into.size() && into[a] < from[b]))
            merged.push_back(into[a++]);
        else if (a == into.size() || from[b] < into[a])
            merged.push_back(from[b++]);
        else
        {
            merged.push_back(into[a++]);
            b++;
        }
    }
    into = std::move(merged);
}

// At most what the record's values take in the device's value buffer, counted in 64 bits: array sizes
// come from data, and the buffer's 32-bit size must not wrap.
template <class Vectors, class Matrices> uint64_t ValueBytesBound(const Vectors& vectors, const Matrices& matrices)
{
    constexpr uint64_t kLargestElement = 64;
    uint64_t bytes = 4;
    for (const auto& p : vectors)
        bytes += 4 + kLargestElement * uint64_t(p.m_ArraySize > 0 ? p.m_ArraySize : 1);
    for (const auto& p : matrices)
        bytes += 4 + kLargestElement * uint64_t(p.m_ArraySize > 0 ? p.m_ArraySize : 1);
    return bytes;
}

bool ValuesFitTheValueBuffer(const SerializedSubProgram& record)
{
    uint64_t bytes = ValueBytesBound(record.m_VectorParams, record.m_MatrixParams);
    for (const SerializedConstantBuffer& buffer : record.m_ConstantBuffers)
        bytes += ValueBytesBound(buffer.m_VectorParams, buffer.m_MatrixParams);
    bytes += 12 * uint64_t(record.m_TextureParams.size()) + 20 * uint64_t(record.m_BufferParams.size()) + 8;
    return bytes <= uint64_t(INT32_MAX);
}

int32_t RoundUpTo16(int32_t size)
{
    return int32_t((uint32_t(size) + 15u) & ~15u);
}

// The device's part of a constant buffer: how it fills the values, from its name and size.
ConstantBufferKind BufferKind(const char* name, int32_t size, const Shader* shader)
{
    for (const SizedBuffer& sized : kSizedBuffers)
    {
        if (std::strcmp(name, sized.name) != 0)
            continue;
        if (size == sized.size)
        {
            const int32_t renderer = CurrentRenderer();
            return renderer == 2 || renderer == 13 ? kConstantBufferDeviceSupplied : kConstantBufferOrdinary;
        }
        Warn(FormatToString("Expected size of %s constant buffer is %i, but found %i in shader '%s'. Stereo rendering "
                            "may not work.",
                            sized.name, sized.size, size, ShaderNameOf(shader)),
             shader);
        break;
    }
    const bool instancing = std::strcmp(name, "TessalyDrawCallInfo") == 0 ||
                            std::strncmp(name, "TessalyInstancing", std::strlen("TessalyInstancing")) == 0;
    return instancing ? kConstantBufferInstancing : kConstantBufferOrdinary;
}
// The record's constant buffers, each made known to the device, with its binding and its parameters.
void AddConstantBuffers(GpuProgramParameters& params, const SerializedSubProgram& record,
                        SubProgram::PropertyIds* passPropertyIds, const Shader* shader)
{
    GfxDevice* device = GfxDeviceInstance();
    for (size_t i = 0; i < record.m_ConstantBuffers.size(); i++)
    {
        const SerializedConstantBuffer& buffer = record.m_ConstantBuffers[i];
        const int32_t size = RoundUpTo16(buffer.m_Size);
        const int32_t position = params.AddConstantBuffer(buffer.m_Name.c_str(), size);
        ConstantBuffer& added = params.GetConstantBuffers()[size_t(position)];
        for (const SerializedBufferBinding& binding : record.m_ConstantBufferBindings)
            if (binding.m_Name == buffer.m_Name)
                added.bindIndex = binding.m_Index;
        added.kind = BufferKind(buffer.m_Name.c_str(), size, shader);
        if (device != nullptr)
            device->UpdateConstantBuffer(added.name, size, nullptr);
        for (const SerializedVectorParameter& p : buffer.m_VectorParams)
            params.AddVectorParam(p.m_Name.c_str(), p.m_Index, p.m_ArraySize, p.m_Type, p.m_Dim, position,
                                  passPropertyIds);
        for (const SerializedMatrixParameter& p : buffer.m_MatrixParams)
            params.AddMatrixParam(p.m_Name.c_str(), p.m_Index, p.m_ArraySize, p.m_Type, p.m_RowCount, 4, position,
                                  passPropertyIds);
    }
}
} // namespace subprogramdetail

SubProgram::SubProgram(const char* shaderName, GpuProgramType type, const dynamic_array<uint8_t>& code,
                       PropertyIds* passPropertyIds, const KeywordBitSet& keywords)
    : m_Parameters(std::make_unique<GpuProgramParameters>()), m_Keywords(keywords), m_ProgramType(type),
      m_ShaderName(shaderName), m_PassPropertyIds(passPropertyIds)
{
    for (int32_t& slot : m_AttributeSlots)
        slot = -1;
    m_Code.assign(code.begin(), code.end());
}

SubProgram::~SubProgram()
{
    ReleaseGpuProgram();
}

std::unique_ptr<SubProgram> SubProgram::Load(const SerializedSubProgram& record, PropertyIds* passPropertyIds,
                                             const Shader* shader)
{
    using namespace subprogramdetail;
    GraphicsCaps* caps = GraphicsCapsInstance();
    if (record.m_ShaderHardwareTier <= 2 && caps != nullptr && record.m_ShaderHardwareTier != caps->graphicsTier)
        return nullptr;

    if (record.m_BlobIndex != SerializedSubProgram::kNoBlobEntry)
    {
        if (record.m_GpuProgramType != 0 && DeviceRejects(record.m_GpuProgramType))
            return nullptr;
        const uint8_t* entry = nullptr;
        size_t entrySize = 0;
        if (shader != nullptr && ProgramBlob::GetEntry(shader->GetProgramBlob(), record.m_BlobIndex, entry, entrySize))
        {
            const int32_t entryType = ProgramBlob::ReadEntryType(entry, entrySize);
            if (entryType != 0 && DeviceRejects(entryType))
                return nullptr;
            if (const std::unique_ptr<SerializedSubProgram> parsed = ProgramBlob::ParseEntry(entry, entrySize))
                return Load(*parsed, passPropertyIds, shader);
            Warn(FormatToString("Failed to load GpuProgram from binary shader data in '%s'.", ShaderNameOf(shader)),
                 shader);
        }
        else if (CurrentRenderer() != kGfxRendererNone)
        {
            // An index past the table, or a pair that reaches past the blob, is as missing as no blob.
            Warn(FormatToString("Failed to find expected binary shader data in '%s'.", ShaderNameOf(shader)), shader);
        }
    }

    if (DeviceRejects(record.m_GpuProgramType))
        return nullptr;
    // Parameter arrays whose values no value buffer can hold make a variant no device can run.
    if (!ValuesFitTheValueBuffer(record))
        return nullptr;
    std::unique_ptr<SubProgram> sub(new SubProgram(ShaderNameOf(shader),
                                                   static_cast<GpuProgramType>(record.m_GpuProgramType), record.m_Code,
                                                   passPropertyIds, record.m_KeywordSet));
    if (CurrentRenderer() == kRendererWithoutParameters)
        return sub;

    for (const ShaderBindChannel& binding : record.m_Channels.m_Channels)
    {
        // Sources from data may name any channel; only the table's eight have a slot.
        if (binding.source >= 0 && binding.source < kAttributeSlotCount && binding.target >= kFirstAttributeTarget &&
            binding.target <= kLastAttributeTarget)
            sub->m_AttributeSlots[binding.source] = binding.target - kFirstAttributeTarget;
    }
    sub->m_ChannelMask = record.m_Channels.m_SourceMap != 0 ? record.m_Channels.m_SourceMap : 1u;

    GpuProgramParameters& params = *sub->m_Parameters;
    for (const SerializedVectorParameter& p : record.m_VectorParams)
        params.AddVectorParam(p.m_Name.c_str(), p.m_Index, p.m_ArraySize, p.m_Type, p.m_Dim, -1, passPropertyIds);
    for (const SerializedMatrixParameter& p : record.m_MatrixParams)
        params.AddMatrixParam(p.m_Name.c_str(), p.m_Index, p.m_ArraySize, p.m_Type, p.m_RowCount, 4, -1,
                              passPropertyIds);

    AddConstantBuffers(params, record, passPropertyIds, shader);

    for (const SerializedTextureParameter& p : record.m_TextureParams)
        params.AddTextureParam(p.m_Name.c_str(), p.m_Index, p.m_SamplerIndex, p.m_Dim, passPropertyIds);
    if (caps != nullptr && params.GetTextureParams().size() > size_t(caps->maxTextureUnits))
    {
        ReportMessageOnce(FormatToString("Shader '%s' uses %d texture parameters, more than the %d supported by the "
                                         "current graphics device.",
                                         ShaderNameOf(shader), int(params.GetTextureParams().size()),
                                         caps->maxTextureUnits)
                              .c_str(),
                          kLogScriptingWarning, 0);
        return nullptr;
    }
    for (const SerializedUAVParameter& p : record.m_UAVParams)
        params.AddUAVParam(p.m_Name.c_str(), p.m_Index, p.m_OriginalIndex, passPropertyIds);
    if (caps != nullptr && params.GetUAVParams().size() > size_t(caps->maxRandomWriteTargets))
    {
        ReportMessageOnce(FormatToString("Shader '%s' uses %d random write textures, more than the %d supported by "
                                         "the current graphics device.",
                                         ShaderNameOf(shader), int(params.GetUAVParams().size()),
                                         caps->maxRandomWriteTargets)
                              .c_str(),
                          kLogScriptingWarning, 0);
        return nullptr;
    }
    for (const SerializedBufferBinding& p : record.m_BufferParams)
        params.AddBufferParam(p.m_Name.c_str(), p.m_Index, -1, -1, passPropertyIds);
    params.MakeReady();
    return sub;
}

void SubProgram::CreateGpuProgram()
{
    using namespace subprogramdetail;
    GfxDevice* device = GfxDeviceInstance();
    if (GetGpuProgram() != nullptr || device == nullptr)
        return;
    // Two render jobs may choose this variant at once: the second waits here and finds the first's program.
    ScopedMutexLock creating(m_CreateLock);
    if (m_GpuProgram.load(std::memory_order_relaxed) != nullptr)
        return;
    GpuProgramCreateOutput output;
    output.shaderName = m_ShaderName.c_str();
    GpuProgram* program =
        device->CreateGpuProgram(m_ProgramType, GpuProgramSource{m_Code.data(), m_Code.size()}, output);
    if (program != nullptr)
    {
        if (program->IsSupported())
            device->SetResourceDebugLabel(program, m_ShaderName.c_str());
        std::memcpy(program->channelBindings, m_AttributeSlots, sizeof(m_AttributeSlots));
    }
    if (output.usedNames != nullptr && m_PassPropertyIds != nullptr)
    {
        // Every sub-program of a pass merges into the pass's one list.
        static ReadWriteSpinLock s_PassPropertyIdsLock;
        ScopedSpinWriteLock merging(s_PassPropertyIdsLock);
        MergeSortedIds(*m_PassPropertyIds, *output.usedNames);
    }
    if (output.parameters != nullptr)
        *m_Parameters = *output.parameters;
    if (program != nullptr)
    {
        m_Code.release();
        m_ShaderName.clear();
    }
    m_GpuProgram.store(program, std::memory_order_release);
    DestroyCreateOutput(output);
}

void SubProgram::ReleaseGpuProgram()
{
    GpuProgram* program = m_GpuProgram.exchange(nullptr, std::memory_order_acq_rel);
    if (program == nullptr)
        return;
    if (GfxDevice* device = GfxDeviceInstance())
        device->DestroyGpuProgram(program);
}
} // namespace Glintwork
