#include "managed/game/services/FighterItem.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TextTableNames.h"

GAME_CLASS(FighterItem, Game::KindFourItem) {}

namespace Game
{
using pravix::String;

FighterItem::FighterItem()
    : textKey(String::Empty()), pieceSet(DuelText::NumberFormat()),
      recipe(pravix::NewObject<pravix::List<pravix::Ref<RecipeEntry>>>())
{
    kind = 4;
}

String* FighterItem::TextTable()
{
    return TextTableNames::Items();
}

String* FighterItem::GetLocalizedName()
{
    return LanguageSettings::Instance()->GetTextOr(String::Concat(textKey, NameKeySuffix()), TextTable(),
                                                   GetGameObject()->GetName());
}

String* FighterItem::GetLocalizedDescription()
{
    return LanguageSettings::Instance()->GetTextOr(String::Concat(textKey, DescriptionKeySuffix()), TextTable(),
                                                   String::Empty());
}

bool FighterItem::CanCraft()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < recipe->Count(); i++)
    {
        if (!profile->HasCountEntry((*recipe)[i]->itemName))
            return false;
    }
    return true;
}
} // namespace Game
