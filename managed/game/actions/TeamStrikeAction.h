#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class ActionResolver;
class TeamMember;

// A strike that every ready unit whose reaction covers the target cell joins: each supporter adds its weapon's
// power roll and plays its own strike beside the owner's; the target's evasion shrinks with every supporter;
// four supporters, five ordinary participants and a foe as target call the finisher first. The preview
// shows what owner and supporters would deal. The seven team strikes differ in the member bonus that scales
// their power and in their strike; the owner's roll, joined by the supporters', is the action's value while
// the strike runs and goes back to the value it had however the strike ends.
class TeamStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TeamStrikeAction, ActionScriptBase)
public:
    TeamStrikeAction() = default;

    static constexpr pravix::TextConstant<"Effects/GrandFinale"> FinisherPath{};
    static constexpr pravix::TextConstant<"OnFinale"> FinisherMessage{};
    static constexpr pravix::TextConstant<"A team strike's finisher was still running when its wait gave up: ">
        FinisherTimeoutText{};
    static constexpr pravix::TextConstant<"teamStrikePenalty"> PenaltyKey{};
    static constexpr pravix::TextConstant<"Battle"> PenaltyTable{};
    static constexpr pravix::TextConstant<"{0}"> PenaltyPlaceholder{};
    static constexpr pravix::TextConstant<"A team strike's penalty has no value for save slot "> NoPenaltyText{};
    // Shared by the own strikes: the animation, its voice (the finishing blow's), the item sprite's prefab
    // (the reaction markers').
    static constexpr pravix::TextConstant<"strike"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"finisher_voice"> VoicePrefix{};
    static constexpr pravix::TextConstant<"team_clash"> ClashSound{};
    static constexpr pravix::TextConstant<"teamStrikeDistance"> DistanceKey{};
    static constexpr float kFinisherLimitSeconds = 30.0f;
    static constexpr int32_t kFinisherSupporters = 4;
    static constexpr int32_t kFinisherParticipants = 5;
    static constexpr int32_t kMarkingSupporters = 3;
    static constexpr float kSupportEvasionFactor = 0.8f;
    static constexpr float kTrackedMarkFactor = 0.5f;
    static constexpr float kTrackedMarkPause = 0.2f;

    // A participant counts toward the finisher unless it is a memberless unit.
    static bool CountsForFinisher(GridUnit* unit);
    static bool HasItem(ActionScriptBase* action);

    // While aiming: a fresh preview whenever the hovered cell changes.
    PRAVIX_MESSAGE(void, Update);
    // The owner's power roll and every supporter's at the hovered cell, each supporter marked.
    int32_t GetPreviewDamage() override;
    // One power roll: the value grown by the item's power share, scaled by the member's bonuses, plus the
    // owner's attack roll; 0 without unit, member or item.
    int32_t GetAlternateValue() override;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    struct Rolls
    {
        bool evaded = false;
        bool critical = false;
        bool countered = false;
    };
    // The strike's own draws: evasion shrunk by the supporters (none from four), the critical (never with
    // supporters; only alone when aloneOnly) with its threshold raised by criticalBonus, the counter when
    // withCounter.
    Rolls RollStrike(GridUnit* unit, ActionResolver* target, int32_t supporterCount, bool withCounter, bool aloneOnly,
                     float criticalBonus);

    PRAVIX_FIELD(lastHoverCell, pravix::kFieldPublic, TessalyEngine::Vector2);

