#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/List.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class ActionResolver;
class GameStateHub;

// The owner's attack on the target together with every ready unit of its side beside the target (the
// partners): its own dodge, critical and counter rolls, a flurry of three to six hits for a lone party unit,
// battle-meter gains that grow with the partners, a scripted finale when five ordinary units attack together,
// the goals told of a defeat, and the target's counter-attack.
class JointAssaultAction : public ActionScriptBase
{
    PRAVIX_OBJECT(JointAssaultAction, ActionScriptBase)
public:
    JointAssaultAction();

    static constexpr pravix::TextConstant<"partner_mark"> MarkerEffect{};
    static constexpr pravix::TextConstant<"partner_mark_alt"> AltMarkerEffect{};
    static constexpr pravix::TextConstant<"assault_"> AttackPrefix{};
    static constexpr pravix::TextConstant<"assault_special_"> SpecialAttackPrefix{};
    static constexpr pravix::TextConstant<"attack"> PlainAttack{};
    static constexpr pravix::TextConstant<"hurt"> HitEffect{};
    static constexpr pravix::TextConstant<"assault_hit_"> HitSoundPrefix{};
    static constexpr pravix::TextConstant<"assault_critical_"> CriticalSoundPrefix{};
    static constexpr pravix::TextConstant<"critical_splash_"> SplashPrefix{};
    static constexpr pravix::TextConstant<"critical_ring"> CriticalRing{};
    // Substrings of an action's icon name: a target with the counter tag always answers a dodged assault; a
    // partner with the bounty tag earns the fallen foe's bounty.
    static constexpr pravix::TextConstant<"[counter]"> CounterTag{};
    static constexpr pravix::TextConstant<"[bounty]"> BountyTag{};
    // The special attack of a memberless owner whose object name holds one of the first three, or one of the
    // last two while its view shows its other look.
    static constexpr const char* kKindTags[] = {"[beast]", "[knight]", "[mage]", "[spirit]", "[shade]"};
    static constexpr pravix::TextConstant<"Effects/GrandFinale"> FinalePath{};
    static constexpr pravix::TextConstant<"OnFinale"> FinaleMessage{};
    static constexpr pravix::TextConstant<"The grand finale was still running when its wait gave up: ">
        FinaleTimeoutText{};
    static constexpr pravix::TextConstant<"Grand finale without a defeat costs "> FinaleLossLog{};
    static constexpr pravix::TextConstant<"finaleLoss"> FinaleLossKey{};
    static constexpr pravix::TextConstant<"Battle"> FinaleLossTable{};
    static constexpr pravix::TextConstant<"{0}"> FinaleLossPlaceholder{};
    static constexpr float kFinaleLimitSeconds = 30.0f;
    static constexpr float kPartnerDodgeFactor = 0.8f;
    static constexpr float kLowHealthRatio = 0.25f;
    static constexpr int32_t kFinaleAttackers = 5;

    // The partners and the preview for the target cell; the owner's marks cleared (its move cells kept for a
    // move-and-act action).
    void OnSelected() override;
    // While aiming, the partners and the preview follow the cell under the pointer.
    PRAVIX_MESSAGE(void, Update);
    // The ready units of the owner's side around the target (or the hover) cell, each marked.
    void CollectPartners(bool useHoverCell);
    // The owner's and the partners' mean attack, scaled by their members; the joint bonus from two partners.
    // 0 outside the party.
    int32_t GetPreviewDamage() override;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    static bool IsOrdinaryUnit(GridUnit* unit);
    static bool HasCounterTag(ActionScriptBase* action);
    static bool HasBountyTag(ActionScriptBase* action);

