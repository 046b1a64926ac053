#include "managed/game/input/actions/HelmAction.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmBindingCapture.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmException.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"

GAME_CLASS(HelmAction, Game::HelmAxis) {}

namespace Game
{
namespace
{
using BindingList = HelmAction::BindingList;

int32_t IndexOfEqual(BindingList* list, HelmBinding* binding)
{
    for (int32_t i = 0; i < list->Count(); i++)
        if (HelmBinding::AreEqual((*list)[i], binding))
            return i;
    return -1;
}

void RemoveObject(BindingList* list, HelmBinding* binding)
{
    for (int32_t i = 0; i < list->Count(); i++)
        if ((*list)[i].Get() == binding)
        {
            list->RemoveAt(i);
            return;
        }
}

[[noreturn]] void Raise(pravix::String* message)
{
    pravix::Throw(pravix::NewObject<HelmException>(message));
}
} // namespace

HelmAction::HelmAction(pravix::String* name, HelmActionSet* set)
    : m_Name(name), m_Set(set), m_Standard(pravix::NewObject<BindingList>()), m_InUse(pravix::NewObject<BindingList>()),
      m_Usable(pravix::NewObject<BindingList>())
{
    SetRaw(true);
}

HelmActionSet* HelmAction::Set() const
{
    return static_cast<HelmActionSet*>(m_Set.Get());
}

void HelmAction::RequireUnbound(HelmBinding* binding)
{
    if (HelmAction* owner = binding->Action())
        Raise(pravix::String::Concat(pravix::Literal<"The binding already belongs to the action ">(), owner->Name()));
}

void HelmAction::AddStandardBinding(HelmBinding* binding)
{
    if (binding == nullptr)
        return;
    RequireUnbound(binding);
    if (IndexOfEqual(m_Standard, binding) < 0)
    {
        m_Standard->Add(binding);
        binding->SetAction(this);
    }
    if (IndexOfEqual(m_InUse, binding) < 0)
    {
        m_InUse->Add(binding);
        binding->SetAction(this);
        if (binding->IsUsable())
            m_Usable->Add(binding);
    }
}

void HelmAction::AddStandardBinding(HelmKeyChord chord)
{
    AddStandardBinding(pravix::NewObject<HelmKeyBinding>(chord));
}

void HelmAction::AddStandardBinding(int32_t controlType)
{
    AddStandardBinding(pravix::NewObject<HelmControlBinding>(controlType));
}

void HelmAction::AddStandardMouseBinding(int32_t mouseControl)
{
    AddStandardBinding(pravix::NewObject<HelmMouseBinding>(mouseControl));
}

bool HelmAction::Bind(HelmBinding* binding)
{
    if (binding == nullptr)
        return false;
    RequireUnbound(binding);
    if (IndexOfEqual(m_InUse, binding) >= 0)
        return false;
    m_InUse->Add(binding);
    binding->SetAction(this);
    if (binding->IsUsable())
        m_Usable->Add(binding);
    return true;
}

HelmBinding* HelmAction::MatchingBinding(HelmBinding* binding)
{
    if (binding == nullptr)
        return nullptr;
    const int32_t index = IndexOfEqual(m_InUse, binding);
    return index >= 0 ? (*m_InUse)[index] : nullptr;
}

bool HelmAction::HasMatchingBinding(HelmBinding* binding)
{
    HelmBinding* matching = MatchingBinding(binding);
    return matching != nullptr && matching->Action() == this;
}

void HelmAction::DropMatchingBinding(HelmBinding* binding)
{
    HelmBinding* matching = MatchingBinding(binding);
    if (matching == nullptr || matching->Action() != this)
        return;
    matching->SetAction(nullptr);
    RemoveObject(m_InUse, matching);
    RebuildUsable();
}

void HelmAction::Unbind(HelmBinding* binding)
{
    if (binding == nullptr)
        return;
    if (binding->Action() != this)
        Raise(pravix::Literal<"Only the action that holds a binding can unbind it.">());
    binding->SetAction(nullptr);
}

int32_t HelmAction::CountBindingsOfKind(HelmBindingKind kind)
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_InUse->Count(); i++)
    {
        HelmBinding* binding = (*m_InUse)[i];
        count += binding->Action() == this && binding->Kind() == kind ? 1 : 0;
    }
    return count;
}

void HelmAction::DropFirstBindingOfKind(HelmBindingKind kind)
{
    for (int32_t i = 0; i < m_InUse->Count(); i++)
    {
        HelmBinding* binding = (*m_InUse)[i];
        if (binding->Action() == this && binding->Kind() == kind)
        {
            binding->SetAction(nullptr);
            m_InUse->RemoveAt(i);
            return;
        }
    }
}

int32_t HelmAction::FirstUnusableIndex()
{
    for (int32_t i = 0; i < m_InUse->Count(); i++)
        if (!(*m_InUse)[i]->IsUsable())
            return i;
    return -1;
}

