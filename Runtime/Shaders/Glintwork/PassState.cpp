#include "Runtime/Shaders/Glintwork/PassState.h"

#include <atomic>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"

namespace Glintwork
{
namespace passstatedetail
{
// SHADOWS_DEPTH, SHADOWS_SCREEN and SHADOWS_CUBE: built-in keywords 5 to 7.
constexpr uint64_t kShadowKeywordBits = 0xE0;

std::atomic<const PassState*> s_ErrorShaderPass{nullptr};

void ClearStages(SubProgram* out[kShaderStageCount])
{
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        out[stage] = nullptr;
}

bool HasShadowVariants(const Program& program)
{
    for (const KeywordBitSet& key : program.GetVariantKeys())
        if ((key.Words()[0] & kShadowKeywordBits) != 0)
            return true;
    return false;
}
} // namespace passstatedetail

PassState::~PassState()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

void PassState::SetErrorShaderPass(const PassState* pass)
{
    passstatedetail::s_ErrorShaderPass.store(pass, std::memory_order_release);
}

const PassState* PassState::GetErrorShaderPass()
{
    return passstatedetail::s_ErrorShaderPass.load(std::memory_order_acquire);
}

void PassState::SetProgram(int32_t stage, Program* program)
{
    if (program == nullptr || stage < 0 || stage >= kShaderStageCount)
        return;
    if (!program->IsFilled() || program->GetSubProgramCount() == 0)
    {
        m_MissingStage = true;
        return;
    }
    CollectUnsupported(*program);
    if (m_Programs[stage] != nullptr)
        m_Programs[stage]->Release();
    program->AddReference();
    m_Programs[stage] = program;
    program->SetHasShadowVariants(passstatedetail::HasShadowVariants(*program));
}

void PassState::CollectUnsupported(const Program& program)
{
    ScopedSpinWriteLock lock(m_UnsupportedLock);
    program.CopyUnsupportedKeysTo(m_UnsupportedKeys);
}

bool PassState::AnyUnsupportedVariant() const
{
    ScopedSpinReadLock lock(m_UnsupportedLock);
    if (m_UnsupportedKeys.empty())
        return false;
    for (const Program* program : m_Programs)
        if (program != nullptr && program->HasVariantIn(m_UnsupportedKeys))
            return true;
    return false;
}

void PassState::RemoveUnsupportedVariants()
{
    if (!AnyUnsupportedVariant())
        return;
    ScopedSpinReadLock lock(m_UnsupportedLock);
    for (Program* program : m_Programs)
    {
        if (program == nullptr)
            continue;
        program->RemoveVariantsIn(m_UnsupportedKeys);
        if (!program->IsFilled() || program->GetSubProgramCount() == 0)
            m_MissingStage = true;
    }
}

size_t PassState::GetUnsupportedKeyCount() const
{
    ScopedSpinReadLock lock(m_UnsupportedLock);
    return m_UnsupportedKeys.size();
}

void PassState::ChooseSubPrograms(Shader* shader, SubProgram* out[kShaderStageCount], const GlobalShaderState& context)
{
    const KeywordBitSet& requested = context.keywords;
    KeywordBitSet variantKey;
    int failures = 0;
    bool retried = false;
    bool useFallback = false;

    // Each unsupported variant met marks its keys in every stage and starts the stages over, so that the
    // next attempt falls to the next best variant.
    const auto chooseStages = [&]()
    {
        int stage = 0;
        while (stage < kShaderStageCount)
        {
            Program* program = m_Programs[stage];
            if (program == nullptr)
            {
                out[stage++] = nullptr;
                continue;
            }
            FindSubProgramStatus status;
            out[stage] = program->FindSubProgram(requested, &variantKey, &status);
            if (status != kFindSubProgramUnsupported)
            {
                ++stage;
                continue;
            }
            for (Program* each : m_Programs)
            {
                if (each == nullptr)
                    continue;
                each->AddUnsupportedKey(requested);
                each->AddUnsupportedKey(variantKey);
            }
            passstatedetail::ClearStages(out);
            ++failures;
            retried = true;
            if (HasRetryableFailure(failures))
                stage = 0;
            else
            {
                useFallback = true;
                ++stage;
            }
        }
    };

    chooseStages();
    bool unsupportedSeen = false;
    bool fallBack = false;
    if (retried)
    {
        bool decided = false;
        while (!decided)
        {
            for (const Program* program : m_Programs)
                if (program != nullptr)
                    CollectUnsupported(*program);
            if (!AnyUnsupportedVariant())
                break;
            if (context.renderLoopInvertedFlag != 0)
            {
                WarningString("ShaderProgram is unsupported, but because jobified rendering is enabled the "
                              "ShaderProgram can not be removed.");
                break;
            }
            RemoveUnsupportedVariants();
            useFallback |= m_MissingStage;
            if (HasRetryableFailure(failures))
                chooseStages();
            else
            {
                fallBack = true;
                decided = true;
            }
        }
        unsupportedSeen = true;
        if (!decided && (useFallback || m_MissingStage))
            fallBack = true;
    }
    if (!fallBack)
    {
        const SubProgram* fragment = out[kShaderStageFragment];
        const GpuProgram* linked = fragment != nullptr ? fragment->GetGpuProgram() : nullptr;
        // A linked vertex-and-fragment program cannot draw without the vertex half.
        fallBack =
            out[kShaderStageVertex] == nullptr && linked != nullptr && linked->stage == kGpuProgramStageVertexFragment;
    }
    if (!fallBack)
        return;
    ChooseFallback(out);
    if (unsupportedSeen)
        Shader::ScheduleRecheck(shader);
    else
        Shader::ScheduleReset(shader);
}

void PassState::ChooseFallback(SubProgram* out[kShaderStageCount]) const
{
    const PassState* errorPass = GetErrorShaderPass();
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        const Program* program = errorPass != nullptr ? errorPass->m_Programs[stage] : nullptr;
        SubProgram* first =
            program != nullptr && program->GetSubProgramCount() > 0 ? program->GetSubProgram(0) : nullptr;
        if (first != nullptr)
            first->CreateGpuProgram();
        out[stage] = first;
    }
}

DeviceStateEntry& PassState::AppendDeviceState(GfxDevice& device, const ShaderPropertySheet* local,
                                               const ShaderPropertySheet* global)
{
    m_DeviceStates.push_back(MakeDeviceStateEntry(device, m_RenderState, local, global));
    return m_DeviceStates.back();
}

const DeviceStateEntry* PassState::FindDeviceState(int32_t key) const
{
    for (const DeviceStateEntry& entry : m_DeviceStates)
        if (entry.key == key)
            return &entry;
    return nullptr;
}
} // namespace Glintwork
