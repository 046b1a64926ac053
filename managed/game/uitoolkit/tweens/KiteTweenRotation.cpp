#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenRotation, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Rotation");
    using Game::KiteTweenRotation;
    c.Method("SetFromToCurrent", &Game::KiteTweenRotation::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenRotation::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenRotation::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenRotation::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

KiteTweenRotation* KiteTweenRotation::StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                              Quaternion rotation)
{
    KiteTweenRotation* tween = KiteTweenBase::StartOn<KiteTweenRotation>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = tween->GetValue().GetEulerAngles();
    tween->to = rotation.GetEulerAngles();
    tween->EndAtOnceWhenInstant(duration);
    return tween;
}

Quaternion KiteTweenRotation::GetValue()
{
    return GetTransform()->GetLocalRotation();
}

void KiteTweenRotation::SetValue(Quaternion value)
{
    GetTransform()->SetLocalRotation(value);
}

void KiteTweenRotation::Apply(float factor, bool)
{
    if (quaternionLerp)
    {
        SetValue(Quaternion::Slerp(Quaternion::FromEuler(from), Quaternion::FromEuler(to), factor));
        return;
    }
    SetValue(Quaternion::FromEuler(Mathf::Interpolate(from.x, to.x, factor), Mathf::Interpolate(from.y, to.y, factor),
                                   Mathf::Interpolate(from.z, to.z, factor)));
}
} // namespace Game
