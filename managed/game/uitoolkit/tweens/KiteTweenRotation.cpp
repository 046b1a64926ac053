#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenRotation, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Rotation");
    using Game::KiteTweenRotation;
    Game::KiteTweenRotation::DescribeEditorActions(c);
}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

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
