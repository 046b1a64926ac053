#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"

GAME_CLASS(KiteTweenScale, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Scale");
    using Game::KiteTweenScale;
    Game::KiteTweenScale::DescribeEditorActions(c);
}

namespace Game
{
using TessalyEngine::Vector3;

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
