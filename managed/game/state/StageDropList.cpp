#include "managed/game/state/StageDropList.h"

#include <initializer_list>
#include <tuple>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/AtlasRegistry.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(StageDropList, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kBaseValues[StageDropList::kSlotCount] = {90, 100, 110, 120, 135, 150, 165, 180};
constexpr float kDriftSpeeds[StageDropList::kDriftCount] = {0.12f, -0.1f, 0.08f};
constexpr int32_t kLowRoll = 6;
constexpr int32_t kLowRollPenalty = 30;
constexpr int32_t kRiseEase = 4;
constexpr int32_t kFallEase = 24;
constexpr float kGrowth = 1.3f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kIconLifetime = 1.0f;

int32_t CategoryOf(int32_t n)
{
    if (n >= 210)
        return 5;
    if (n >= 175)
        return 4;
    if (n >= 150)
        return 3;
    if (n >= 110)
        return 2;
    if (n >= 80)
        return 1;
    return 0;
}

// Wave kinds 8 to 11 are no fighting waves.
bool IsFightingWave(int32_t kind)
{
    return kind < 8 || kind > 11;
}

pravix::List<pravix::Ref<GameItem>>* Candidates(pravix::List<pravix::Ref<GameItem>>* all, int32_t category)
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    for (int32_t i = 0; i < all->Count(); i++)
    {
        GameItem* item = (*all)[i];
        if (Object::IsAlive(item) && item->kind == StageDropList::kDroppableKind && item->category == category)
            found->Add(item);
    }
    return found;
}

// A destroyed item compares equal to any.
bool Before(GameItem* a, GameItem* b)
{
    return Object::IsAlive(a) && Object::IsAlive(b) && a->category < b->category;
}
} // namespace

StageDropList::StageDropList()
    : baseValues(pravix::Array<int32_t>::New(kSlotCount)), driftSpeeds(pravix::Array<float>::New(kDriftCount)),
      items(pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>())
{
    for (int32_t i = 0; i < kSlotCount; i++)
        baseValues->Data()[i] = kBaseValues[i];
    for (int32_t i = 0; i < kDriftCount; i++)
        driftSpeeds->Data()[i] = kDriftSpeeds[i];
}

StageDropList* StageDropList::Instance()
{
    if (!Object::IsAlive(instance))
    {
        instance = pravix::NewObject<GameObject>(ObjectName())->AddComponent<StageDropList>();
        instance->Prepare();
    }
    return instance;
}

int32_t StageDropList::RollInteger(int32_t min, int32_t max)
{
    return TessalyEngine::Random::Range(min, max);
}

float StageDropList::RollChance()
{
    return TessalyEngine::Random::Range(0.0f, 1.0f);
}

void StageDropList::Prepare()
{
    int32_t waves = 1;
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (Object::IsAlive(entry) && entry->subEntryKinds != nullptr)
    {
        waves = 0;
        for (int32_t i = 0; i < entry->subEntryKinds->Count(); i++)
            waves += IsFightingWave((*entry->subEntryKinds)[i]) ? 1 : 0;
    }
    dropsMade = 0;
    // A stage without a fighting wave has nothing to share out: every attempt is allowed.
    dropAllowance =
        waves == 0 ? capacity : Mathf::RoundToInteger(static_cast<float>(capacity) / static_cast<float>(waves));
    BuildList();
}

GameItem* StageDropList::Draw(int32_t slot)
{
    int32_t n = (*baseValues)[slot] + PlayerProfile::Instance()->GetBonusStats()->pointsJ;
    int32_t roll = RollInteger(0, 100);
    while (roll < kLowRoll)
    {
        n -= kLowRollPenalty;
        roll = RollInteger(0, 100);
    }
    n += roll;
    pravix::List<pravix::Ref<GameItem>>* all = ItemCatalog::Instance()->GetAllItems();
    pravix::List<pravix::Ref<GameItem>>* candidates = Candidates(all, CategoryOf(n));
    if (candidates->Count() == 0)
        candidates = Candidates(all, 0);
    if (candidates->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(NoCandidateText());
        return nullptr;
    }
    int32_t total = 0;
    for (int32_t i = 0; i < candidates->Count(); i++)
        total += (*candidates)[i]->sortOrder;
    // The weighted pick needs weight to pick by.
    if (total <= 0)
    {
        TessalyEngine::Debug::WriteError(NoWeightText());
        return nullptr;
    }
    // A sole candidate needs no roll: the game's random sequence, which the opponents' choices draw from too,
    // stays as it was before the catalogue had goods to drop.
    if (candidates->Count() == 1)
        return (*candidates)[0];
    int32_t left = RollInteger(0, total);
    for (int32_t i = 0; i < candidates->Count(); i++)
    {
        left -= (*candidates)[i]->sortOrder;
        if (left < 0)
            return (*candidates)[i];
    }
    return nullptr;
}

