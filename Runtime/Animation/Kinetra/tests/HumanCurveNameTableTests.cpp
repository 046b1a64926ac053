#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"
#include "Runtime/Files/CRC32.h"

namespace
{
uint32_t Hash(std::string_view name)
{
    return ~UpdateCRC32(0xFFFFFFFFu, name.data(), name.size());
}

struct CurveCase
{
    std::string_view name;
    int32_t index;
};

const CurveCase kCurveCases[] = {
    {"MotionT.x", 0},
    {"MotionQ.w", 6},
    {"RootT.x", 7},
    {"LeftFootT.x", 14},
    {"RightHandQ.w", 41},
    {"Spine Front-Back", 42},
    {"Right Hand In-Out", 93},
    {"LeftHand.Thumb.1 Stretched", 94},
    {"RightHand.Little.3 Stretched", 133},
    {"SpineTDOF.x", 134},
    {"RightShoulderTDOF.z", 154},
    {"RightShoulderTDOF.w", -1},
    {"", -1},
};

TEST(HumanCurveNameTable, NamesKeepTheirIndicesAndHashesFindThem)
{
    for (const CurveCase& test : kCurveCases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(kinetra::GetHumanCurveIndex(Hash(test.name)), test.index);
        if (test.index >= 0)
        {
            EXPECT_EQ(kinetra::GetHumanCurveName(size_t(test.index)), test.name);
        }
    }
}
} // namespace
