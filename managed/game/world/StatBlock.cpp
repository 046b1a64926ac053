#include "managed/game/world/StatBlock.h"

#include <string>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"

// The numeric fields in declaration order, in the two runs the flags and references separate.
#define STAT_FIELDS_FIRST(I, F)                                                                                        \
    I(pointsA)                                                                                                         \
    I(pointsB) I(pointsC) F(rateA) F(rateB) F(rateC) F(rateD) I(pointsD) I(pointsE) I(pointsF) F(percentA) F(percentB) \
        F(percentC) F(rateBoostA) F(rateBoostB) F(rateBoostC) F(rateBoostD) F(percentD) F(actionPower) F(extra01)      \
            F(extra02) F(extra03) F(extra04) F(extra05) F(extra06) F(extra07) F(extra08) F(extra09) F(extra10)         \
                F(extra11) F(extra12) F(extra13) F(extra14) F(extra15) F(extra16) I(pointsG)
#define STAT_FIELDS_SECOND(I, F)                                                                                       \
    F(extra17)                                                                                                         \
    F(extra18) F(extra19) I(pointsH) F(extra20) I(pointsI) I(rollLuck) I(pointsJ) F(extra21) I(pointsK) I(pointsL)     \
        I(pointsM) I(pointsN) I(pointsO) I(pointsP) F(durationBonus) F(rewardBonus) I(pointsQ)
#define STAT_FIELDS_LAST(I, F) F(actionValueBonus)

#define STAT_REGISTER(field) c.Field(#field, &Game::StatBlock::field);

GAME_CLASS(StatBlock, pravix::Object)
{
    STAT_FIELDS_FIRST(STAT_REGISTER, STAT_REGISTER)
    c.Field("flagA", &Game::StatBlock::flagA);
    c.Field("flagB", &Game::StatBlock::flagB);
    STAT_FIELDS_SECOND(STAT_REGISTER, STAT_REGISTER)
    c.Field("grantedAction", &Game::StatBlock::grantedAction);
    c.Field("attachedPrefab", &Game::StatBlock::attachedPrefab);
    STAT_FIELDS_LAST(STAT_REGISTER, STAT_REGISTER)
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

#define STAT_WHOLE(field) NamedField{#field, &StatBlock::field, nullptr},
#define STAT_FRACTION(field) NamedField{#field, nullptr, &StatBlock::field},

constexpr NamedField kNumericFields[] = {STAT_FIELDS_FIRST(STAT_WHOLE, STAT_FRACTION) STAT_FIELDS_SECOND(
    STAT_WHOLE, STAT_FRACTION) STAT_FIELDS_LAST(STAT_WHOLE, STAT_FRACTION)};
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
    return Combine(a, b, [](auto x, auto y) { return x + y; });
}

StatBlock* StatBlock::Subtract(StatBlock* a, StatBlock* b)
{
    return Combine(a, b, [](auto x, auto y) { return x - y; });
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
            stored = pravix::Double::TryParse(value, pravix::CultureInfo::InvariantCulture(), fraction);
            if (stored)
                target->*field->fraction = static_cast<float>(fraction);
        }
        if (!stored)
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(pravix::Literal<"Skipped the saved stat ">(), (*pieces)[i]));
    }
}
} // namespace Game
