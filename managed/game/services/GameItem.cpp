#include "managed/game/services/GameItem.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ColourTables.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/ItemStatTables.h"
#include "managed/game/services/KindFourItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/LoadoutItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TextTableNames.h"

GAME_CLASS(GameItem, TessalyEngine::PravixBehaviour) {}

namespace Game
{
GameItem::GameItem()
    : iconName(pravix::String::Empty()), baseStats(pravix::NewObject<StatBlock>()),
      baseStatKinds(pravix::NewObject<pravix::List<int32_t>>()), rolledStats(pravix::NewObject<StatBlock>()),
      extraStatKinds(pravix::NewObject<pravix::List<int32_t>>())
{
}

namespace gameitemdetail
{
using pravix::String;

// An enumeration's name of the value, its decimal number when it names none.
template <class E> String* IdentifierName(int32_t value)
{
    String* name = pravix::Enum::GetName(static_cast<E>(value));
    return name != nullptr ? name : pravix::Int32::ToString(value);
}

String* NumberedKey(const char* prefix, int32_t number)
{
    return String::Concat(pravix::Str(prefix), pravix::Int32::ToString(number));
}
} // namespace gameitemdetail
using namespace gameitemdetail;

String* GameItem::GetLocalizedName()
{
    String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(String::Concat(name, NameKeySuffix()), TextTableNames::Items(),
                                                   name);
}

String* GameItem::GetLocalizedDescription()
{
    return LanguageSettings::Instance()->GetTextOr(String::Concat(GetGameObject()->GetName(), DescriptionKeySuffix()),
                                                   TextTableNames::Items(), String::Empty());
}

String* GameItem::GetCategoryName(int32_t category)
{
    if (category < 0 || category > 5)
        return String::Empty();
    return LanguageSettings::Instance()->GetTextOr(NumberedKey("category", category), TextTableNames::General(),
                                                   String::Empty());
}

String* GameItem::GetMemberText()
{
    auto* member = pravix::As<MemberItem>(this);
    if (kind != 0 || member == nullptr || member->memberId < 0 || member->memberId > 4)
        return String::Empty();
    return LanguageSettings::Instance()->GetTextOr(NumberedKey("member", member->memberId), TextTableNames::Members(),
                                                   String::Empty());
}

String* GameItem::GetDisplayName()
{
    String* name = IdentifierName<ItemKind>(kind);
    if (kind == 0)
    {
        name = String::Concat(String::Concat(name, DisplayNameSeparator()),
                              IdentifierName<UnitId>(AsDerived(this)->memberId));
    }
    return String::Concat(String::Concat(name, DisplayNameSeparator()), GetGameObject()->GetName());
}

TessalyEngine::Color GameItem::GetColor()
{
    int32_t place = -1;
    if (ownerIndex >= 0)
        place = ownerIndex;
    else if (kind == 0 && AsDerived(this)->memberId != MemberItem::kAnyMember)
        place = AsDerived(this)->memberId;
    else if (kind == 4)
        place = KindFourItem::ToRosterIndex(AsKindFourItem(this)->typeValue);
    else
        return TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1);
    auto* roster = PlayerProfile::Instance()->roster.Get();
    if (place < 0 || place >= roster->Count())
    {
        if (!m_ColourFaultLogged)
            TessalyEngine::Debug::WriteError(String::Concat(
                String::Concat(pravix::Literal<"GameItem: no roster member ">(), pravix::Int32::ToString(place)),
                String::Concat(pravix::Literal<" to colour ">(), GetGameObject()->GetName())));
        m_ColourFaultLogged = true;
        return TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1);
    }
    return (*roster)[place]->GetDisplayColor();
}

String* GameItem::BuildDescription()
{
    String* text = GetLocalizedDescription();
    if (capacity > 0)
    {
        String* word = LanguageSettings::Instance()->GetTextOr(pravix::Literal<"itemLevel">(),
                                                               TextTableNames::General(), String::Empty());
        auto* line = pravix::NewObject<pravix::StringBuilder>();
        line->Append(pravix::Literal<"\n">())->Append(word)->Append(pravix::Literal<" ">());
        line->Append(pravix::Int32::ToString(level))->Append(pravix::Literal<" - ">());
        line->Append(GetCategoryName(category));
        text = String::Concat(text, line->ToString());
    }
    text = String::Concat(text, GetTotalStats()->Describe());
    int32_t length = text->Length();
    while (length > 0 && (*text)[length - 1] == u'\n')
        length--;
    return text->Substring(0, length);
}

bool GameItem::IsActionSlotMemberItem() const
{
    const auto* member = pravix::As<MemberItem>(const_cast<GameItem*>(this));
    return kind == 0 && member != nullptr && member->slot == MemberItem::kActionSlot;
}

StatBlock* GameItem::GetTotalStats()
{
    StatBlock* total = StatBlock::Add(baseStats, rolledStats);
    return kind == 0 ? StatBlock::Add(total, GetExtraStats()) : total;
}

StatBlock* GameItem::GetExtraStats()
{
    if (extraStatsCache.Get() != nullptr && !extraStatsCache->IsEmpty())
        return extraStatsCache;
    auto* kinds = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t i = 0; i < baseStatKinds->Count(); i++)
        kinds->Add((*baseStatKinds)[i]);
    for (int32_t i = 0; i < extraStatKinds->Count(); i++)
        kinds->Add((*extraStatKinds)[i]);
    extraStatsCache = ItemStatTables::BuildStats(kinds, IsActionSlotMemberItem(), 0);
    return extraStatsCache;
}

void GameItem::ResetExtraStats()
{
    extraStatsCache = nullptr;
    GetExtraStats();
}

TessalyEngine::Color GameItem::GetKindColor() const
{
    return ColourTables::ItemCategoryColour(category);
}

MemberItem* GameItem::AsDerived(pravix::Object* object)
{
    return pravix::Cast<MemberItem>(object);
}

KindFourItem* GameItem::AsKindFourItem(pravix::Object* object)
{
    return pravix::Cast<KindFourItem>(object);
}

LoadoutItem* GameItem::AsLoadoutItem(pravix::Object* object)
{
    return pravix::Cast<LoadoutItem>(object);
}
} // namespace Game
