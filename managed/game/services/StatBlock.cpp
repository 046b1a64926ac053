#include "managed/game/services/StatBlock.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"

GAME_CLASS(StatBlock, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
namespace
{
// A field reached by its name: exactly one of the two members is set for a number, neither for a flag.
struct NamedField
{
    const char* name;
    int32_t StatBlock::*whole;
    float StatBlock::*fraction;
};

// In declaration order, which is the order of the saved form.
constexpr NamedField kNumericFields[] = {
    {"pointsA", &StatBlock::pointsA, nullptr},
    {"pointsB", &StatBlock::pointsB, nullptr},
    {"pointsC", &StatBlock::pointsC, nullptr},
    {"rateA", nullptr, &StatBlock::rateA},
    {"rateB", nullptr, &StatBlock::rateB},
    {"rateC", nullptr, &StatBlock::rateC},
    {"rateD", nullptr, &StatBlock::rateD},
    {"pointsD", &StatBlock::pointsD, nullptr},
    {"pointsE", &StatBlock::pointsE, nullptr},
    {"pointsF", &StatBlock::pointsF, nullptr},
    {"percentA", nullptr, &StatBlock::percentA},
    {"percentB", nullptr, &StatBlock::percentB},
    {"percentC", nullptr, &StatBlock::percentC},
    {"rateBoostA", nullptr, &StatBlock::rateBoostA},
    {"rateBoostB", nullptr, &StatBlock::rateBoostB},
    {"rateBoostC", nullptr, &StatBlock::rateBoostC},
    {"rateBoostD", nullptr, &StatBlock::rateBoostD},
    {"percentD", nullptr, &StatBlock::percentD},
    {"actionPower", nullptr, &StatBlock::actionPower},
    {"extra01", nullptr, &StatBlock::extra01},
    {"extra02", nullptr, &StatBlock::extra02},
    {"extra03", nullptr, &StatBlock::extra03},
    {"extra04", nullptr, &StatBlock::extra04},
    {"extra05", nullptr, &StatBlock::extra05},
    {"extra06", nullptr, &StatBlock::extra06},
    {"extra07", nullptr, &StatBlock::extra07},
    {"extra08", nullptr, &StatBlock::extra08},
    {"extra09", nullptr, &StatBlock::extra09},
    {"extra10", nullptr, &StatBlock::extra10},
    {"extra11", nullptr, &StatBlock::extra11},
    {"extra12", nullptr, &StatBlock::extra12},
    {"extra13", nullptr, &StatBlock::extra13},
    {"extra14", nullptr, &StatBlock::extra14},
    {"extra15", nullptr, &StatBlock::extra15},
    {"extra16", nullptr, &StatBlock::extra16},
    {"pointsG", &StatBlock::pointsG, nullptr},
    {"extra17", nullptr, &StatBlock::extra17},
    {"extra18", nullptr, &StatBlock::extra18},
    {"extra19", nullptr, &StatBlock::extra19},
    {"pointsH", &StatBlock::pointsH, nullptr},
    {"extra20", nullptr, &StatBlock::extra20},
    {"pointsI", &StatBlock::pointsI, nullptr},
    {"rollLuck", &StatBlock::rollLuck, nullptr},
    {"pointsJ", &StatBlock::pointsJ, nullptr},
    {"extra21", nullptr, &StatBlock::extra21},
    {"pointsK", &StatBlock::pointsK, nullptr},
    {"pointsL", &StatBlock::pointsL, nullptr},
    {"pointsM", &StatBlock::pointsM, nullptr},
    {"pointsN", &StatBlock::pointsN, nullptr},
    {"pointsO", &StatBlock::pointsO, nullptr},
    {"pointsP", &StatBlock::pointsP, nullptr},
    {"durationBonus", nullptr, &StatBlock::durationBonus},
    {"rewardBonus", nullptr, &StatBlock::rewardBonus},
    {"pointsQ", &StatBlock::pointsQ, nullptr},
    {"actionValueBonus", nullptr, &StatBlock::actionValueBonus},
    {"counterFlat", &StatBlock::counterFlat, nullptr},
    {"counterPercent", &StatBlock::counterPercent, nullptr},
    {"rewardFlat", &StatBlock::rewardFlat, nullptr},
    {"rewardPercent", &StatBlock::rewardPercent, nullptr},
    {"dismantleBonus", &StatBlock::dismantleBonus, nullptr},
};
constexpr NamedField kFlagFields[] = {{"flagA", nullptr, nullptr}, {"flagB", nullptr, nullptr}};

const NamedField* FindField(pravix::String* name)
{
    const std::string key = name->ToUTF8();
    for (const NamedField& field : kNumericFields)
        if (key == field.name)
            return &field;
    for (const NamedField& field : kFlagFields)
        if (key == field.name)
            return &field;
    return nullptr;
}

// Whole numbers wrap around as managed arithmetic does, rather than overflow.
int32_t WrapToInt32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

template <class Op> StatBlock* Combine(StatBlock* a, StatBlock* b, Op op)
{
    if (a == nullptr || b == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    auto* result = pravix::NewObject<StatBlock>();
    for (const NamedField& field : kNumericFields)
    {
        if (field.whole != nullptr)
            result->*field.whole = op(a->*field.whole, b->*field.whole);
        else
            result->*field.fraction = op(a->*field.fraction, b->*field.fraction);
    }
    result->flagA = a->flagA || b->flagA;
    result->flagB = a->flagB || b->flagB;
    result->grantedAction = TessalyEngine::Object::IsAlive(a->grantedAction) ? a->grantedAction : b->grantedAction;
    result->attachedPrefab = TessalyEngine::Object::IsAlive(a->attachedPrefab) ? a->attachedPrefab : b->attachedPrefab;
    return result;
}
} // namespace

StatBlock* StatBlock::Add(StatBlock* a, StatBlock* b)
{
    return Combine(a, b,
                   [](auto x, auto y)
                   {
                       if constexpr (std::is_same_v<decltype(x), int32_t>)
                           return WrapToInt32(static_cast<int64_t>(x) + y);
                       else
                           return x + y;
                   });
}

StatBlock* StatBlock::Subtract(StatBlock* a, StatBlock* b)
{
    return Combine(a, b,
                   [](auto x, auto y)
                   {
                       if constexpr (std::is_same_v<decltype(x), int32_t>)
                           return WrapToInt32(static_cast<int64_t>(x) - y);
                       else
                           return x - y;
                   });
}

bool StatBlock::IsEmpty() const
{
    for (const NamedField& field : kNumericFields)
        if (field.whole != nullptr ? this->*field.whole != 0 : this->*field.fraction != 0.0f)
            return false;
    return !flagA && !flagB && !TessalyEngine::Object::IsAlive(grantedAction) &&
           !TessalyEngine::Object::IsAlive(attachedPrefab);
}

pravix::String* StatBlock::FormatSigned(pravix::String* prefix, int32_t value, pravix::String* suffix)
{
    if (value == 0)
        return pravix::String::Empty();
    pravix::String* sign = value > 0 ? pravix::Literal<"+">() : pravix::String::Empty();
    return pravix::String::Concat(pravix::String::Concat(prefix, sign),
                                  pravix::String::Concat(pravix::Int32::ToString(value), suffix));
}

pravix::String* StatBlock::ToText()
{
    if (IsEmpty())
        return pravix::String::Empty();
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    for (const NamedField& field : kNumericFields)
        text->Append(FieldToText(pravix::Str(field.name)));
    return text->ToString();
}

pravix::String* StatBlock::FieldToText(pravix::String* name)
{
    const NamedField* field = FindField(name);
    if (field == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(pravix::Literal<"No stat field named ">(), name));
        return pravix::String::Empty();
    }
    pravix::String* value = nullptr;
    if (field->whole != nullptr && this->*field->whole != 0)
        value = pravix::Int32::ToString(this->*field->whole);
    else if (field->fraction != nullptr && this->*field->fraction != 0.0f)
        value = pravix::Single::ToString(this->*field->fraction, pravix::CultureInfo::InvariantCulture());
    if (value == nullptr)
        return pravix::String::Empty();
    return pravix::String::Concat(pravix::String::Concat(name, pravix::Literal<"@">()),
                                  pravix::String::Concat(value, pravix::Literal<",">()));
}

bool StatBlock::SetRolled(pravix::String* name, int32_t value)
{
    const NamedField* field = FindField(name);
    if (field == nullptr)
        return false;
    if (field->whole != nullptr)
        this->*field->whole = value;
    else
        this->*field->fraction = static_cast<float>(value) / 100.0f;
    return true;
}

int32_t StatBlock::GetWhole(pravix::String* name)
{
    const NamedField* field = FindField(name);
    if (field == nullptr || field->whole == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    return this->*field->whole;
}

float StatBlock::GetFraction(pravix::String* name)
{
    const NamedField* field = FindField(name);
    if (field == nullptr || field->fraction == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    return this->*field->fraction;
}

void StatBlock::ParseInto(StatBlock* target, pravix::String* text)
{
    auto* pieces = text->Split(u',');
    for (int32_t i = 0; i < pieces->Length(); i++)
    {
        auto* parts = (*pieces)[i]->Split(u'@');
        if (parts->Length() < 2)
            continue;
        pravix::String* key = (*parts)[0];
        pravix::String* value = (*parts)[1];
        const NamedField* field = FindField(key);
        bool stored = false;
        if (field != nullptr && field->whole != nullptr)
        {
            int32_t whole = 0;
            stored = pravix::Int32::TryParse(value, whole);
            if (stored)
                target->*field->whole = whole;
        }
        else if (field != nullptr && field->fraction != nullptr)
        {
            double fraction = 0;
            // A value past a float's range would be written back as a text no reader takes.
            stored = pravix::Double::TryParse(value, pravix::CultureInfo::InvariantCulture(), fraction) &&
                     std::isfinite(static_cast<float>(fraction));
            if (stored)
                target->*field->fraction = static_cast<float>(fraction);
        }
        if (!stored)
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(pravix::Literal<"Skipped the saved stat ">(), (*pieces)[i]));
    }
}
} // namespace Game
