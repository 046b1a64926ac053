#include "managed/game/input/HelmStick.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/ui/HelmUtility.h"

GAME_CLASS(HelmStick, pravix::Object) {}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;

HelmStick::HelmStick()
    : m_Left(pravix::NewObject<HelmOneAxis>()), m_Right(pravix::NewObject<HelmOneAxis>()),
      m_Up(pravix::NewObject<HelmOneAxis>()), m_Down(pravix::NewObject<HelmOneAxis>())
{
}

void HelmStick::SetPressThreshold(float threshold)
{
    m_PressThreshold = threshold;
    m_Left->SetPressThreshold(threshold);
    m_Right->SetPressThreshold(threshold);
    m_Up->SetPressThreshold(threshold);
    m_Down->SetPressThreshold(threshold);
}

void HelmStick::UpdateWithAxes(float x, float y, uint64_t tick, float deltaTime)
{
    m_LastState = m_State;
    m_LastValue = m_Value;
    m_Value = Raw ? Vector2(x, y) : HelmUtility::RadialDeadZone(x, y, LowerDeadZone, UpperDeadZone);
    m_X = m_Value.x;
    m_Y = m_Value.y;
    m_Left->FeedValueAndCommit(Mathf::MaxOf(0.0f, -m_X), tick, deltaTime);
    m_Right->FeedValueAndCommit(Mathf::MaxOf(0.0f, m_X), tick, deltaTime);
    const bool inverted = HelmInputManager::YAxisInverted();
    m_Up->FeedValueAndCommit(Mathf::MaxOf(0.0f, inverted ? -m_Y : m_Y), tick, deltaTime);
    m_Down->FeedValueAndCommit(Mathf::MaxOf(0.0f, inverted ? m_Y : -m_Y), tick, deltaTime);
    m_State = m_Up->IsPressed() || m_Down->IsPressed() || m_Left->IsPressed() || m_Right->IsPressed();
    m_HasChanged = Vector2::NotEqual(m_Value, m_LastValue);
    if (m_HasChanged)
        m_ChangeTick = tick;
}

void HelmStick::UpdateFromStick(HelmStick* other, float deltaTime)
{
    pravix::Ref<HelmStick> source(other);
    UpdateWithAxes(source->GetX(), source->GetY(), HelmInputManager::CurrentTick(), deltaTime);
}

float HelmStick::Angle() const
{
    return HelmUtility::VectorToAngle(m_Value.x, m_Value.y);
}

bool HelmStick::ToBool(HelmStick* stick)
{
    return pravix::Ref<HelmStick>(stick)->State();
}

Vector2 HelmStick::ToVector2(HelmStick* stick)
{
    return pravix::Ref<HelmStick>(stick)->Value();
}

TessalyEngine::Vector3 HelmStick::ToVector3(HelmStick* stick)
{
    const Vector2 value = pravix::Ref<HelmStick>(stick)->Value();
    return TessalyEngine::Vector3(value.x, value.y, 0.0f);
}
} // namespace Game
