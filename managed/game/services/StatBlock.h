#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionScriptBase;

// Stat bonuses of an item, a prefab or a sum of them. Fractions hold 0.05 for five per cent. The field names
// are saved data: the saved form, the item roller and the member queries reach fields by them.
class StatBlock : public pravix::Object
{
    PRAVIX_OBJECT(StatBlock, pravix::Object)
public:
    StatBlock() = default;

    // Numbers add (or subtract), flags combine by OR, each reference is a's when set, else b's. A null
    // operand raises NullReferenceException.
    static StatBlock* Add(StatBlock* a, StatBlock* b);
    static StatBlock* Subtract(StatBlock* a, StatBlock* b);

    bool IsEmpty() const;

    // The display text: a line per stat that is not 0 (a fraction as whole per cent), the flags' texts,
    // and for a granted action its two value lines; "" for an empty block.
    pravix::String* Describe();
    // FormatSigned of the prefix, the value and the points separator with the stat name of the key.
    static pravix::String* PointsLine(pravix::String* prefix, int32_t value, pravix::String* key);
    // The same with the fraction as whole per cent (even halves) and the percent separator.
    static pravix::String* PercentLine(pravix::String* prefix, pravix::String* key, float fraction);
    static pravix::String* PointsLineStatic(int32_t value, pravix::String* key);
    static pravix::String* PercentLineStatic(pravix::String* key, float fraction);

    // Prefix, the plus text and the value for a positive value, prefix and the signed value for a negative
    // one; the empty string for 0.
    static pravix::String* FormatSigned(pravix::String* prefix, int32_t value, pravix::String* suffix);

    // The saved form: "name@value," for every numeric field that is not 0, floats in invariant form.
    pravix::String* ToText();
    // One entry of the saved form; empty for a zero or non-numeric field, logged for an unknown name.
    pravix::String* FieldToText(pravix::String* name);
    // Stores the entries of a saved form into target. A piece naming no field, or whose value does not read
    // as the field's type, is logged with its key and skipped, so one bad entry never loses the others.
    static void ParseInto(StatBlock* target, pravix::String* text);
    // Sets the numeric field of the name to a rolled value: a whole number as it is, a fraction as
    // value / 100; false when no numeric field has the name.
    bool SetRolled(pravix::String* name, int32_t value);
    // The numeric field of the name, of the type asked for: another type, a flag or an unknown name raises
    // InvalidCastException.
    int32_t GetWhole(pravix::String* name);
    float GetFraction(pravix::String* name);

    PRAVIX_FIELD(pointsA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsC, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(rateA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateD, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsD, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsE, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsF, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(percentA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(percentB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(percentC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateBoostA, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateBoostB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateBoostC, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rateBoostD, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(percentD, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(actionPower, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra01, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra02, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra03, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra04, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra05, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra06, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra07, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra08, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra09, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra10, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra11, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra12, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra13, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra14, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra15, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra16, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsG, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(flagA, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(flagB, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(extra17, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra18, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(extra19, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsH, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(extra20, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsI, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(rollLuck, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsJ, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(extra21, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsK, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsL, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsM, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsN, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsO, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pointsP, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(durationBonus, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rewardBonus, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(pointsQ, pravix::kFieldPublic, int32_t) = 0;
    // The scripted action a member's action-slot item grants.
    PRAVIX_FIELD(grantedAction, pravix::kFieldPublic, pravix::Ref<ActionScriptBase>);
    // A prefab component whose game object item views show a copy of.
    PRAVIX_FIELD(attachedPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(actionValueBonus, pravix::kFieldPublic, float) = 0;
    // The flow controller's run settlement: flat amounts and whole per cent added to a run's counter gain
    // and reward.
    PRAVIX_FIELD(counterFlat, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(counterPercent, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(rewardFlat, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(rewardPercent, pravix::kFieldPublic, int32_t) = 0;
    // Added to the profile's counter for each item the workshop takes apart.
    PRAVIX_FIELD(dismantleBonus, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
