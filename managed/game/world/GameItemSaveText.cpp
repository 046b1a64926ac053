#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/world/StatKind.h"

namespace Game
{
namespace gameitemsavetextdetail
{
using pravix::String;

constexpr char16_t kPartSeparator = u'+';
constexpr char16_t kPieceSeparator = u':';

// The parts of a save text; a float written in exponent form ("1E+20") keeps its plus sign.
pravix::List<pravix::Ref<String>>* SplitParts(String* text)
{
    auto* parts = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    auto* split = text->Split(kPartSeparator);
    for (int32_t i = 0; i < split->Length(); i++)
    {
        String* part = (*split)[i];
        const int32_t last = parts->Count() - 1;
        String* previous = last >= 0 ? (*parts)[last].Get() : nullptr;
        const bool exponent =
            previous != nullptr && previous->Length() > 0 &&
            ((*previous)[previous->Length() - 1] == u'E' || (*previous)[previous->Length() - 1] == u'e') &&
            part->Length() > 0 && (*part)[0] >= u'0' && (*part)[0] <= u'9';
        if (exponent)
            (*parts)[last] = String::Concat(String::Concat(previous, pravix::Literal<"+">()), part);
        else
            parts->Add(part);
    }
    return parts;
}

void LogSkipped(String* part)
{
    TessalyEngine::Debug::WriteError(String::Concat(pravix::Literal<"GameItem: skipped the saved part ">(), part));
}

void AppendNumber(pravix::StringBuilder* text, String* key, int32_t value)
{
    text->Append(kPartSeparator)->Append(key)->Append(kPieceSeparator)->Append(pravix::Int32::ToString(value));
}
} // namespace gameitemsavetextdetail
using namespace gameitemsavetextdetail;

String* GameItem::ToSaveText()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(GetDisplayName());
    AppendNumber(text, RemainingKey(), remaining);
    AppendNumber(text, OwnerKey(), ownerIndex);
    AppendNumber(text, LevelKey(), level);
    if (extraStatKinds->Count() > 0)
    {
        text->Append(kPartSeparator)->Append(ExtraKindsKey());
        for (int32_t i = 0; i < extraStatKinds->Count(); i++)
        {
            const int32_t kind = (*extraStatKinds)[i];
            String* name = pravix::Enum::GetName(static_cast<StatKind>(kind));
            text->Append(kPieceSeparator)->Append(name != nullptr ? name : pravix::Int32::ToString(kind));
        }
    }
    if (!rolledStats->IsEmpty())
        text->Append(kPartSeparator)->Append(RolledStatsKey())->Append(kPieceSeparator)->Append(rolledStats->ToText());
    return text->ToString();
}

void GameItem::ReadSaveParts(String* text)
{
    auto* parts = SplitParts(text);
    for (int32_t i = 1; i < parts->Count(); i++)
    {
        String* part = (*parts)[i];
        auto* pieces = part->Split(kPieceSeparator);
        if (pieces->Length() < 2)
            continue;
        String* key = (*pieces)[0];
        String* value = (*pieces)[1];
        int32_t number = 0;
        if (key->Equals(RemainingKey()) || key->Equals(LevelKey()) || key->Equals(OwnerKey()))
        {
            // One bad number loses that part only, never the item or the items saved after it.
            if (!pravix::Int32::TryParse(value, number))
            {
                LogSkipped(part);
                continue;
            }
            (key->Equals(RemainingKey()) ? remaining : key->Equals(LevelKey()) ? level : ownerIndex) = number;
        }
        else if (key->Equals(ExtraKindsKey()))
        {
            extraStatKinds = pravix::NewObject<pravix::List<int32_t>>();
            for (int32_t k = 1; k < pieces->Length(); k++)
            {
                StatKind kind = StatKind::pointsA;
                if (pravix::Enum::TryParse((*pieces)[k].Get(), kind))
                    extraStatKinds->Add(static_cast<int32_t>(kind));
                else
                    LogSkipped(part);
            }
        }
        else if (key->Equals(RolledStatsKey()))
            StatBlock::ParseInto(rolledStats, value);
    }
}

GameItem* GameItem::FromSaveText(String* text)
{
    auto* parts = SplitParts(text);
    if (parts->Count() == 0 || String::IsNullOrEmpty((*parts)[0]))
        return nullptr;
    GameItem* prefab = ItemCatalog::Instance()->GetItem((*parts)[0]);
    if (!TessalyEngine::Object::IsAlive(prefab))
        return nullptr;
    TessalyEngine::GameObject* original = prefab->GetGameObject();
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(original));
    GameItem* item = copy->GetComponent<GameItem>();
    copy->SetName(original->GetName());
    copy->GetTransform()->SetParent(PlayerProfile::Instance()->GetTransform());
    item->ReadSaveParts(text);
    return item;
}
} // namespace Game