void HelmAction::DropAllBindings()
{
    for (int32_t i = 0; i < m_InUse->Count(); i++)
        (*m_InUse)[i]->SetAction(nullptr);
    m_InUse->Clear();
    m_Usable->Clear();
}

void HelmAction::RestoreStandardBindings()
{
    DropAllBindings();
    for (int32_t i = 0; i < m_Standard->Count(); i++)
    {
        HelmBinding* binding = (*m_Standard)[i];
        m_InUse->Add(binding);
        binding->SetAction(this);
        if (binding->IsUsable())
            m_Usable->Add(binding);
    }
}

HelmDevice* HelmAction::Device()
{
    if (m_Device.Get() == nullptr)
    {
        m_Device = Set()->DeviceNow();
        RebuildUsable();
    }
    return m_Device;
}

void HelmAction::SetDevice(HelmDevice* device)
{
    if (device == m_Device.Get())
        return;
    m_Device = device;
    RebuildUsable();
}

void HelmAction::RebuildUsable()
{
    m_Usable->Clear();
    for (int32_t i = 0; i < m_InUse->Count(); i++)
        if ((*m_InUse)[i]->IsUsable())
            m_Usable->Add((*m_InUse)[i]);
}

void HelmAction::Tick(uint64_t tick, HelmDevice* device)
{
    SetDevice(device);
    if (!Set()->IsActive())
    {
        FeedValue(0.0f, tick, 0.0f);
        Commit();
        CaptureStep();
        return;
    }
    // From the last to the first, so that of equal values the later binding is offered first and stays.
    for (int32_t i = m_InUse->Count() - 1; i >= 0; i--)
    {
        HelmBinding* binding = (*m_InUse)[i];
        if (binding->Action() != this)
        {
            RemoveObject(m_Usable, binding);
            m_InUse->RemoveAt(i);
            continue;
        }
        if (FeedValue(binding->ValueOn(device), tick, 0.0f))
            m_LastBindingKind = binding->Kind();
    }
    Commit();
    CaptureStep();
}

void HelmAction::PruneBindings()
{
    for (int32_t i = m_InUse->Count() - 1; i >= 0; i--)
        if ((*m_InUse)[i]->Action() != this)
        {
            RemoveObject(m_Usable, (*m_InUse)[i]);
            m_InUse->RemoveAt(i);
        }
}

void HelmAction::BeginCapture()
{
    Set()->SetCapturingAction(this);
    for (int32_t i = 0; i < HelmBindingCapture::kCount; i++)
        HelmBindingCapture::All()[i]->Reset();
}

void HelmAction::CancelCapture()
{
    if (IsCapturing())
        Set()->SetCapturingAction(nullptr);
}

bool HelmAction::IsCapturing() const
{
    return Set()->CapturingAction() == this;
}

void HelmAction::CaptureStep()
{
    if (!IsCapturing())
        return;
    HelmCaptureOptions* options = m_CaptureOptions.Get() != nullptr ? m_CaptureOptions.Get() : Set()->CaptureOptions();
    HelmBinding* found = nullptr;
    for (int32_t i = 0; i < HelmBindingCapture::kCount && found == nullptr; i++)
        found = HelmBindingCapture::All()[i]->Poll(options, m_Device);
    if (found == nullptr)
        return;
    const pravix::Ref<HelmBinding> keep(found);
    if (options->FoundFilter.Get() != nullptr && !options->FoundFilter->Invoke(this, found))
        return;
    if (HasMatchingBinding(found))
    {
        if (options->RejectedHandler.Get() != nullptr)
            options->RejectedHandler->Invoke(this, found, HelmCaptureRejection::AlreadyBoundHere);
        return;
    }
    if (options->TakeOverBindings)
        Set()->DropMatchingBindingEverywhere(found);
    if (!options->SharedBindings && Set()->AnyActionHasBinding(found))
    {
        if (options->RejectedHandler.Get() != nullptr)
            options->RejectedHandler->Invoke(this, found, HelmCaptureRejection::BoundElsewhereInSet);
        return;
    }
    Set()->SetCapturingAction(nullptr);
    ApplyLimits(options, found);
    Bind(found);
    RebuildUsable();
    if (options->AddedHandler.Get() != nullptr)
        options->AddedHandler->Invoke(this, found);
}

void HelmAction::ApplyLimits(HelmCaptureOptions* options, HelmBinding* found)
{
    if (options->BindingLimitPerKind > 0)
    {
        while (CountBindingsOfKind(found->Kind()) >= options->BindingLimitPerKind)
            DropFirstBindingOfKind(found->Kind());
        return;
    }
    if (options->BindingLimit <= 0)
        return;
    while (m_InUse->Count() > 0 && m_InUse->Count() >= options->BindingLimit)
    {
        const int32_t unusable = FirstUnusableIndex();
        HelmBinding* dropped = (*m_InUse)[unusable > 0 ? unusable : 0];
        dropped->SetAction(nullptr);
        m_InUse->RemoveAt(unusable > 0 ? unusable : 0);
    }
}
} // namespace Game
