#include "managed/game/services/LabelSpriteParts.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LabelSpriteParts, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
TessalyEngine::Transform* ChildAt(TessalyEngine::Transform* root, pravix::String* path)
{
    TessalyEngine::Transform* child = root->FindChildByPath(path);
    if (child == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return child;
}
} // namespace

void LabelSpriteParts::EnsureParts()
{
    if (label == nullptr)
        FindParts();
}

void LabelSpriteParts::FindParts()
{
    label = ChildAt(GetTransform(), LabelPath())->GetComponent<UILabel>();
    sprite = ChildAt(GetTransform(), SpritePath())->GetComponent<KiteSprite>();
}
} // namespace Game
