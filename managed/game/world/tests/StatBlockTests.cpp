#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
namespace
{
// Every numeric field in declaration order, with whether it holds a fraction: the names are saved data.
struct FieldName
{
    const char* name;
    bool fraction;
};
constexpr FieldName kFields[] = {
    {"pointsA", false},
    {"pointsB", false},
    {"pointsC", false},
    {"rateA", true},
    {"rateB", true},
    {"rateC", true},
    {"rateD", true},
    {"pointsD", false},
    {"pointsE", false},
    {"pointsF", false},
    {"percentA", true},
    {"percentB", true},
    {"percentC", true},
    {"rateBoostA", true},
    {"rateBoostB", true},
    {"rateBoostC", true},
    {"rateBoostD", true},
    {"percentD", true},
    {"actionPower", true},
    {"extra01", true},
    {"extra02", true},
    {"extra03", true},
    {"extra04", true},
    {"extra05", true},
    {"extra06", true},
    {"extra07", true},
    {"extra08", true},
    {"extra09", true},
    {"extra10", true},
    {"extra11", true},
    {"extra12", true},
    {"extra13", true},
    {"extra14", true},
    {"extra15", true},
    {"extra16", true},
    {"pointsG", false},
    {"extra17", true},
    {"extra18", true},
    {"extra19", true},
    {"pointsH", false},
    {"extra20", true},
    {"pointsI", false},
    {"rollLuck", false},
    {"pointsJ", false},
    {"extra21", true},
    {"pointsK", false},
    {"pointsL", false},
    {"pointsM", false},
    {"pointsN", false},
    {"pointsO", false},
    {"pointsP", false},
    {"durationBonus", true},
    {"rewardBonus", true},
    {"pointsQ", false},
    {"actionValueBonus", true},
    {"counterFlat", false},
    {"counterPercent", false},
    {"rewardFlat", false},
    {"rewardPercent", false},
};

// The saved form of a block whose field k holds -k times scale, or k times scale for a fraction (whole, so
// sums are exact), or k + 1 hundredths and a bit for a fraction when fractional.
std::string EveryFieldText(int32_t scale, bool fractional = false)
{
    std::string text;
    int32_t k = 0;
    for (const FieldName& field : kFields)
    {
        ++k;
        std::string value = !field.fraction ? std::to_string(-k * scale)
                            : fractional    ? "0." + std::to_string(k + 1) + "7"
                                            : std::to_string(k * scale);
        text += std::string(field.name) + "@" + value + ",";
    }
    return text;
}

StatBlock* Parsed(const std::string& text)
{
    auto* block = pravix::NewObject<StatBlock>();
    StatBlock::ParseInto(block, pravix::Str(text.c_str()));
    return block;
}

class StatBlocks : public ::testing::Test
{
protected:
    ~StatBlocks() override { pravix::CultureInfo::SetCurrentCulture(nullptr); }

    GameTestWorld world;
};

TEST_F(StatBlocks, EmptinessCountsFlagsAndReferencesButOnlyNumbersAreSaved)
{
    auto* block = pravix::NewObject<StatBlock>();
    EXPECT_TRUE(block->IsEmpty());
    EXPECT_EQ("", block->ToText()->ToUTF8());

    block->flagA = true;
    EXPECT_FALSE(block->IsEmpty());
    EXPECT_EQ("", block->ToText()->ToUTF8());

    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("prefab"));
    auto* referring = pravix::NewObject<StatBlock>();
    referring->attachedPrefab = holder->GetTransform();
    EXPECT_FALSE(referring->IsEmpty());
    TessalyEngine::Object::DestroyImmediate(holder);
    EXPECT_TRUE(referring->IsEmpty()) << "a destroyed reference counts as none";
}

TEST_F(StatBlocks, SumsAndDifferencesCombineEveryFieldAndLeaveTheOperands)
{
    StatBlock* a = Parsed(EveryFieldText(1));
    StatBlock* b = Parsed(EveryFieldText(2));
    auto* first = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("first"));
    auto* second = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("second"));
    b->attachedPrefab = first->GetTransform();
    a->flagB = true;
    b->flagA = true;

    StatBlock* sum = StatBlock::Add(a, b);
    EXPECT_EQ(EveryFieldText(3), sum->ToText()->ToUTF8());
    StatBlock* difference = StatBlock::Subtract(sum, b);
    EXPECT_EQ(EveryFieldText(1), difference->ToText()->ToUTF8());
    EXPECT_TRUE(sum->flagA && sum->flagB && difference->flagA && difference->flagB);
    EXPECT_EQ(static_cast<TessalyEngine::Component*>(first->GetTransform()), sum->attachedPrefab.Get());
    EXPECT_EQ(EveryFieldText(1), a->ToText()->ToUTF8()) << "operands are unchanged";

    a->attachedPrefab = second->GetTransform();
    EXPECT_EQ(static_cast<TessalyEngine::Component*>(second->GetTransform()),
              StatBlock::Add(a, b)->attachedPrefab.Get())
        << "the first operand's holds";
    StatBlock* largest = Parsed("pointsA@2147483647,");
    EXPECT_EQ(INT32_MIN, StatBlock::Add(largest, Parsed("pointsA@1,"))->pointsA) << "whole numbers wrap around";
    EXPECT_EQ(INT32_MAX, StatBlock::Subtract(Parsed("pointsA@-2147483648,"), Parsed("pointsA@1,"))->pointsA);
    EXPECT_THROW(StatBlock::Add(a, nullptr), pravix::NullReferenceException*);
    EXPECT_THROW(StatBlock::Subtract(nullptr, b), pravix::NullReferenceException*);
}

