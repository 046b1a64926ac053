#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/actions/HelmKeyChord.h"
#include "managed/game/input/actions/HelmKeyEntry.h"
#include "managed/game/input/actions/HelmKeyId.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
class HelmKeyTest : public HelmInputTest
{
protected:
    void Hold(std::initializer_list<int32_t> codes)
    {
        for (int32_t code : codes)
            world.HoldKey(code, true);
    }
};

// The key table's engine codes as the design lists them, row by row.
std::vector<std::vector<int32_t>> DesignedCodes()
{
    std::vector<std::vector<int32_t>> codes = {{0},   {304, 303}, {308, 307}, {310, 309}, {306, 305}, {304}, {308},
                                               {310}, {306},      {303},      {307},      {309},      {305}, {27}};
    for (int32_t id = 14; id <= 25; id++)
        codes.push_back({id + 268});
    for (int32_t id = 26; id <= 35; id++)
        codes.push_back({id + 22});
    for (int32_t id = 36; id <= 61; id++)
        codes.push_back({id + 61});
    for (int32_t code :
         {96, 45, 61, 8, 9, 91, 93, 92, 59, 39, 13, 44, 46, 47, 32, 277, 127, 278, 279, 280, 281, 276, 275, 273, 274})
        codes.push_back({code});
    for (int32_t id = 87; id <= 96; id++)
        codes.push_back({id + 169});
    for (int32_t code : {300, 267, 268, 269, 270, 271, 266, 12, 272})
        codes.push_back({code});
    for (int32_t id = 106; id <= 108; id++)
        codes.push_back({id + 188});
    return codes;
}

TEST_F(HelmKeyTest, EveryRowHoldsTheDesignedEngineCodesAndLabels)
{
    const std::vector<std::vector<int32_t>> designed = DesignedCodes();
    ASSERT_EQ(designed.size(), static_cast<size_t>(kHelmKeyCount));
    const std::set<int32_t> alternativeRows = {2, 6, 10, 65, 78};
    for (int32_t id = 0; id < kHelmKeyCount; id++)
    {
        SCOPED_TRACE("row " + std::to_string(id));
        const HelmKeyEntry& row = HelmKeyEntry::Row(id);
        EXPECT_EQ(static_cast<int32_t>(row.Id), id);
        EXPECT_EQ(std::vector<int32_t>(row.KeyCodes, row.KeyCodes + row.KeyCodeCount), designed[id]);
        EXPECT_GT(std::strlen(row.Label), 0u);
        EXPECT_EQ(std::strcmp(row.Label, row.AlternativeLabel) != 0, alternativeRows.count(id) == 1);
    }
    EXPECT_STREQ(HelmKeyEntry::Row(65).AlternativeLabel, HelmKeyEntry::Row(78).Label);
    EXPECT_STREQ(HelmKeyEntry::Row(65).LabelOn(1), HelmKeyEntry::Row(78).Label) << "platform 1 shows Delete's";
    EXPECT_STREQ(HelmKeyEntry::Row(65).LabelOn(8), HelmKeyEntry::Row(65).Label);
    EXPECT_EQ(HelmKeyEntry::Row(65).DisplayLabel()->ToUTF8(), HelmKeyEntry::Row(65).Label) << "this player is 8";
    EXPECT_THROW(HelmKeyEntry::Row(109), pravix::IndexOutOfRangeException*);
}

TEST_F(HelmKeyTest, AChordPacksUpToEightKeysAndIsHeldWhileAllAre)
{
    const HelmKeyChord shiftA = HelmKeyChord::FromKeys({HelmKeyId::Shift, HelmKeyId::A});
    EXPECT_EQ(shiftA.Count, 2);
    EXPECT_EQ(shiftA.Packed, 0x2401u);
    EXPECT_FALSE(shiftA.IsHeld());
    Hold({97});
    EXPECT_FALSE(shiftA.IsHeld());
    Hold({303});
    EXPECT_TRUE(shiftA.IsHeld()) << "either shift";
    EXPECT_FALSE(HelmKeyChord().IsHeld());
    EXPECT_EQ(shiftA.Label()->ToUTF8(), "Shift + A");
    EXPECT_EQ(HelmKeyChord().Label()->Length(), 0);

    const HelmKeyChord nine =
        HelmKeyChord::FromKeys({HelmKeyId::A, HelmKeyId::B, HelmKeyId::C, HelmKeyId::D, HelmKeyId::E, HelmKeyId::F,
                                HelmKeyId::G, HelmKeyId::H, HelmKeyId::I});
    EXPECT_EQ(nine.Count, 8);
    EXPECT_EQ(nine.KeyAt(7), HelmKeyId::H);
    EXPECT_THROW(nine.KeyAt(8), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(shiftA.KeyAt(-1), pravix::IndexOutOfRangeException*);

    HelmKeyChord counted = shiftA;
    counted.Count = 5;
    EXPECT_EQ(counted, shiftA) << "the count is not compared";
    EXPECT_EQ(counted.GetHashCode(), shiftA.GetHashCode());
    counted.Clear();
    EXPECT_EQ(counted.Count, 0);
    EXPECT_EQ(counted.Packed, 0u);
}

TEST_F(HelmKeyTest, CaptureTakesOneKeyOrTheGenericModifiersWithOneKey)
{
    Hold({304});
    EXPECT_EQ(HelmKeyChord::CaptureHeld(true).Count, 0) << "a modifier alone";
    EXPECT_EQ(HelmKeyChord::CaptureHeld(false), HelmKeyChord::FromKeys({HelmKeyId::LeftShift}));
    EXPECT_FALSE(HelmInputManager::AnyKeyPressed());
    Hold({97});
    EXPECT_EQ(HelmKeyChord::CaptureHeld(false), HelmKeyChord::FromKeys({HelmKeyId::LeftShift}))
        << "a side-specific modifier takes precedence";
    const HelmKeyChord both = HelmKeyChord::CaptureHeld(true);
    EXPECT_EQ(both, HelmKeyChord::FromKeys({HelmKeyId::Shift, HelmKeyId::A}));
    EXPECT_EQ(both.Count, 2);
    EXPECT_TRUE(HelmInputManager::AnyKeyPressed());

    Hold({306, 98});
    EXPECT_EQ(HelmKeyChord::CaptureHeld(true),
              HelmKeyChord::FromKeys({HelmKeyId::Shift, HelmKeyId::Control, HelmKeyId::A}))
        << "the first other key in table order";
}
} // namespace
} // namespace Game
