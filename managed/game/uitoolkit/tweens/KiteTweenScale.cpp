#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"

GAME_CLASS(KiteTweenScale, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Scale");
    using Game::KiteTweenScale;
    c.Method("SetFromToCurrent", &Game::KiteTweenScale::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenScale::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenScale::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenScale::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
using TessalyEngine::Vector3;

KiteTweenScale* KiteTweenScale::StartOn(TessalyEngine::GameObject* gameObject, float duration, Vector3 scale)
{
    KiteTweenScale* tween = KiteTweenBase::StartOn<KiteTweenScale>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = tween->GetValue();
    tween->to = scale;
    tween->EndAtOnceWhenInstant(duration);
    return tween;
}

Vector3 KiteTweenScale::GetValue()
{
    return GetTransform()->GetLocalScale();
}

void KiteTweenScale::SetValue(Vector3 value)
{
    GetTransform()->SetLocalScale(value);
}

void KiteTweenScale::Apply(float factor, bool)
{
    SetValue(Vector3::Add(Vector3::MulScalar(from, 1.0f - factor), Vector3::MulScalar(to, factor)));
    if (updateTable && !RequestTableLayout(GetGameObject(), m_Table))
        updateTable = false;
}
} // namespace Game
