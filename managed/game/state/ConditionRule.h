#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class GridUnit;

// The base of a stage's goals: the kind name by which code finds the goals of a kind in the stage's list,
// the reward, the state flags and the protocol the battle drives a goal through. It owns the goal's text
// and the completion (sound, reward, notice, the profile's flag and the achievement count). A base goal
// never completes and shows no text. Main thread only.
class ConditionRule : public pravix::Object
{
    PRAVIX_OBJECT(ConditionRule, pravix::Object)
public:
    ConditionRule() = default;

    // Returns GetText.
    pravix::String* ToString() override;

    // When the goal's stage starts, and on resuming a battle after the goal was reset.
    virtual void Begin() {}
    // Every frame of the goal's stage while the intro is not running.
    virtual void Check() {}
    // Once, when the stage's goal results are revealed.
    virtual void Finish();
    // The tracker's line; empty hides the goal there.
    virtual pravix::String* GetProgressText();
    // The results panel's and the episode list's line; empty hides the goal there.
    virtual pravix::String* GetDescription();

    bool IsCompleted() const { return completed; }
    // A first completion (not completed, value true) plays the sound, starts the reward on the feed, shows
    // the notice and, in the first two campaign stages, sets the profile's flag of entry, stage and kind,
    // counting an achievement the first time that flag is set. False only clears the flag.
    void SetCompleted(bool value);

    // The goals of the stage being played: the current entry's list at the hub's stage index; none
    // without an entry or a list for that stage.
    static pravix::List<pravix::Ref<ConditionRule>>* GetStageGoals();

    // The localised description; reading it first puts the language manager back on the saved language.
    pravix::String* GetText();
    // The display name of a unit kind, else the lower-cased name.
    static pravix::String* GetUnitKindName(pravix::String* name);
    // The name a unit reports to goals: the object's name for a memberless unit, else its decimal member id.
    static pravix::String* GetReportedName(GridUnit* unit);
    // The decimal member id, which unit searches compare with the subject.
    static pravix::String* GetMemberName(GridUnit* unit);

    // The marked units (the content lists' listed spawns); S is the first, none without them.
    static bool IsMarked(GridUnit* unit);
    static GridUnit* FirstMarked();
    // What the completion hands the feed and the notice's text.
    float GetRewardAmount();
    pravix::String* GetNoticeText();
    // The profile's key of this goal: entry, stage index and kind.
    pravix::String* GetFlagKey();

    PRAVIX_FIELD(key, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(reward, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(completed, pravix::kFieldPublic, bool) = false;
    // Cleared once the goal can no longer be met in this stage.
    PRAVIX_FIELD(achievable, pravix::kFieldPublic, bool) = true;
    // Set once the goal was finished at the end of its stage.
    PRAVIX_FIELD(closed, pravix::kFieldPublic, bool) = false;

protected:
    // Sets closed and completes the goal when it was never failed.
    void Judge();
    // The text shared patterns start from.
    static pravix::String* ReplaceNumber(pravix::String* text, int32_t value);
    static pravix::String* Replace(pravix::String* text, pravix::String* placeholder, pravix::String* value);
    static pravix::String* ProgressLine(pravix::String* text, int32_t current, int32_t target);
    // The counting goals' report: one more when counted, then completion once count reaches target (at
    // once for a target of 0 or less, counted or not).
    void CountTowards(int32_t& count, int32_t target, bool counted);
    // The description alone once the goal is met, else its progress line of current and target.
    pravix::String* ProgressUntilMet(int32_t current, int32_t target);
    // The text, the separator and the met-this-round or not-yet text.
    static pravix::String* StatusLine(pravix::String* text, bool met);
    static pravix::String* LocalizedSubject(pravix::String* subject);
    // A unit type's name, its plural form when plural is set.
    static pravix::String* TypeName(int32_t typeId, bool plural);
    // The type goals' name of the type, read once as the goal begins: the saved language's text, taken as the
    // language manager has it.
    static pravix::String* BegunTypeName(int32_t typeId);
    // The goal's text with that name, none read yet leaving it empty, in the type's place.
    pravix::String* WithTypeName(pravix::String* typeName);
    static pravix::String* TextOrEmpty(pravix::String* key, pravix::String* table);
    static void RestoreSavedLanguage();
    static int32_t Round();
};
} // namespace Game
