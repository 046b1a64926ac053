#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/Files/RandomUUID.h"
#include "Runtime/Files/SystemCopyBuffer.h"
#include "Runtime/Testing/LogCapture.h"

namespace smallservicestests
{
class CountingUUIDs : public UUIDService
{
public:
    void GenerateRandomUUID(uint8_t (&uuid)[16]) const override
    {
        for (int i = 0; i < 16; i++)
            uuid[i] = static_cast<uint8_t>(m_Next + i);
        m_Next += 16;
    }

    mutable int m_Next = 1;
};
} // namespace smallservicestests

TEST(RandomUUID, ComesFromTheRegisteredGenerator)
{
    smallservicestests::CountingUUIDs generator;
    SetUUIDService(&generator);
    uint8_t first[16];
    uint8_t second[16];
    CreateRandomUUID(first);
    CreateRandomUUID(second);
    SetUUIDService(nullptr);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[15], 16);
    EXPECT_EQ(second[0], 17);
}

TEST(RandomUUID, WithoutAGeneratorIsNilAndReported)
{
    SetUUIDService(nullptr);
    LogCapture log;
    uint8_t uuid[16];
    std::memset(uuid, 0xAB, sizeof(uuid));
    CreateRandomUUID(uuid);
    const uint8_t nil[16] = {};
    EXPECT_EQ(std::memcmp(uuid, nil, 16), 0);
    EXPECT_TRUE(log.Contains("no UUID generator is registered"));
}

TEST(SystemCopyBuffer, StartsEmptyAndHandsOutCopies)
{
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer("copied text longer than the inline capacity of a string");
    EngineString copy = GetSystemCopyBuffer();
    copy = "changed";
    EXPECT_EQ(GetSystemCopyBuffer(), "copied text longer than the inline capacity of a string");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}
