#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(KiteSpringPanel, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Spring Panel");
    using Game::KiteSpringPanel;
}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

KiteSpringPanel* KiteSpringPanel::Begin(TessalyEngine::GameObject* gameObject, Vector3 target, float strength)
{
    KiteSpringPanel* spring = KiteTools::GetOrAddComponent<KiteSpringPanel>(gameObject);
    spring->target = target;
    spring->strength = strength;
    spring->onFinished = nullptr;
    spring->SetEnabled(true);
    return spring;
}

void KiteSpringPanel::Start()
{
    TakeParts();
}

void KiteSpringPanel::TakeParts()
{
    m_Panel = GetComponent<KitePanel>();
    m_ScrollView = GetComponent<KiteScrollView>();
    m_Transform = GetTransform();
}

void KiteSpringPanel::Update()
{
    AdvanceTowardsPosition();
}

void KiteSpringPanel::AdvanceTowardsPosition()
{
    if (m_Transform == nullptr)
        TakeParts();
    const float delta = TessalyEngine::Time::GetUnscaledDeltaTime();
    const Vector3 before = m_Transform->GetLocalPosition();
    Vector3 after = KiteMath::SpringLerp(before, target, strength, delta);
    bool arrived = false;
    if (Vector3::SquaredLength(Vector3::Sub(after, target)) < 0.01f)
    {
        after = target;
        SetEnabled(false);
        arrived = true;
    }
    m_Transform->SetLocalPosition(after);
    const Vector3 moved = Vector3::Sub(after, before);
    if (TessalyEngine::Object::IsAlive(m_Panel.Get()))
    {
        const Vector2 offset = m_Panel->GetClipOffset();
        m_Panel->SetClipOffset(Vector2(offset.x - moved.x, offset.y - moved.y));
    }
    if (TessalyEngine::Object::IsAlive(m_ScrollView.Get()))
        m_ScrollView->UpdateScrollBars(false);
    if (arrived && onFinished != nullptr)
    {
        pravix::Ref<KiteSpringPanel> previous = current;
        current = this;
        onFinished->Invoke();
        current = previous;
    }
}
} // namespace Game
