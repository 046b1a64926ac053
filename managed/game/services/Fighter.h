#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/FighterItem.h"
#include "managed/game/services/FighterPart.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
// The player's duel fighter, on a child of the player profile: its three duel stats, one worn item per
// slot and the parts its body and items bring.
class Fighter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Fighter, TessalyEngine::PravixBehaviour)
public:
    using EquipmentTable = pravix::Dictionary<int32_t, pravix::Ref<FighterItem>>;

    Fighter();

    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kPartCount = 6;

    static pravix::String* DefaultItemName(int32_t slot);
    static constexpr pravix::TextConstant<"Duel/Body/Torso"> BodyPrefabA{};
    static constexpr pravix::TextConstant<"Duel/Body/Fists"> BodyPrefabB{};
    // 0 → 4, 1 → 2, 2 → 5, 3 → 3, 4 → 2: slots 1 and 4 share a position.
    static int32_t AttachmentForSlot(int32_t slot);

    int32_t GetAttack();
    // With the profile's bonus HP fraction as well.
    int32_t GetMaxHp();
    int32_t GetDefence();
    // A new block: the total stats of every worn item.
    StatBlock* GetEquippedStats();

    // Full HP, the worn items and the part visuals.
    PRAVIX_MESSAGE(void, Start);
    // Each slot's first held fighter item of the inventory; a slot left empty gets a new copy of its
    // default item, worn.
    void FillDefaultEquipment();
    void BuildVisuals();
    // Wears the item in its slot in place of the one worn there before, which the fighter no longer holds;
    // saves the inventory. Nothing for null.
    void Equip(FighterItem* item);

    PRAVIX_FIELD(AttackBase, pravix::kFieldPublic, int32_t) = 3600;
    PRAVIX_FIELD(CurrentHp, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(MaxHpBase, pravix::kFieldPublic, int32_t) = 38000;
    PRAVIX_FIELD(DefenceBase, pravix::kFieldPublic, int32_t) = 600;
    PRAVIX_FIELD(Attachments, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<FighterPart>>>);
    PRAVIX_FIELD(Equipment, pravix::kFieldPublic, pravix::Ref<EquipmentTable>);

private:
    void NewAttachments();
    // An instance of the item's visual prefab at its slot's position, when its stats name one.
    void AttachVisual(FighterItem* item);
    FighterPart* AttachBody(pravix::String* path);
};
} // namespace Game
