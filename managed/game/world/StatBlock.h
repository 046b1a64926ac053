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

    int32_t pointsA = 0;
    int32_t pointsB = 0;
    int32_t pointsC = 0;
    float rateA = 0;
    float rateB = 0;
    float rateC = 0;
    float rateD = 0;
    int32_t pointsD = 0;
    int32_t pointsE = 0;
    int32_t pointsF = 0;
    float percentA = 0;
    float percentB = 0;
    float percentC = 0;
    float rateBoostA = 0;
    float rateBoostB = 0;
    float rateBoostC = 0;
    float rateBoostD = 0;
    float percentD = 0;
    float actionPower = 0;
    float extra01 = 0;
    float extra02 = 0;
    float extra03 = 0;
    float extra04 = 0;
    float extra05 = 0;
    float extra06 = 0;
    float extra07 = 0;
    float extra08 = 0;
    float extra09 = 0;
    float extra10 = 0;
    float extra11 = 0;
    float extra12 = 0;
    float extra13 = 0;
    float extra14 = 0;
    float extra15 = 0;
    float extra16 = 0;
    int32_t pointsG = 0;
    bool flagA = false;
    bool flagB = false;
    float extra17 = 0;
    float extra18 = 0;
    float extra19 = 0;
    int32_t pointsH = 0;
    float extra20 = 0;
    int32_t pointsI = 0;
    int32_t rollLuck = 0;
    int32_t pointsJ = 0;
    float extra21 = 0;
    int32_t pointsK = 0;
    int32_t pointsL = 0;
    int32_t pointsM = 0;
    int32_t pointsN = 0;
    int32_t pointsO = 0;
    int32_t pointsP = 0;
    float durationBonus = 0;
    float rewardBonus = 0;
    int32_t pointsQ = 0;
    // The scripted action a member's action-slot item grants.
    pravix::Ref<ActionScriptBase> grantedAction;
    // A prefab component whose game object item views show a copy of.
    pravix::Ref<TessalyEngine::Component> attachedPrefab;
    float actionValueBonus = 0;
    // The flow controller's run settlement: flat amounts and whole per cent added to a run's counter gain
    // and reward.
    int32_t counterFlat = 0;
    int32_t counterPercent = 0;
    int32_t rewardFlat = 0;
    int32_t rewardPercent = 0;
    // Added to the profile's counter for each item the workshop takes apart.
    int32_t dismantleBonus = 0;
};
} // namespace Game
