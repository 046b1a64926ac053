#include "managed/game/screens/ItemPack.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"

GAME_CLASS(ItemPack, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

ItemPack::ItemPack() : entries(pravix::NewObject<EntryList>()) {}

String* ItemPack::GetLocalizedName()
{
    String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(String::Concat(name, GameItem::NameKeySuffix()),
                                                   TextTableNames::Items(), name);
}

String* ItemPack::GetLocalizedDescription()
{
    return LanguageSettings::Instance()->GetTextOr(
        String::Concat(GetGameObject()->GetName(), GameItem::DescriptionKeySuffix()), TextTableNames::Items(),
        String::Empty());
}
} // namespace Game
