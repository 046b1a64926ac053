#include "managed/game/world/GameItem.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ColourTables.h"
#include "managed/game/world/ItemStatTables.h"

GAME_CLASS(GameItem, TessalyEngine::PravixBehaviour)
{
    c.Field("kind", &Game::GameItem::kind);
    c.Field("category", &Game::GameItem::category);
    c.Field("sortOrder", &Game::GameItem::sortOrder);
    c.Field("iconName", &Game::GameItem::iconName);
    c.Field("level", &Game::GameItem::level);
    c.Field("capacity", &Game::GameItem::capacity);
    c.Field("remaining", &Game::GameItem::remaining);
    c.Field("ownerIndex", &Game::GameItem::ownerIndex);
    c.Field("baseStats", &Game::GameItem::baseStats);
    c.Field("baseStatKinds", &Game::GameItem::baseStatKinds);
    c.Field("rolledStats", &Game::GameItem::rolledStats);
    c.Field("extraStatKinds", &Game::GameItem::extraStatKinds);
    c.Field("extraStatsCache", &Game::GameItem::extraStatsCache);
    c.Field("rollCount", &Game::GameItem::rollCount);
}

GAME_CLASS(MemberItem, Game::GameItem)
{
    c.Field("memberId", &Game::MemberItem::memberId);
    c.Field("slot", &Game::MemberItem::slot);
}

GAME_CLASS(KindFourItem, Game::GameItem)
{
    c.Field("typeValue", &Game::KindFourItem::typeValue);
}

namespace Game
{
GameItem::GameItem()
    : iconName(pravix::String::Empty()), baseStats(pravix::NewObject<StatBlock>()),
      baseStatKinds(pravix::NewObject<pravix::List<int32_t>>()), rolledStats(pravix::NewObject<StatBlock>()),
      extraStatKinds(pravix::NewObject<pravix::List<int32_t>>())
{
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

int32_t KindFourItem::ToRosterIndex(int32_t typeValue)
{
    switch (typeValue)
    {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return 3;
    }
}
} // namespace Game
