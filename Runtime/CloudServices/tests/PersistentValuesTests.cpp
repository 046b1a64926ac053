#include <gtest/gtest.h>

#include <string>

#include "Runtime/CloudServices/AnalyticsValuesUserId.h"
#include "Runtime/CloudServices/CommonHeader.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

PersistentValues FilledValues()
{
    PersistentValues values;
    values.m_ConfigEtag = "\"e1\"";
    values.m_EngineVersion = "5.3.1";
    values.m_AppVersion = "1.2";
    values.m_AppInfoHash = 4000000000u;
    values.m_AppInstalled = true;
    values.m_CustomEventTime = 1700000000123ull;
    values.m_CustomEventCount = 7;
    return values;
}

TEST(PersistentValues, WritesItsMembersInOrderAndReadsThemBack)
{
    PersistentValues values = FilledValues();
    const EngineString text = values.ToJsonText();
    EXPECT_EQ(text, R"({"config_etag":"\"e1\"","app_info_hash":4000000000,"app_installed":true,)"
                    R"("engine_ver":"5.3.1","app_ver":"1.2","custom_event_time":1700000000123,)"
                    R"("custom_event_count":7})");

    PersistentValues read;
    EXPECT_TRUE(read.FromJsonText(text.c_str()));
    EXPECT_EQ(read.ToJsonText(), text);
}

TEST(PersistentValues, AbsentMembersAndEmptyTextKeepTheFields)
{
    PersistentValues values = FilledValues();
    EXPECT_FALSE(values.FromJsonText(""));
    EXPECT_TRUE(values.FromJsonText(R"({"app_installed":false,"unknown":1})"));
    EXPECT_FALSE(values.m_AppInstalled);
    EXPECT_EQ(values.m_ConfigEtag, "\"e1\"");
    EXPECT_EQ(values.m_CustomEventCount, 7u);
}

TEST(PersistentValues, ResetKeepsTheVersions)
{
    PersistentValues values = FilledValues();
    BasePersistentValues& base = values;
    base.Reset();
    EXPECT_EQ(values.ToJsonText(), R"({"config_etag":"","app_info_hash":0,"app_installed":false,)"
                                   R"("engine_ver":"5.3.1","app_ver":"1.2","custom_event_time":0,)"
                                   R"("custom_event_count":0})");
}

TEST(CommonHeader, WritesOnlyTheMembersItHas)
{
    CommonHeader header;
    header.appId = "proj";
    header.userId = "u1";
    header.sessionId = 18446744073709551615ull;
    header.sdkVersion = "t5.3.1";
    header.platform = "iPhonePlayer";
    header.platformId = 8;
    EXPECT_EQ(header.ToJsonText(), R"({"appid":"proj","userid":"u1","sessionid":18446744073709551615,)"
                                   R"("sdk_ver":"t5.3.1","platform":"iPhonePlayer","platformid":8})");

    header.debugDevice = true;
    header.localProjectId = "0123";
    header.deviceId = "D-1";
    EXPECT_EQ(header.ToJsonText(), R"({"appid":"proj","userid":"u1","sessionid":18446744073709551615,)"
                                   R"("sdk_ver":"t5.3.1","debug_device":true,"platform":"iPhonePlayer",)"
                                   R"("platformid":8,"localprojectid":"0123","deviceid":"D-1"})");
}

struct UserIdCase
{
    const char* folder;
    const char* content;
    const char* expected;
};

class AnalyticsValuesUserId : public filesystemtest::FileSystemRootTest,
                              public ::testing::WithParamInterface<UserIdCase>
{
};

TEST_P(AnalyticsValuesUserId, ReadsTheIdAfterTheMarker)
{
    const UserIdCase& c = GetParam();
    const std::string folder = m_Platform.m_Documents + "/" + c.folder;
    filesystemtest::MakeFolder(folder);
    filesystemtest::WriteFileBytes(folder + "/values", c.content);
    EXPECT_EQ(ReadAnalyticsValuesUserId(m_Platform.m_Documents.c_str(), "proj"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, AnalyticsValuesUserId,
                         ::testing::Values(UserIdCase{"Tessaly/proj/Analytics", R"({"a":1,"userid":"abc","x":"y"})",
                                                      "abc"},
                                           UserIdCase{"Tessaly/proj/Cloud/Analytics", R"("userid":"abc")", "abc"},
                                           UserIdCase{"Tessaly/proj/Analytics", R"({"userid":")", ""},
                                           UserIdCase{"Tessaly/proj/Analytics", R"({"userid":"abc)", ""},
                                           UserIdCase{"Tessaly/proj/Analytics", R"({"userid": "abc"})", ""},
                                           UserIdCase{"Tessaly/proj/Analytics", "", ""},
                                           UserIdCase{"Tessaly/other/Analytics", R"("userid":"abc")", ""}));
} // namespace
