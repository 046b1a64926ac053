#include "Runtime/Shaders/ShaderPass.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Serialized/SerializedPass.h"
#include "Runtime/Shaders/ShaderPropertyLookup.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

using Glintwork::BlendTargetValues;
using Glintwork::PassState;
using Glintwork::Program;
using Glintwork::StencilFaceValues;
using Glintwork::SubProgram;
using Glintwork::ValueOrProperty;

namespace shaderpassdetail
{
constexpr const char* kLightModeNames[kLightModeCount] = {
    "ALWAYS",       "VERTEX",       "VERTEXLM",        "VERTEXLMRGBM", "FORWARDBASE", "FORWARDADD",   "PREPASSBASE",
    "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR", "DEFERRED",     "META",        "MOTIONVECTORS"};
constexpr uint32_t kHashSeed = 0x9747B28Cu;
constexpr uint32_t kFirstBuiltinId = 0x40000000u;
// Below this many bytes the state values are hashed from the stack.
constexpr size_t kStackHashBytes = 2003;

bool EqualsIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

EngineString UpperCase(const char* text)
{
    EngineString upper(text);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

ValueOrProperty Pair(const SerializedShaderFloatValue& value)
{
    return value.name.index == -1 ? ValueOrProperty{value.val, -1} : ValueOrProperty{0.0f, value.name.index};
}

StencilFaceValues Face(const SerializedStencilOp& op)
{
    return StencilFaceValues{Pair(op.comp), Pair(op.pass), Pair(op.fail), Pair(op.zFail)};
}

void InsertSortedUnique(dynamic_array<int32_t>& ids, int32_t id)
{
    int32_t* at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id)
        return;
    const size_t index = size_t(at - ids.begin());
    ids.push_back(id);
    std::rotate(ids.begin() + index, ids.end() - 1, ids.end());
}

const char* TagValueName(const ShaderPass::TagMap& tags, int32_t tag)
{
    const auto found = tags.find(tag);
    return found != tags.end() ? ShaderTagRegistry::GetName(found->second) : nullptr;
}

bool IsLiteral(const ValueOrProperty& pair, float value)
{
    return pair.name == -1 && pair.value == value;
}

bool BlendTargetRuns(const BlendTargetDesc& target, const GraphicsCaps& caps)
{
    const int colorOp = target.colorOperation;
    const int alphaOp = target.alphaOperation;
    if (!caps.hasSeparateAlphaBlend && (target.sourceColor != target.sourceAlpha ||
                                        target.destinationColor != target.destinationAlpha || colorOp != alphaOp))
        return false;
    const auto subtracts = [](int op) { return op == 1 || op == 2; };
    const auto minMax = [](int op) { return op == 3 || op == 4; };
    const auto logical = [](int op) { return op >= 5 && op <= 20; };
    const auto advanced = [](int op) { return op >= 21 && op <= 35; };
    if ((subtracts(colorOp) || subtracts(alphaOp)) && !caps.hasBlendSubtract)
        return false;
    if ((minMax(colorOp) || minMax(alphaOp)) && !caps.hasBlendMinMax)
        return false;
    // The capabilities record has no logical-operation flag, and neither device offers those operations.
    if (logical(colorOp))
        return false;
    if (advanced(colorOp) && (!caps.hasAdvancedBlend || alphaOp != colorOp))
        return false;
    if (advanced(alphaOp) && alphaOp != colorOp)
        return false;
    return true;
}

// The scratch the prepared-values path writes into, kept per thread so that steady drawing allocates
// nothing once it has grown.
dynamic_array<uint8_t>& ValueScratch()
{
    thread_local dynamic_array<uint8_t> scratch(kMemTempAlloc);
    return scratch;
}
} // namespace shaderpassdetail