void StageDropList::BuildList()
{
    items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (Object::IsAlive(entry) && entry->fixedDrops != nullptr)
        for (int32_t i = 0; i < entry->fixedDrops->Count(); i++)
            items->Add((*entry->fixedDrops)[i]);
    int32_t slot = PlayerProfile::GetCurrentSlot();
    if (slot < 0 || slot >= baseValues->Length())
    {
        TessalyEngine::Debug::WriteError(String::Concat(SlotOutsideText(), pravix::Int32::ToString(slot)));
        slot = Mathf::ClampRange(slot, 0, baseValues->Length() - 1);
    }
    for (int32_t i = items->Count(); i < capacity; i++)
        if (GameItem* drawn = Draw(slot))
            items->Add(drawn);
    for (int32_t i = 1; i < items->Count(); i++)
        for (int32_t j = i; j > 0 && Before((*items)[j], (*items)[j - 1]); j--)
        {
            pravix::Ref<GameItem> moved = (*items)[j];
            (*items)[j] = (*items)[j - 1];
            (*items)[j - 1] = moved;
        }
}

pravix::Routine StageDropList::MakeDropRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    if (PlayerProfile::GetCurrentSlot() == 0 || items->Count() == 0)
        co_return;
    const int32_t level = unit->dropLevel;
    if (level < kThreeDropLevel && dropsMade >= dropAllowance)
        co_return;
    const int32_t standing = GameStateHub::Instance()->ListActiveSideOneUnits()->Count();
    const float chance =
        0.1f * static_cast<float>(level) + 1.0f - 0.2f * static_cast<float>(standing + dropsMade - dropAllowance);
    if (RollChance() > chance)
        co_return;
    const int32_t count = level >= kThreeDropLevel ? 3 : 1;
    for (int32_t j = 0; j < count; j++)
    {
        if (items->Count() == 0)
            co_return;
        dropsMade += 1;
        const int32_t index = level < kThreeDropLevel ? 0 : items->Count() - 1;
        pravix::Ref<GameItem> item = (*items)[index];
        if (!Object::IsAlive(item))
            continue;
        items->RemoveAt(index);
        pravix::Ref<pravix::List<pravix::Ref<String>>> names = PlayerProfile::GetResultItemNames();
        names->Add(item->GetDisplayName());
        PlayerProfile::SetResultItemNames(names);
        if (MessageFeed* feed = MessageFeed::Instance(); Object::IsAlive(feed))
        {
            String* text = LanguageSettings::Instance()->GetTextOr(DropTextKey(), DropTextTable(), String::Empty());
            feed->ShowText(String::Concat(String::Concat(String::Concat(text, NameOpening()), item->GetLocalizedName()),
                                          NameClosing()),
                           false);
        }
        const Vector3 at = unit->GetTransform()->GetPosition();
        StartCoroutine(
            MakePopRoutine(unit->GetTransform()->GetParent(), unit->view->GetTopDepth(), item, at.x, at.y, at.z).Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kDropPause);
    }
}

pravix::Routine StageDropList::MakePopRoutine(TessalyEngine::Transform* parent, int32_t depth, GameItem* itemArgument,
                                              float x, float y, float z)
{
    pravix::Ref<GameItem> item = itemArgument;
    pravix::Ref<GameObject> icon = pravix::NewObject<GameObject>(item->GetName());
    icon->GetTransform()->SetParent(parent);
    icon->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    icon->GetTransform()->SetPosition(Vector3(x, y + 0.02f, z));
    KiteSprite* sprite = icon->AddComponent<KiteSprite>();
    sprite->SetAtlas(AtlasRegistry::FindAtlas(ItemsAtlasName()));
    sprite->SetSpriteName(item->iconName);
    sprite->SetDepth(depth + 1);
    sprite->MakePixelPerfect();
    driftIndex = Mathf::RoundToInteger(
        Mathf::Wrap(static_cast<float>(driftIndex + 1), static_cast<float>(driftSpeeds->Length())));
    const float speed = (*driftSpeeds)[driftIndex];
    for (const auto& [offset, seconds, ease] :
         {std::tuple{0.1f, kRiseSeconds, kRiseEase}, std::tuple{-0.1f, kFallSeconds, kFallEase}})
    {
        TweenEngine::StartMoveVariant(
            icon, TweenEngine::MakeArgs({TweenText::AxisY(), pravix::BoxValue(offset), TweenText::Duration(),
                                         pravix::BoxValue(seconds), TweenText::IsLocal(), pravix::BoxValue(true),
                                         TweenText::EaseCode(), pravix::BoxValue(ease)}));
        const float start = TessalyEngine::Time::GetRealtimeSinceStartup();
        while (TessalyEngine::Time::GetRealtimeSinceStartup() - start < seconds)
        {
            icon->GetTransform()->Translate(speed * TessalyEngine::Time::GetDeltaTime(), 0, 0);
            co_yield nullptr;
        }
    }
    TweenEngine::StartScaleFactor(
        icon, TweenEngine::MakeArgs({TweenText::Amount(), pravix::BoxValue(Vector3(kGrowth, kGrowth, kGrowth)),
                                     TweenText::Duration(), pravix::BoxValue(kGrowSeconds), TweenText::EaseCode(),
                                     pravix::BoxValue(kFallEase)}));
    KiteTweenAlpha* fade = KiteTweenAlpha::StartOn(icon, kFadeSeconds, 0.0f);
    fade->from = 1.0f;
    Object::Destroy(icon, kIconLifetime);
}
} // namespace Game
