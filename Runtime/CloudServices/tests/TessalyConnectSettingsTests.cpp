#include <gtest/gtest.h>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

namespace
{
using objecttransfertests::Owned;

Owned<TessalyConnectSettings> FilledSettings()
{
    Owned<TessalyConnectSettings> settings = objecttransfertests::NewReset<TessalyConnectSettings>();
    settings->m_Enabled = true;
    settings->m_TestMode = true;
    settings->m_TestEventUrl = "http://127.0.0.1:9/events";
    settings->m_TestConfigUrl = "http://127.0.0.1:9";
    settings->GetCrashReportingSettings().m_Enabled = true;
    settings->GetCrashReportingSettings().m_EventUrl = "https://crash.example/report";
    settings->GetPurchasingSettings().m_TestMode = true;
    TessalyAnalyticsSettings& analytics = settings->GetAnalyticsSettings();
    analytics.m_Enabled = true;
    analytics.m_InitializeOnStartup = false;
    analytics.m_TestEventUrl = "a-events";
    analytics.m_TestConfigUrl = "a-config";
    TessalyAdsSettings& ads = settings->GetAdsSettings();
    ads.m_Enabled = true;
    ads.m_EnabledPlatforms = 0x12345678u;
    ads.m_InitializeOnStartup = false;
    ads.m_IosGameId = "ios-7";
    ads.m_AndroidGameId = "droid";
    return settings;
}

TEST(TessalyConnectSettings, IsTheRegisteredManagerWithItsServicesInOrder)
{
    const ClassTypeRecord* type = FindTypeByName("TessalyConnectSettings", false);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->classID, TessalyConnectSettings::kClassID);
    Owned<TessalyConnectSettings> settings = objecttransfertests::NewReset<TessalyConnectSettings>();
    const std::vector<BaseConnectSettings*>& services = settings->GetServiceSettings();
    ASSERT_EQ(services.size(), 4u);
    EXPECT_EQ(services[0], &settings->GetCrashReportingSettings());
    EXPECT_EQ(services[1], &settings->GetPurchasingSettings());
    EXPECT_EQ(services[2], &settings->GetAnalyticsSettings());
    EXPECT_EQ(services[3], &settings->GetAdsSettings());
    for (BaseConnectSettings* service : services)
        EXPECT_EQ(service->GetOwner(), settings.get());
}

TEST(TessalyConnectSettings, SurvivesEveryBackendIncludingTheOtherByteOrder)
{
    Owned<TessalyConnectSettings> settings = FilledSettings();
    objecttransfertests::ExpectRoundTripInEveryBackend<TessalyConnectSettings>(
        *settings,
        [](TessalyConnectSettings& read)
        {
            EXPECT_TRUE(read.m_Enabled);
            EXPECT_TRUE(read.m_TestMode);
            EXPECT_EQ(read.m_TestEventUrl, "http://127.0.0.1:9/events");
            EXPECT_EQ(read.m_TestConfigUrl, "http://127.0.0.1:9");
            EXPECT_TRUE(read.GetCrashReportingSettings().m_Enabled);
            EXPECT_EQ(read.GetCrashReportingSettings().m_EventUrl, "https://crash.example/report");
            EXPECT_TRUE(read.GetPurchasingSettings().m_TestMode);
            EXPECT_FALSE(read.GetAnalyticsSettings().m_InitializeOnStartup);
            EXPECT_EQ(read.GetAnalyticsSettings().m_TestConfigUrl, "a-config");
            EXPECT_EQ(read.GetAdsSettings().m_EnabledPlatforms, 0x12345678u);
            EXPECT_EQ(read.GetAdsSettings().m_IosGameId, "ios-7");
            EXPECT_EQ(read.GetAdsSettings().m_AndroidGameId, "droid");
        });
}

// An older settings file: no ads block at all.
struct StoredWithoutAds
{
    bool enabled = true;
    bool testMode = false;
    EngineString testEventUrl{"e"};
    EngineString testConfigUrl{"c"};
    CrashReportingSettings crash;
    TessalyPurchasingSettings purchasing;
    TessalyAnalyticsSettings analytics;

    static const char* GetTypeString() { return "TessalyConnectSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Transfer(testMode, "m_TestMode");
        transfer.Align();
        transfer.Transfer(testEventUrl, "m_TestEventUrl");
        transfer.Transfer(testConfigUrl, "m_TestConfigUrl");
        transfer.Align();
        transfer.Transfer(crash, "CrashReportingSettings");
        transfer.Transfer(purchasing, "TessalyPurchasingSettings");
        transfer.Transfer(analytics, "TessalyAnalyticsSettings");
    }
};

TEST(TessalyConnectSettings, AFileWithoutAdsKeepsTheirDefaults)
{
    StoredWithoutAds stored;
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(stored, tree);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.Transfer(stored, "Base");
    ASSERT_TRUE(transfer.CompleteWriting());
    const objecttransfertests::Bytes written(bytes.begin(), bytes.end());

    Owned<TessalyConnectSettings> settings = objecttransfertests::NewReset<TessalyConnectSettings>();
    EXPECT_EQ(objecttransfertests::SafeRead(*settings, tree, written), written.size());
    EXPECT_TRUE(settings->m_Enabled);
    EXPECT_EQ(settings->m_TestConfigUrl, "c");
    EXPECT_EQ(settings->GetAdsSettings().m_EnabledPlatforms, 0xFFFFFFFFu);
    EXPECT_TRUE(settings->GetAdsSettings().m_IosGameId.empty());
    EXPECT_TRUE(settings->GetAdsSettings().m_AndroidGameId.empty());
}

TEST(TessalyConnectSettings, ResetKeepsAddressesAndClearsSwitches)
{
    Owned<TessalyConnectSettings> settings = FilledSettings();
    settings->ResetToDefaults();
    EXPECT_FALSE(settings->m_Enabled);
    EXPECT_FALSE(settings->m_TestMode);
    EXPECT_EQ(settings->m_TestEventUrl, "http://127.0.0.1:9/events");
    EXPECT_EQ(settings->m_TestConfigUrl, "http://127.0.0.1:9");
    EXPECT_FALSE(settings->GetCrashReportingSettings().m_Enabled);
    EXPECT_EQ(settings->GetCrashReportingSettings().m_EventUrl, "https://crash.example/report");
    EXPECT_FALSE(settings->GetPurchasingSettings().m_TestMode);
    const TessalyAnalyticsSettings& analytics = settings->GetAnalyticsSettings();
    EXPECT_FALSE(analytics.m_Enabled);
    EXPECT_TRUE(analytics.m_InitializeOnStartup);
    EXPECT_EQ(analytics.m_TestEventUrl, "a-events");
    EXPECT_EQ(analytics.m_TestConfigUrl, "a-config");
    const TessalyAdsSettings& ads = settings->GetAdsSettings();
    EXPECT_FALSE(ads.m_Enabled);
    EXPECT_EQ(ads.m_EnabledPlatforms, 0xFFFFFFFFu);
    EXPECT_TRUE(ads.m_InitializeOnStartup);
    EXPECT_TRUE(ads.m_IosGameId.empty());
}
} // namespace