protected:
    // The member's bonus for this kind of strike.
    virtual float StrikeBonus(TeamMember* member) = 0;
    // Whether the supporters join one after another (a frame each) or all in one frame.
    virtual bool SupportersInTurn() { return true; }
    // What follows the strike: goals, the reaction wait, the penalty, the count, the value back, the mark.
    virtual pravix::Routine MakeFollowUpRoutine(ActionResolver* target, UnitList* supporters);

    // The follow-up's steps.
    // The finisher, cloned and told the target's name, until it removes itself (or its wait gives up).
    pravix::Routine MakeFinisherRoutine(ActionResolver* target);
    static int32_t CountingParticipants(GridUnit* unit, UnitList* supporters);
    void TellTeamKillGoals(ActionResolver* target, int32_t supporterCount);
    void TellFinisherGoals(ActionResolver* target, UnitList* supporters, bool foesOnly);
    pravix::Routine MakeDoneWaitRoutine();
    void ChargePenalty(ActionResolver* target, int32_t supporterCount);
    void CountTeamStrike(int32_t supporterCount);
    pravix::Routine MakeTrackedMarkRoutine(ActionResolver* target, int32_t supporterCount);
    // The value the action had before the strike, back in place.
    void RestorePower();

    // The strikes' shared steps.
    // The opening of an own strike, and what its end is handed: the unit faces the cell and its draws are rolled
    // against the target there; a critical that is not evaded doubles the amount and calls for the critical pause.
    struct Swing
    {
        pravix::Ref<GridUnit> unit;
        pravix::Ref<UnitList> supporters;
        pravix::Ref<ActionResolver> target;
        Rolls rolls;
        int32_t amount = 0;
        int32_t supporterCount = 0;
        bool visualOnly = false;
        bool withCounter = false;
        bool criticalPause = false;
        float x = 0;
        float y = 0;
    };
    Swing OpenStrike(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount, UnitList* supporters,
                     float x, float y, bool withCounter, bool aloneOnly, float criticalBonus);
    // How an own strike swings: whether the target's counter is drawn, whether the critical needs the strike alone
    // and how far its threshold is raised, whether the swing's animation runs as a coroutine of the unit (else of
    // the action), whether the hit counts for the goals.
    struct SwingStyle
    {
        bool withCounter = false;
        bool aloneOnly = false;
        float criticalBonus = 0;
        bool swingOnUnit = false;
        bool countsForGoal = false;
    };
    // The critical's pause on a zoom.
    pravix::Routine MakeCriticalPauseRoutine(GridUnit* unit);
    // The item sprite at the unit, behind it, in the member's colour.
    TessalyEngine::GameObject* SpawnItemSprite(GridUnit* unit);
    // A swung item sprite, placed by offsets from where it was spawned.
    struct SwungSprite
    {
        explicit SwungSprite(TessalyEngine::GameObject* spawned)
            : sprite(spawned), moved(spawned->GetTransform()),
              base(moved->GetLocalPosition().x, moved->GetLocalPosition().y)
        {
        }

        void Place(float dx, float dy) { moved->SetLocalPosition(TessalyEngine::Vector3(base.x + dx, base.y + dy, 0)); }

        pravix::Ref<TessalyEngine::GameObject> sprite;
        TessalyEngine::Transform* moved;
        TessalyEngine::Vector2 base;
    };
    // The voice, then the sounds of the strike.
    void StartSwing(GridUnit* unit, bool onUnit);
    // The end of every own strike: the nudge and the refund on a miss (and the counter when the swing counters and
    // it is drawn), else the hurt effect and, unless shown only, the resolution, the critical's zoom and the
    // knock-back of a strike alone or the counter-strike.
    pravix::Routine MakeStrikeEndRoutine(Swing swing, bool countsForGoal, int32_t pushCells);
    // What a hit that is resolved deals: the amount as it is, or grown by the strike's own bonus.
    virtual int32_t GrowAmount(GridUnit* unit, int32_t amount, float x, float y);
    // Waits, as a coroutine of the host, until the unit's view shows the frame of its animation.
    static TessalyEngine::Coroutine* WaitFrame(TessalyEngine::PravixBehaviour* host, GridUnit* unit,
                                               pravix::String* frame);
    // The strikes' frames, by the animation's frame names.
    static pravix::String* StrikeFrame(const char* name) { return pravix::Str(name); }
    // The cells the knock-back of a strike alone pushes: two on a critical.
    static int32_t StrikePushCells(bool critical) { return critical ? 2 : 1; }
    // The unit's first action whose object name holds the text.
    static ActionScriptBase* NamedAction(GridUnit* unit, pravix::String* text);

private:
    int32_t savedPower = 0;
    bool powerHeld = false;
    struct PowerGuard
    {
        pravix::Ref<TeamStrikeAction> action;
        ~PowerGuard() { action->RestorePower(); }
    };
};
} // namespace Game