ShaderPass* ShaderPass::CreateNormal(const SerializedPass& serialized, Shader* shader)
{
    using namespace shaderpassdetail;
    const char* lightMode = TagValueName(serialized.m_State.m_Tags.tags, kShaderTagLightMode);
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (lightMode != nullptr && EqualsIgnoringCase(lightMode, "Deferred") &&
        (caps == nullptr || !caps->hasDeferredShading))
        return nullptr;
    void* memory = TESSALY_MALLOC(kMemShader, sizeof(ShaderPass));
    ShaderPass* pass = new (memory) ShaderPass(kShaderPassNormal);
    const SerializedShaderState& state = serialized.m_State;
    pass->m_Tags = state.m_Tags.tags;
    if (state.lighting && pass->m_Tags.find(kShaderTagLightMode) == pass->m_Tags.end())
        pass->m_Tags[kShaderTagLightMode] = kShaderTagVertex;
    pass->ConvertState(serialized);
    pass->m_HasInstancingVariant = serialized.m_HasInstancingVariant;
    pass->m_Name = state.m_Name;
    for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
    {
        if ((serialized.m_ProgramMask & (1u << stage)) == 0)
            continue;
        Program* program = Program::BuildFromSerialized(serialized.m_Programs[stage], stage, state.gpuProgramID,
                                                        &pass->m_UsedPropertyIds, shader);
        pass->m_State.SetProgram(stage, program);
        program->Release();
    }
    pass->m_State.RemoveUnsupportedVariants();
    return pass;
}

ShaderPass* ShaderPass::CreateGrab(const SerializedPass& serialized)
{
    void* memory = TESSALY_MALLOC(kMemShader, sizeof(ShaderPass));
    ShaderPass* pass = new (memory) ShaderPass(kShaderPassGrab);
    pass->m_Name = serialized.m_Name;
    pass->m_Tags = serialized.m_Tags.tags;
    if (!serialized.m_TextureName.empty())
    {
        FastPropertyName name;
        name.AssignFromName(serialized.m_TextureName.c_str());
        pass->m_GrabTextureName = name.index;
    }
    return pass;
}

void ShaderPass::Release()
{
    if (--m_ReferenceCount > 0)
        return;
    this->~ShaderPass();
    FreeWithLabel(this, kMemShader);
}

void ShaderPass::ConvertState(const SerializedPass& serialized)
{
    using namespace shaderpassdetail;
    const SerializedShaderState& in = serialized.m_State;
    Glintwork::RenderStateValues& out = m_State.GetRenderState();
    out.stencilReference = Pair(in.stencilRef);
    out.separateBlend = in.rtSeparateBlend ? 1 : 0;
    const int targets = in.rtSeparateBlend ? SerializedShaderState::kRenderTargetCount : 1;
    for (int i = 0; i < targets; ++i)
    {
        const SerializedShaderRTBlendState& blend = in.rtBlend[i];
        out.blend[i] = BlendTargetValues{Pair(blend.srcBlend),       Pair(blend.destBlend), Pair(blend.srcBlendAlpha),
                                         Pair(blend.destBlendAlpha), Pair(blend.blendOp),   Pair(blend.blendOpAlpha),
                                         Pair(blend.colMask)};
    }
    out.alphaToMask = Pair(in.alphaToMask);
    out.depthWrite = Pair(in.zWrite);
    out.depthCompare = Pair(in.zTest);
    out.cullMode = Pair(in.culling);
    out.depthBias = Pair(in.offsetUnits);
    out.slopeScaledDepthBias = Pair(in.offsetFactor);
    out.stencilReadMask = Pair(in.stencilReadMask);
    out.stencilWriteMask = Pair(in.stencilWriteMask);
    out.stencilBothFaces = Face(in.stencilOp);
    out.stencilFront = Face(in.stencilOpFront);
    out.stencilBack = Face(in.stencilOpBack);
    m_State.SetProgramId(in.gpuProgramID);

    const char* lightMode = TagValueName(m_Tags, kShaderTagLightMode);
    if (!m_Tags.empty() && lightMode != nullptr && EqualsIgnoringCase(lightMode, "SHADOWCASTER") &&
        IsLiteral(out.slopeScaledDepthBias, 1.0f) && IsLiteral(out.depthBias, 1.0f))
    {
        out.slopeScaledDepthBias.value = 0.0f;
        out.depthBias.value = 0.0f;
    }
    if (out.stencilReference.name != -1 && uint32_t(out.stencilReference.name) < kFirstBuiltinId)
        InsertSortedUnique(m_UsedPropertyIds, out.stencilReference.name);
    const GlobalShaderState* global = GlobalShaderStateInstance();
    const ShaderPropertySheet* globalProperties = global != nullptr ? &global->properties : nullptr;
    EnsureStateEntry(0, globalProperties, globalProperties);
}