    PRAVIX_FIELD(lastPickIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(counterStarted, pravix::kFieldPublic, bool) = false;
    TessalyEngine::Vector2 lastHoverCell;
    PRAVIX_FIELD(partners, pravix::kFieldPublic, pravix::Ref<UnitList>);
    PRAVIX_FIELD(busy, pravix::kFieldPublic, bool) = false;

private:
    // What the assault has found and rolled by its hits, for the steps that follow them.
    struct Assault
    {
        pravix::Ref<GridUnit> unit;
        pravix::Ref<ActionResolver> target;
        // The target's unit; null for a target that is not one.
        pravix::Ref<GridUnit> struck;
        pravix::Ref<UnitList> team;
        GameStateHub* hub = nullptr;
        int32_t partnerCount = 0;
        int32_t pool = 0;
        bool countering = false;
        bool finale = false;
    };
    // The assault's later steps as routines of their own: each yields before it ends, so waiting for one
    // costs no frame the steps did not take in place.
    // One hit of the flurry once its frame is reached: the target evades it, or it lands, shows, tells a fall
    // and on the last one pushes a lone owner's target back.
    pravix::Routine MakeBlowRoutine(Assault run, bool last, int32_t damage, int32_t dealt);
    // From the flurry's close to the partners' release and the break of a summoned target.
    pravix::Routine MakeAftermathRoutine(Assault run);

    // The damage multiplier of a unit's member, 1 outside the party or without one.
    static float Multiplier(GridUnit* unit);
    // The owner's number for its attack effect, never the last one drawn.
    int32_t PickAttackNumber(int32_t count);
    void StartAttackEffects();
    void ReportDefeat(ActionResolver* target, GridUnit* targetUnit, bool finale);
    pravix::Routine MakeFinaleRoutine(ActionResolver* target);
    void ShowFinaleLoss();

    // The assault's steps that take no time, in its order. The start: the partners collected and out of their
    // ready state; the list taken.
    UnitList* BeginAssault();
    // dodged and critical, bounded by the partners.
    void RollDodgeAndCritical(GridUnit* unit, ActionResolver* target, int32_t partnerCount);
    // The owner's and the partners' attack rolls, each scaled by its member.
    int32_t RollPool(GridUnit* unit, UnitList* team, int32_t partnerCount);
    // The owner's hit count: a lone party unit's flurry, never more hits than the pool can pay 1 each.
    void CountHits(GridUnit* unit, int32_t pool, int32_t partnerCount);
    // How long the partners' call-out holds the assault.
    float CallOutPause(GridUnit* unit, GridUnit* struck, int32_t partnerCount);
    // The first stage's grand finale: more than three partners and enough ordinary attackers on side one.
    bool FinaleDue(GridUnit* unit, ActionResolver* target, UnitList* team, int32_t partnerCount);
    // Whether the struck unit answers: its own roll, or any counter it holds against a dodged assault.
    bool RollCounter(GridUnit* struck);
    // A landed hit's effect and sound (a plain hit's sound held back in the first stage's crowd) and the
    // camera shake it calls for, stronger for a critical one.
    void ShowHit(GridUnit* unit, ActionResolver* target, bool quiet, int32_t damage);
    float ShowPlainHit(GridUnit* unit, ActionResolver* target, bool quiet);
    float ShowCriticalHit(GridUnit* unit, ActionResolver* target);
    // After the last hit or a fall, the total in a popup; a fall is reported.
    void ShowHitResult(GridUnit* unit, ActionResolver* target, GridUnit* struck, bool last, int32_t dealt, bool finale);
    // How long the closing line holds the assault.
    float ClosingPause(GridUnit* unit, GridUnit* struck);
    // The owner and the partners back in their idle look.
    void ShowIdle(GridUnit* unit, UnitList* team, int32_t partnerCount);
    // The events whose reactions the assault waits out, each giving the waited unit's count before it.
    int32_t StartPartner(GridUnit* partner);
    int32_t PostFlurryClose(GridUnit* unit);
    int32_t ReleasePartner(GridUnit* unit, GridUnit* partner);
    // The unit on the target cell; null when there is none.
    ActionResolver* AimedTarget();
    // The struck unit's line after a dodge and after its counter-attack; none for a side without one.
    std::optional<float> EvadePause(GridUnit* unit, GridUnit* struck);
    std::optional<float> CounterPause(GridUnit* struck);
    // The combo's meter gain for one to four partners.
    static float ComboMeterGain(GameStateHub* hub, int32_t partnerCount);
    bool CounterAttackDue(GridUnit* unit, ActionResolver* target, GridUnit* struck, int32_t partnerCount,
                          bool countering);
    // A summoned target that three partners failed to fell is left broken; true when it is.
    bool BreakSummonedTarget(ActionResolver* target, GridUnit* struck, int32_t partnerCount);
};
} // namespace Game
