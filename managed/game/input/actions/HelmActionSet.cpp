#include "managed/game/input/actions/HelmActionSet.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/actions/HelmException.h"

GAME_CLASS(HelmActionSet, pravix::Object) {}

namespace Game
{
HelmActionSet::HelmActionSet()
    : m_Actions(pravix::NewObject<ActionList>()),
      m_AxisActions(pravix::NewObject<pravix::List<pravix::Ref<HelmAxisAction>>>()),
      m_StickActions(pravix::NewObject<pravix::List<pravix::Ref<HelmStickAction>>>()),
      m_ByName(pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<HelmAction>>>()),
      m_CaptureOptions(pravix::NewObject<HelmCaptureOptions>())
{
    m_Ticker = HelmCallbackList<uint64_t, float>::Callback::Create(this, &HelmActionSet::Tick);
    HelmInputManager::FrameUpdated.Remove(m_Ticker);
    HelmInputManager::FrameUpdated.Add(m_Ticker);
}

void HelmActionSet::Detach()
{
    HelmInputManager::FrameUpdated.Remove(m_Ticker);
}

HelmDevice* HelmActionSet::DeviceNow() const
{
    return m_Device.Get() != nullptr ? m_Device.Get() : HelmInputManager::CurrentDevice();
}

HelmAction* HelmActionSet::AddNamedAction(pravix::String* name)
{
    HelmAction* action = pravix::NewObject<HelmAction>(name, this);
    action->SetDevice(DeviceNow());
    if (m_ByName->ContainsKey(name))
        pravix::Throw(pravix::NewObject<HelmException>(pravix::String::Concat(
            pravix::String::Concat(pravix::Literal<"The set already has an action named \"">(), name),
            pravix::Literal<"\".">())));
    m_Actions->Add(action);
    m_ByName->Set(name, action);
    return action;
}

HelmAxisAction* HelmActionSet::AddAxisAction(HelmAction* negative, HelmAction* positive)
{
    HelmAxisAction* action = pravix::NewObject<HelmAxisAction>(negative, positive);
    m_AxisActions->Add(action);
    return action;
}

HelmStickAction* HelmActionSet::AddStickAction(HelmAction* left, HelmAction* right, HelmAction* down, HelmAction* up)
{
    HelmStickAction* action = pravix::NewObject<HelmStickAction>(left, right, down, up);
    m_StickActions->Add(action);
    return action;
}

void HelmActionSet::RestoreStandardBindings()
{
    for (int32_t i = 0; i < m_Actions->Count(); i++)
        (*m_Actions)[i]->RestoreStandardBindings();
}

bool HelmActionSet::AnyActionHasBinding(HelmBinding* binding)
{
    if (binding == nullptr)
        return false;
    for (int32_t i = 0; i < m_Actions->Count(); i++)
        if ((*m_Actions)[i]->HasMatchingBinding(binding))
            return true;
    return false;
}

void HelmActionSet::DropMatchingBindingEverywhere(HelmBinding* binding)
{
    if (binding == nullptr)
        return;
    for (int32_t i = 0; i < m_Actions->Count(); i++)
        (*m_Actions)[i]->DropMatchingBinding(binding);
}

void HelmActionSet::Tick(uint64_t tick, float deltaTime)
{
    HelmDevice* device = DeviceNow();
    for (int32_t i = 0; i < m_Actions->Count(); i++)
    {
        HelmAction* action = (*m_Actions)[i];
        action->Tick(tick, device);
        if (action->ChangeTick() > m_LastActiveTick)
        {
            m_LastActiveTick = action->ChangeTick();
            m_LastBindingKind = action->LastBindingKind();
        }
    }
    for (int32_t i = 0; i < m_AxisActions->Count(); i++)
        (*m_AxisActions)[i]->Tick(tick, deltaTime);
    for (int32_t i = 0; i < m_StickActions->Count(); i++)
        (*m_StickActions)[i]->Tick(tick, deltaTime);
}
} // namespace Game