void ShaderPass::ParseLightMode()
{
    using namespace shaderpassdetail;
    m_State.lightMode = kLightModeAlways;
    if (const char* name = TagValueName(m_Tags, kShaderTagLightMode))
    {
        const char* const* found = std::find_if(std::begin(kLightModeNames), std::end(kLightModeNames),
                                                [name](const char* mode) { return EqualsIgnoringCase(name, mode); });
        if (found != std::end(kLightModeNames))
            m_State.lightMode = int32_t(found - std::begin(kLightModeNames));
        else
            ErrorString((EngineString("Invalid lightMode: ") + name).c_str());
    }
    m_State.lightModeFlags = 0;
    if (const char* options = TagValueName(m_Tags, kShaderTagRequireOptions))
        if (UpperCase(options).find("SOFTVEGETATION") != EngineString::npos)
            m_State.lightModeFlags |= kLightModeFlagSoftVegetation;
    if (const char* flags = TagValueName(m_Tags, kShaderTagPassFlags))
        if (UpperCase(flags).find("ONLYDIRECTIONAL") != EngineString::npos)
            m_State.lightModeFlags |= kLightModeFlagOnlyDirectional;
}

bool ShaderPass::IsSupported(const char* shaderName) const
{
    using namespace shaderpassdetail;
    // The capabilities record has no grab level yet; both devices grab.
    if (m_Kind == kShaderPassGrab)
        return true;
    if (m_State.GetProgram(Glintwork::kShaderStageVertex) == nullptr)
    {
        PrintToConsole("WARNING: Shader ");
        PrintToConsole("Unsupported: '%s' - Pass '%s' has no vertex shader\n", shaderName, m_Name.c_str());
        return false;
    }
    if (m_State.GetProgram(Glintwork::kShaderStageFragment) == nullptr)
    {
        PrintToConsole("WARNING: Shader ");
        PrintToConsole("Unsupported: '%s' - Pass '%s' has no fragment shader\n", shaderName, m_Name.c_str());
        return false;
    }
    if (m_State.IsMissingStage())
        return false;
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (caps == nullptr)
        return true;
    // The default entry's description: the state resolved against the global properties alone.
    const GlobalShaderState* global = GlobalShaderStateInstance();
    const ShaderPropertySheet* globalProperties = global != nullptr ? &global->properties : nullptr;
    const BlendStateDesc blend =
        Glintwork::ResolveRenderState(m_State.GetRenderState(), globalProperties, globalProperties).blend;
    const bool perTarget = (blend.flags & kBlendPerTarget) != 0;
    if (perTarget && !caps->hasPerTargetBlend)
        return false;
    const int targets = perTarget ? kBlendTargetCount : 1;
    for (int i = 0; i < targets; ++i)
        if (!BlendTargetRuns(blend.targets[i], *caps))
            return false;
    return true;
}

void ShaderPass::CollectStateProperties(const ShaderPropertySheet* defaultProperties,
                                        dynamic_array<int32_t>& shaderStateIds)
{
    dynamic_array<int32_t>& ids = m_State.GetStatePropertyIds();
    ids.clear();
    bool undeclared = false;
    m_State.GetRenderState().ForEachStatePair(
        [&](const ValueOrProperty& pair)
        { undeclared |= Glintwork::CollectStateProperty(defaultProperties, ids, pair); });
    m_State.SetDependsOnUndeclaredProperties(undeclared);
    for (int32_t id : ids)
        if (std::find(shaderStateIds.begin(), shaderStateIds.end(), id) == shaderStateIds.end())
            shaderStateIds.push_back(id);
}

bool ShaderPass::EnsureStateEntry(int32_t key, const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || m_State.FindDeviceState(key) != nullptr)
        return false;
    m_State.AppendDeviceState(*device, sheetA, sheetB).key = key;
    return true;
}

const SubProgram* ShaderPass::Apply(int32_t stateKey, const ShaderPropertySheet* properties, GlobalShaderState& context,
                                    Shader* shader, PreparedGrabSet* preparedGrabs,
                                    SubProgram* outChosen[kShaderStageCount])
{
    GfxDevice* device = GfxDeviceInstance();
    if (device != nullptr)
        device->CountBatchedDraw();
    if (m_Kind == kShaderPassNormal)
        return ApplyNormal(stateKey, properties, context, shader, outChosen);
    if (m_Kind == kShaderPassGrab)
    {
        if (preparedGrabs != nullptr)
            GrabPass::UsePrepared(*preparedGrabs, *this, context);
        else
            GrabPass::GrabNow(*this, context);
    }
    if (outChosen != nullptr)
        std::fill(outChosen, outChosen + kShaderStageCount, nullptr);
    return nullptr;
}

