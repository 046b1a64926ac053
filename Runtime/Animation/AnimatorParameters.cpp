#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
const char* StatusText(int32_t status)
{
    switch (status)
    {
    case AnimatorControllerPlayable::kParameterTypeMismatch:
        return "Parameter type '%s' does not match.";
    case AnimatorControllerPlayable::kParameterNotFound:
        return "Parameter '%s' does not exist.";
    case AnimatorControllerPlayable::kParameterDrivenByCurve:
        return "Parameter '%s' is controlled by a curve.";
    default:
        return nullptr;
    }
}
} // namespace

int32_t Animator::SetTrigger(uint32_t id)
{
    if (!m_GraphOutput.IsValid())
        return kAnimatorWithoutGraphOutput;
    CollectControllerPlayables();
    int32_t status = kAnimatorNoControllerPlayable;
    for (AnimatorControllerPlayable* playable : m_ControllerPlayables)
        status |= playable->SetTrigger(id);
    return status;
}

int32_t Animator::ResetTrigger(uint32_t id)
{
    if (!m_GraphOutput.IsValid())
        return kAnimatorWithoutGraphOutput;
    CollectControllerPlayables();
    int32_t status = kAnimatorNoControllerPlayable;
    for (AnimatorControllerPlayable* playable : m_ControllerPlayables)
        status |= playable->ResetTrigger(id);
    return status;
}

// A misspelt parameter must not look like success to the script, so the single failures are told.
void Animator::ReportParameterStatus(int32_t status, const char* name) const
{
    if (const char* text = StatusText(status))
    {
        const std::string message = FormatToString(text, name);
        ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
    }
}

AnimatorStateRecord Animator::GetCurrentAnimatorStateInfo(int32_t layer)
{
    AnimatorStateRecord record;
    if (!m_GraphOutput.IsValid())
        return record;
    CollectControllerPlayables();
    if (!m_ControllerPlayables.empty() &&
        !m_ControllerPlayables.front()->GetAnimatorStateInfo(layer, kCurrentAnimatorState, record))
        record = AnimatorStateRecord{};
    return record;
}

void Animator::Play(int32_t layer, uint32_t stateId, float normalizedTime)
{
    if (m_Controller.IsNull() || m_ControllerPlayable == nullptr)
        return;
    CollectControllerPlayables();
    for (AnimatorControllerPlayable* playable : m_ControllerPlayables)
        playable->GotoState(layer, stateId, normalizedTime, false, 0, 0);
}