TEST_F(StatBlocks, TheSavedFormNamesEachNonZeroNumberAndReadsBack)
{
    StatBlock* two = Parsed("pointsA@5,rateA@0.1,");
    EXPECT_EQ(5, two->pointsA);
    EXPECT_EQ(0.1f, two->rateA);
    EXPECT_EQ("pointsA@5,rateA@0.1,", two->ToText()->ToUTF8());
    EXPECT_EQ(Parsed("")->ToText()->ToUTF8(), "");

    StatBlock* replaced = Parsed("pointsB@4,");
    StatBlock::ParseInto(replaced, pravix::Str("pointsB@9,pointsC@1"));
    EXPECT_EQ("pointsB@9,pointsC@1,", replaced->ToText()->ToUTF8()) << "a value replaces, the last piece counts";

    for (const char* locale : {"de_DE.UTF-8", "C"})
    {
        pravix::CultureInfo::SetCurrentCulture(pravix::CultureInfo::FromLocaleName(locale));
        const std::string text = EveryFieldText(1, true);
        EXPECT_EQ(text, Parsed(text)->ToText()->ToUTF8()) << locale;
        EXPECT_EQ(0.57f, Parsed(text)->rateA) << locale;
    }
}

TEST_F(StatBlocks, ABadSavedPieceIsLoggedByItsKeyAndTheOthersStillLoad)
{
    for (const char* piece : {"pointsA@x", "nosuch@3", "pointsB@2.5", "rateC@1e40", "rateD@NaN"})
        ExpectLoggedLine(std::string("Skipped the saved stat ") + piece);
    LogCapture log;
    StatBlock* block =
        Parsed("pointsA@x,rateA@0.5,nosuch@3,pointsB@2.5,rateB@0,5,pointsC@7,lonely,rateC@1e40,rateD@NaN,");
    EXPECT_EQ("pointsC@7,rateA@0.5,", block->ToText()->ToUTF8());
    EXPECT_TRUE(log.Contains("pointsA@x"));
    EXPECT_TRUE(log.Contains("nosuch@3"));
    EXPECT_TRUE(log.Contains("pointsB@2.5"));
    EXPECT_TRUE(log.Contains("rateC@1e40")) << "past a float's range";
    EXPECT_TRUE(log.Contains("rateD@NaN"));
    EXPECT_FALSE(log.Contains("rateB")) << "a decimal comma reads as 0 and a stray piece";
    EXPECT_FALSE(log.Contains("lonely"));
}

TEST_F(StatBlocks, OneFieldsEntryIsEmptyForZeroAndFlagsAndLoggedForAnUnknownName)
{
    StatBlock* block = Parsed("pointsQ@-2,");
    block->flagA = true;
    LogCapture log;
    EXPECT_EQ("pointsQ@-2,", block->FieldToText(pravix::Str("pointsQ"))->ToUTF8());
    EXPECT_EQ("", block->FieldToText(pravix::Str("pointsA"))->ToUTF8());
    EXPECT_EQ("", block->FieldToText(pravix::Str("flagA"))->ToUTF8());
    EXPECT_EQ(0, log.Count("stat"));
    ExpectLoggedLine("No stat field named speed");
    EXPECT_EQ("", block->FieldToText(pravix::Str("speed"))->ToUTF8());
    EXPECT_TRUE(log.Contains("speed"));
}

TEST_F(StatBlocks, SignedNumbersCarryThePlusTextOnlyAboveZero)
{
    struct Case
    {
        int32_t value;
        const char* text;
    };
    for (const Case& c : {Case{-3, "[-3 A]"}, Case{3, "[+3 A]"}, Case{0, ""}})
        EXPECT_EQ(c.text, StatBlock::FormatSigned(pravix::Str("["), c.value, pravix::Str(" A]"))->ToUTF8()) << c.value;
}
} // namespace
} // namespace Game