const SubProgram* ShaderPass::ApplyNormal(int32_t stateKey, const ShaderPropertySheet* properties,
                                          GlobalShaderState& context, Shader* shader,
                                          SubProgram* outChosen[kShaderStageCount])
{
    SubProgram* chosen[kShaderStageCount];
    m_State.ChooseSubPrograms(shader, chosen, context);
    if (outChosen != nullptr)
        std::copy(chosen, chosen + kShaderStageCount, outChosen);
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return chosen[Glintwork::kShaderStageVertex];

    const ShaderPropertySheet* globalProperties = &context.properties;
    ShaderStagePrograms stages;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (chosen[stage] == nullptr)
            continue;
        stages.programs[stage] = chosen[stage]->GetGpuProgram();
        stages.parameters[stage] = &chosen[stage]->GetParameters();
    }
    if (device->IsThreadable())
    {
        // A device that runs on its own takes each stage's values prepared into one buffer.
        dynamic_array<uint8_t>& values = shaderpassdetail::ValueScratch();
        values.clear();
        size_t offsets[kShaderStageCount] = {};
        for (int stage = 0; stage < kShaderStageCount; ++stage)
        {
            offsets[stage] = values.size();
            if (stages.programs[stage] != nullptr)
                stages.parameters[stage]->PrepareValues(properties, globalProperties, values, 0, nullptr, nullptr);
        }
        const uint8_t* starts[kShaderStageCount] = {};
        for (int stage = 0; stage < kShaderStageCount; ++stage)
            if (stages.programs[stage] != nullptr)
                starts[stage] = values.data() + offsets[stage];
        static_cast<GfxThreadableDevice*>(device)->SetShadersThreadable(stages.programs, stages.parameters, starts);
    }
    else
        device->SetShadersMainThread(stages, properties, globalProperties);

    const Glintwork::RenderStateValues& values = m_State.GetRenderState();
    const Glintwork::DeviceStateEntry* entry = nullptr;
    Glintwork::DeviceStateEntry fresh;
    if (!m_State.DependsOnUndeclaredProperties())
    {
        entry = m_State.FindDeviceState(stateKey);
        if (entry == nullptr && !m_State.GetDeviceStates().empty())
            entry = &m_State.GetDeviceStates()[0];
    }
    if (entry == nullptr)
    {
        fresh = Glintwork::MakeDeviceStateEntry(*device, values, properties, globalProperties);
        entry = &fresh;
    }
    Glintwork::ApplyDeviceStateEntry(*device, context, properties, *entry, values.stencilReference);
    return chosen[Glintwork::kShaderStageVertex];
}

uint32_t ShaderPass::HashProgramInputs(const PassState& state, const KeywordBitSet& keywords,
                                       const ShaderPropertySheet* sheetA, const ShaderPropertySheet* sheetB)
{
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    const PassState* address = &state;
    scratch.assign(reinterpret_cast<const uint8_t*>(&address), reinterpret_cast<const uint8_t*>(&address + 1));
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(keywords.Words());
    for (size_t i = 0; i < 4 * sizeof(uint64_t); ++i)
        scratch.push_back(bits[i]);
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        Program* program = state.GetProgram(stage);
        if (program == nullptr)
            continue;
        Glintwork::FindSubProgramStatus status;
        const SubProgram* sub = program->FindSubProgram(keywords, nullptr, &status);
        if (sub != nullptr && status == Glintwork::kFindSubProgramFound)
            sub->GetParameters().PrepareValues(sheetA, sheetB, scratch, 0, nullptr, nullptr);
    }
    return MurmurHash2A(scratch.data(), scratch.size(), shaderpassdetail::kHashSeed);
}

uint32_t ShaderPass::HashStateValues(const dynamic_array<int32_t>& statePropertyIds, const ShaderPropertySheet* sheetA,
                                     const ShaderPropertySheet* sheetB)
{
    if (statePropertyIds.empty())
        return 0;
    const size_t bytes = statePropertyIds.size() * sizeof(float);
    float onStack[shaderpassdetail::kStackHashBytes / sizeof(float)];
    dynamic_array<float> onHeap(kMemTempAlloc);
    float* values = onStack;
    if (bytes >= shaderpassdetail::kStackHashBytes)
    {
        onHeap.resize(statePropertyIds.size());
        values = onHeap.data();
    }
    for (size_t i = 0; i < statePropertyIds.size(); ++i)
        values[i] = ShaderPropertyLookup::FloatValue(sheetA, sheetB, statePropertyIds[i]);
    return MurmurHash2A(values, bytes, shaderpassdetail::kHashSeed);
}
