#include "managed/game/screens/duel/DuelScreen.h"

#include <string>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ElementType.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScenePlayer.h"

GAME_CLASS(DuelScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace duelscreendetail
{
using ModifierList = pravix::List<pravix::Ref<DuelModifier>>;

Fighter* ProfileFighter()
{
    return PlayerProfile::Instance()->fighter;
}

void TickList(ModifierList* modifiers)
{
    for (int32_t i = 0; i < modifiers->Count(); i++)
        (*modifiers)[i]->turnsLeft--;
    modifiers->RemoveAll([](const pravix::Ref<DuelModifier>& modifier) { return modifier->turnsLeft <= 0; });
}

void RemovePieceRecords(ModifierList* modifiers)
{
    modifiers->RemoveAll([](const pravix::Ref<DuelModifier>& modifier) { return modifier->fromPieces; });
}
} // namespace duelscreendetail
using namespace duelscreendetail;
using TessalyEngine::Mathf;

// The duel's share of the bonus block: hit chance extra13, damage factor extra14, defence gain extra15,
// damage against a charging opponent extra16, HP at a phase change pointsG; flagA resets the part
// cooldowns and flagB clears the fighter's modifiers at a phase change.
DuelScreen::DuelScreen()
    : attackCooldowns(pravix::NewObject<pravix::List<int32_t>>()), opponentModifiers(pravix::NewObject<ModifierList>()),
      fighterModifiers(pravix::NewObject<ModifierList>()), bonus(pravix::NewObject<StatBlock>()),
      opponentName(pravix::String::Empty())
{
    chargeAnimation = pravix::String::Empty();
    lastPieceSuffix = pravix::String::Empty();
    overlaySuffix = pravix::String::Empty();
}

int32_t DuelScreen::GetFighterHp()
{
    return ProfileFighter()->CurrentHp;
}

int32_t DuelScreen::GetFighterMaxHp()
{
    return ProfileFighter()->GetMaxHp();
}

void DuelScreen::SetFighterHpClamped(int32_t value)
{
    Fighter* fighter = ProfileFighter();
    fighter->CurrentHp = value < fighter->GetMaxHp() ? value : fighter->GetMaxHp();
}

void DuelScreen::SetFighterBaseHp(int32_t value)
{
    ProfileFighter()->MaxHpBase = value;
    SetFighterHpClamped(value);
}

int32_t DuelScreen::GetOpponentMaxHp()
{
    const float scale = GameDataStore::Instance()->GetFloatOr(DuelText::OpponentHpScaleKey(), 1.0f);
    return Mathf::RoundToInteger(static_cast<float>(opponent->baseHp) * scale);
}

float DuelScreen::GetOpponentDamageScale()
{
    return GameDataStore::Instance()->GetFloatOr(DuelText::OpponentDamageScaleKey(), 1.0f);
}

int32_t DuelScreen::GetFighterDefence()
{
    return ProfileFighter()->GetDefence() + Mathf::RoundToInteger(SumModifierField(DuelText::DefenceField()));
}

float DuelScreen::LookupByCombo(pravix::Array<float>* table, int32_t combo)
{
    const int32_t count = table->Length();
    if (combo < count)
        return (*table)[combo];
    const float last = (*table)[count - 1];
    return last + (last - (*table)[count - 2]) * static_cast<float>(combo - count + 1);
}

float DuelScreen::GetHitChance()
{
    const float chance =
        LookupByCombo(hitChanceTable, combo) + bonus->extra13 + SumModifierField(DuelText::HitChanceField());
    return chance > 0 ? chance : 0;
}

float DuelScreen::GetDamageFactor()
{
    return LookupByCombo(damageFactorTable, combo) + bonus->extra14 + SumModifierField(DuelText::DamageFactorField());
}

float DuelScreen::GetClampedDamageFactor()
{
    const int32_t last = damageFactorTable->Length() - 1;
    return (*damageFactorTable)[combo < last ? combo : last] + bonus->extra14;
}

float DuelScreen::GetComboValue()
{
    const int32_t last = comboValueTable->Length() - 1;
    return (*comboValueTable)[combo < last ? combo : last];
}

float DuelScreen::SumModifierField(pravix::String* fieldName, bool opponentSide)
{
    ModifierList* modifiers = opponentSide ? opponentModifiers.Get() : fighterModifiers.Get();
    const std::string name = fieldName->ToUTF8();
    float sum = 0;
    for (int32_t i = 0; i < modifiers->Count(); i++)
    {
        DuelModifier* modifier = (*modifiers)[i];
        const pravix::Field* field = modifier->GetClass()->FindField(name.c_str());
        if (field == nullptr)
            pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
        const char* at = reinterpret_cast<const char*>(modifier) + field->offset;
        if (field->type->kind == pravix::kElementR4)
            sum += *reinterpret_cast<const float*>(at);
        else if (field->type->kind == pravix::kElementI4)
            sum += static_cast<float>(*reinterpret_cast<const int32_t*>(at));
        else
            pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    }
    return sum;
}

bool DuelScreen::AnyBlocksNewEffects(ModifierList* modifiers)
{
    if (modifiers == nullptr)
        return false;
    for (int32_t i = 0; i < modifiers->Count(); i++)
    {
        if ((*modifiers)[i]->blocksNewEffects)
            return true;
    }
    return false;
}

void DuelScreen::TickModifiers()
{
    TickList(fighterModifiers);
    TickList(opponentModifiers);
}

DuelModifier* DuelScreen::NewFighterPieceRecord()
{
    auto* record = pravix::NewObject<DuelModifier>();
    record->turnsLeft = DuelModifier::kPermanentTurns;
    record->healPerTurn = opponent->PieceSumA();
    record->hitChance = opponent->PieceSumB();
    record->damageFactor = opponent->PieceSumC();
    record->defence = opponent->PieceSumD();
    record->damagePerTurn = opponent->PieceSumE();
    record->fromPieces = true;
    record->showOnOpponent = true;
    return record;
}

DuelModifier* DuelScreen::NewOpponentPieceRecord()
{
    auto* record = pravix::NewObject<DuelModifier>();
    record->turnsLeft = DuelModifier::kPermanentTurns;
    record->statF = opponent->PieceSumF();
    record->healPerTurn = opponent->PieceSumG();
    record->statH = opponent->PieceSumH();
    record->fromPieces = true;
    return record;
}

void DuelScreen::RebuildPieceRecords()
{
    RemovePieceRecords(fighterModifiers);
    RemovePieceRecords(opponentModifiers);
    fighterModifiers->Add(NewFighterPieceRecord());
    opponentModifiers->Add(NewOpponentPieceRecord());
}

bool DuelScreen::IsHit(float roll, FighterPart* part)
{
    const float firstHits = 0.1f - 0.05f * static_cast<float>(combo);
    return roll < GetHitChance() + part->PercentValue + (firstHits > 0 ? firstHits : 0);
}

int32_t DuelScreen::DamageToOpponent(int32_t rolled)
{
    int32_t damage = Mathf::RoundToInteger(static_cast<float>(rolled) * GetDamageFactor());
    if (chargedAttackIndex >= 0)
        damage += Mathf::RoundToInteger(static_cast<float>(damage) * bonus->extra16);
    damage -= opponent->armour;
    return damage > 0 ? damage : 0;
}

int32_t DuelScreen::HealFromPart(FighterPart* part)
{
    if (part->heal == 0)
        return 0;
    const int32_t healed = part->heal * (combo + 1);
    SetFighterHpClamped(GetFighterHp() + healed);
    return healed;
}

int32_t DuelScreen::PickChargedAttack(float roll)
{
    pravix::List<pravix::Ref<DuelAttack>>* specials = opponent->specialAttacks;
    for (int32_t i = 0; i < specials->Count(); i++)
    {
        if ((*attackCooldowns)[i] > 0)
            continue;
        roll -= (*specials)[i]->chanceWeight;
        if (roll <= 0)
            return i;
    }
    return -1;
}

float DuelScreen::GuardFactorAt(float t)
{
    const float off = Mathf::AbsFloat(t - kGuardCentre);
    if (off <= kGuardPerfect)
        return 2;
    if (off <= kGuardPerfect + kGuardGood)
        return 1;
    if (off <= kGuardPerfect + kGuardGood + kGuardFair)
        return 0.5f;
    return 0.25f;
}

int32_t DuelScreen::DamageTaken(int32_t damage, int32_t defence, float factor)
{
    const int32_t taken = damage - Mathf::RoundToInteger(static_cast<float>(defence) * factor);
    return taken > 0 ? taken : 0;
}

void DuelScreen::AddAttackModifiers(DuelAttack* attack)
{
    if (attack->modifierDuration <= 0)
        return;
    if (!AnyBlocksNewEffects(fighterModifiers))
    {
        auto* onFighter = pravix::NewObject<DuelModifier>();
        onFighter->turnsLeft = attack->modifierDuration + 1;
        onFighter->healPerTurn = attack->fighterHealPerTurn;
        onFighter->defence = attack->fighterDefence;
        onFighter->hitChance = attack->fighterHitChance;
        onFighter->damageFactor = attack->fighterDamageFactor;
        onFighter->damagePerTurn = attack->fighterDamagePerTurn;
        onFighter->detonates = attack->fighterDetonates;
        onFighter->hiddenFlag = attack->hiddenFlag;
        fighterModifiers->Add(onFighter);
    }
    auto* onOpponent = pravix::NewObject<DuelModifier>();
    onOpponent->turnsLeft = attack->modifierDuration + 1;
    onOpponent->healPerTurn = attack->opponentHealPerTurn;
    onOpponent->defence = attack->opponentDefence;
    onOpponent->effectName = attack->opponentEffectName;
    opponentModifiers->Add(onOpponent);
}

void DuelScreen::AddRandomPartCooldown(int32_t turns)
{
    pravix::List<pravix::Ref<FighterPart>>* parts = ProfileFighter()->Attachments;
    if (parts->Count() <= 2)
        return;
    auto* filled = pravix::NewObject<pravix::List<pravix::Ref<FighterPart>>>();
    for (int32_t i = 2; i < parts->Count(); i++)
    {
        if (TessalyEngine::Object::IsAlive((*parts)[i]))
            filled->Add((*parts)[i]);
    }
    if (filled->Count() == 0)
        return;
    (*filled)[TessalyEngine::Random::Range(0, filled->Count())]->cooldownLeft += turns;
}
} // namespace Game
