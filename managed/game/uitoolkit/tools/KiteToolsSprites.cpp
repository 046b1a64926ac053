#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
KiteSprite* KiteTools::AddSpriteChild(TessalyEngine::GameObject* parent, KiteAtlas* atlas, pravix::String* spriteName,
                                      int32_t depth)
{
    KiteSpriteData* found = atlas != nullptr ? atlas->FindSprite(spriteName) : nullptr;
    KiteSprite* sprite = AddWidget<KiteSprite>(parent, depth);
    const bool bordered = found != nullptr && (found->borderLeft != 0 || found->borderRight != 0 ||
                                               found->borderTop != 0 || found->borderBottom != 0);
    sprite->SetType(bordered ? KiteSpriteBase::DrawType::Sliced : KiteSpriteBase::DrawType::Simple);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(spriteName);
    return sprite;
}
} // namespace Game
