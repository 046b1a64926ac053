#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

constexpr const char* kKey = "tessaly.cloud_userid";

class CloudUserIdTest : public filesystemtest::FileSystemRootTest
{
protected:
    std::string Stored() const
    {
        const std::optional<ios::DefaultsValue> value = m_Defaults.ValueForKey(kKey);
        return value ? value->text : std::string("<none>");
    }
    void KeepValuesFileId(const char* id)
    {
        const std::string folder = m_Platform.m_Documents + "/Tessaly/proj/Analytics";
        filesystemtest::MakeFolder(folder);
        filesystemtest::WriteFileBytes(folder + "/values", std::string("{\"userid\":\"") + id + "\"}");
    }

    ios::UserDefaults m_Defaults{std::string()};
    objecttransfertests::Owned<TessalyConnectSettings> m_Settings =
        objecttransfertests::NewReset<TessalyConnectSettings>();
};

TEST(GuidTextTest, FourLittleEndianWordsMostSignificantDigitFirst)
{
    const uint8_t bytes[16] = {0x33, 0x22, 0x11, 0x00, 0x77, 0x66, 0x55, 0x44,
                               0xBB, 0xAA, 0x99, 0x88, 0xFF, 0xEE, 0xDD, 0xCC};
    EXPECT_EQ(GuidToString(bytes), "00112233445566778899aabbccddeeff");
}

TEST_F(CloudUserIdTest, TheCacheThenTheStoredIdAnswer)
{
    m_Defaults.SetString(kKey, "stored");
    EXPECT_EQ(GetCloudUserId(m_Settings.get(), m_Defaults, "proj"), "stored");
    m_Defaults.SetString(kKey, "changed");
    EXPECT_EQ(GetCloudUserId(m_Settings.get(), m_Defaults, "proj"), "stored");
    EXPECT_EQ(m_Settings->m_CloudUserIdCache, "stored");
}

TEST_F(CloudUserIdTest, AnIdOfZerosGivesWayToTheValuesFileThenToANewOne)
{
    m_Defaults.SetString(kKey, "00000000000000000000000000000000");
    KeepValuesFileId("fromvalues");
    EXPECT_EQ(GetCloudUserId(nullptr, m_Defaults, "proj"), "fromvalues");
    EXPECT_EQ(Stored(), "fromvalues");

    m_Defaults.SetString(kKey, "00000000000000000000000000000000");
    const std::string made = GetCloudUserId(nullptr, m_Defaults, "other").c_str();
    ASSERT_EQ(made.size(), 32u);
    for (const char c : made)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)))
            << made;
    EXPECT_NE(made, "00000000000000000000000000000000");
    EXPECT_EQ(Stored(), made);
    m_Defaults.Remove(kKey);
    EXPECT_NE(GetCloudUserId(nullptr, m_Defaults, "other").c_str(), made);
}
} // namespace
