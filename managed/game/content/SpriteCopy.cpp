#include "managed/game/content/SpriteCopy.h"

#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
TessalyEngine::GameObject* CopyInPlace(TessalyEngine::GameObject* original)
{
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(original));
    TessalyEngine::Transform* from = original->GetTransform();
    TessalyEngine::Transform* to = copy->GetTransform();
    to->SetParent(from->GetParent(), true);
    to->SetPosition(from->GetPosition());
    to->SetRotation(from->GetRotation());
    to->SetLocalScale(from->GetLocalScale());
    return copy;
}

void ShowAtlas(TessalyEngine::GameObject* copy, KiteAtlas* atlas)
{
    copy->GetComponent<KiteSprite>()->SetAtlas(atlas);
    KiteSpriteAnimation* animation = copy->GetComponent<KiteSpriteAnimation>();
    animation->RebuildFrames();
    animation->Restart(false);
}
} // namespace Game
