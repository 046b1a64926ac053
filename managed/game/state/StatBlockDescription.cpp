#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
namespace statblockdescriptiondetail
{
using pravix::String;

// One line of the description: a whole-number or a fraction field and the key of its stat name.
struct DescribedField
{
    int32_t StatBlock::*whole;
    float StatBlock::*fraction;
    const char* key;
};

constexpr DescribedField kLettered[] = {
    {&StatBlock::pointsA, nullptr, "statA"},       {&StatBlock::pointsB, nullptr, "statB"},
    {&StatBlock::pointsC, nullptr, "statC"},       {&StatBlock::pointsD, nullptr, "statD"},
    {nullptr, &StatBlock::rateA, "statE"},         {nullptr, &StatBlock::rateB, "statF"},
    {nullptr, &StatBlock::rateC, "statG"},         {nullptr, &StatBlock::rateD, "statH"},
    {&StatBlock::pointsE, nullptr, "statPointsE"}, {&StatBlock::pointsF, nullptr, "statPointsF"},
    {nullptr, &StatBlock::percentA, "statA"},      {nullptr, &StatBlock::percentB, "statB"},
    {nullptr, &StatBlock::percentC, "statC"},      {nullptr, &StatBlock::rateBoostA, "statE"},
    {nullptr, &StatBlock::rateBoostB, "statF"},    {nullptr, &StatBlock::rateBoostC, "statG"},
    {nullptr, &StatBlock::rateBoostD, "statH"},    {nullptr, &StatBlock::percentD, "statD"},
    {nullptr, &StatBlock::extra01, "statExtra01"}, {nullptr, &StatBlock::extra02, "statExtra02"},
    {nullptr, &StatBlock::extra03, "statExtra03"}, {nullptr, &StatBlock::extra04, "statExtra04"},
    {nullptr, &StatBlock::extra05, "statExtra05"}, {nullptr, &StatBlock::extra06, "statExtra06"},
    {nullptr, &StatBlock::extra07, "statExtra07"}, {nullptr, &StatBlock::extra08, "statExtra08"},
    {nullptr, &StatBlock::extra09, "statExtra09"}, {nullptr, &StatBlock::extra10, "statExtra10"},
    {nullptr, &StatBlock::extra11, "statExtra11"}, {nullptr, &StatBlock::extra12, "statExtra12"},
    {nullptr, &StatBlock::extra13, "statExtra13"}, {nullptr, &StatBlock::extra14, "statExtra14"},
    {nullptr, &StatBlock::extra15, "statExtra15"}, {nullptr, &StatBlock::extra16, "statExtra16"},
    {&StatBlock::pointsG, nullptr, "statPointsG"},
};

constexpr DescribedField kOwnNamed[] = {
    {nullptr, &StatBlock::extra17, "statExtra17"},         {nullptr, &StatBlock::extra18, "statExtra18"},
    {nullptr, &StatBlock::extra19, "statExtra19"},         {&StatBlock::pointsH, nullptr, "statPointsH"},
    {nullptr, &StatBlock::extra20, "statExtra20"},         {&StatBlock::pointsI, nullptr, "statPointsI"},
    {&StatBlock::rollLuck, nullptr, "statRollLuck"},       {&StatBlock::pointsJ, nullptr, "statPointsJ"},
    {nullptr, &StatBlock::extra21, "statExtra21"},         {&StatBlock::pointsK, nullptr, "statPointsK"},
    {&StatBlock::pointsL, nullptr, "statPointsL"},         {&StatBlock::pointsM, nullptr, "statPointsM"},
    {&StatBlock::pointsN, nullptr, "statPointsN"},         {&StatBlock::pointsO, nullptr, "statPointsO"},
    {&StatBlock::pointsP, nullptr, "statPointsP"},         {nullptr, &StatBlock::durationBonus, "statDurationBonus"},
    {nullptr, &StatBlock::rewardBonus, "statRewardBonus"}, {&StatBlock::pointsQ, nullptr, "statPointsQ"},
    {&StatBlock::counterFlat, nullptr, "statCounterFlat"}, {&StatBlock::counterPercent, nullptr, "statCounterPercent"},
    {&StatBlock::rewardFlat, nullptr, "statRewardFlat"},   {&StatBlock::rewardPercent, nullptr, "statRewardPercent"},
};

constexpr const char* kFlagAKey = "statFlagA";
constexpr const char* kFlagBKey = "statFlagB";
// The granted action's first value shares extra08's name.
constexpr const char* kGrantedFirstKey = "statExtra08";
constexpr const char* kGrantedSecondKey = "statActionCharge";
constexpr const char* kActionPowerKey = "statActionPower";

constexpr pravix::TextConstant<"\n"> LineSeparator{};

constexpr pravix::TextConstant<" "> PointsSeparator{};

constexpr pravix::TextConstant<"% "> PercentSeparator{};

String* FieldLine(StatBlock* block, const DescribedField& field)
{
    String* key = pravix::Str(field.key);
    return field.whole != nullptr ? StatBlock::PointsLine(LineSeparator(), block->*field.whole, key)
                                  : StatBlock::PercentLine(LineSeparator(), key, block->*field.fraction);
}

// Shown at 0 too, without the plus text.
String* GrantedLine(float value, const char* key)
{
    return String::Concat(
        String::Concat(LineSeparator(), pravix::Int32::ToString(TessalyEngine::Mathf::RoundToInteger(value))),
        String::Concat(PointsSeparator(), GeneralText(pravix::Str(key))));
}
} // namespace statblockdescriptiondetail
using namespace statblockdescriptiondetail;

String* StatBlock::PointsLine(String* prefix, int32_t value, String* key)
{
    return FormatSigned(prefix, value, String::Concat(PointsSeparator(), GeneralText(key)));
}

String* StatBlock::PercentLine(String* prefix, String* key, float fraction)
{
    return FormatSigned(prefix, TessalyEngine::Mathf::RoundToInteger(fraction * 100.0f),
                        String::Concat(PercentSeparator(), GeneralText(key)));
}

String* StatBlock::PointsLineStatic(int32_t value, String* key)
{
    return PointsLine(String::Empty(), value, key);
}

String* StatBlock::PercentLineStatic(String* key, float fraction)
{
    return PercentLine(String::Empty(), key, fraction);
}

String* StatBlock::Describe()
{
    if (IsEmpty())
        return String::Empty();
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    for (const DescribedField& field : kLettered)
        text->Append(FieldLine(this, field));
    if (flagA)
        text->Append(GeneralText(pravix::Str(kFlagAKey)));
    if (flagB)
        text->Append(GeneralText(pravix::Str(kFlagBKey)));
    for (const DescribedField& field : kOwnNamed)
        text->Append(FieldLine(this, field));
    if (TessalyEngine::Object::IsAlive(grantedAction))
    {
        text->Append(
            GrantedLine(static_cast<float>(grantedAction->alternateValue) * (1.0f + actionPower), kGrantedFirstKey));
        text->Append(
            GrantedLine(static_cast<float>(grantedAction->chargeCost) * (1.0f + actionValueBonus), kGrantedSecondKey));
    }
    else
        text->Append(PercentLine(LineSeparator(), pravix::Str(kActionPowerKey), actionPower));
    return text->ToString();
}
} // namespace Game
