#include "managed/engine/Resources.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
// Setting the atlas to none and back drops what each user cached of it.
void RefreshRelatedUsers(KiteAtlas* atlas)
{
    auto* sprites = KiteTools::FindAllActive<KiteSprite>();
    for (int32_t i = 0; i < sprites->Length(); i++)
    {
        KiteSprite* sprite = sprites->Data()[i].Get();
        KiteAtlas* used = sprite->GetAtlas();
        if (!KiteAtlas::CheckIfRelated(atlas, used))
            continue;
        sprite->SetAtlas(nullptr);
        sprite->SetAtlas(used);
    }
    auto* fonts = TessalyEngine::Resources::FindObjectsOfTypeAll(
        static_cast<pravix::RuntimeType*>(pravix::ClassOf<UIFont>()->SystemType()));
    for (int32_t i = 0; fonts != nullptr && i < fonts->Length(); i++)
    {
        auto* font = pravix::Cast<UIFont>(fonts->Data()[i].Get());
        KiteAtlas* used = font != nullptr ? font->GetAtlas() : nullptr;
        if (!KiteAtlas::CheckIfRelated(atlas, used))
            continue;
        font->SetAtlas(nullptr);
        font->SetAtlas(used);
    }
    auto* labels = KiteTools::FindAllActive<UILabel>();
    for (int32_t i = 0; i < labels->Length(); i++)
    {
        UILabel* label = labels->Data()[i].Get();
        UIFont* font = label->GetBitmapFont();
        if (font == nullptr || !KiteAtlas::CheckIfRelated(atlas, font->GetAtlas()))
            continue;
        label->SetBitmapFont(nullptr);
        label->SetBitmapFont(font);
    }
}
} // namespace

void KiteAtlas::RefreshUsers()
{
    KiteAtlas* chain[kMaxReplacementChain + 1];
    int32_t length = 0;
    for (KiteAtlas* atlas = this; atlas != nullptr && length <= kMaxReplacementChain; atlas = atlas->replacement.Get())
        chain[length++] = atlas;
    for (int32_t at = length - 1; at >= 0; at--)
        RefreshRelatedUsers(chain[at]);
}
} // namespace Game
