#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace settingstests;

TEST(PlayerSettingsTest, ConstructedSettingsHoldTheDefaults)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    ASSERT_EQ(settings->m_StackTraceTypes.size(), 6u);
    for (int32_t kind : settings->m_StackTraceTypes)
        EXPECT_EQ(kind, 1);
    const AspectRatios& ratios = settings->m_SupportedAspectRatios;
    EXPECT_TRUE(ratios.others && ratios.ratio4x3 && ratios.ratio5x4 && ratios.ratio16x10 && ratios.ratio16x9);
    EXPECT_STREQ(settings->bundleIdentifier.c_str(), "com.Company.ProductName");
    EXPECT_STREQ(settings->bundleVersion.c_str(), "1.0");
    const ColorRGBAf& background = settings->GetSplashScreenSettings().m_SplashScreenBackgroundColor;
    EXPECT_FLOAT_EQ(background.r, 34.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.g, 44.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.b, 54.0f / 255.0f);
    EXPECT_FLOAT_EQ(background.a, 1.0f);
    EXPECT_EQ(settings->defaultScreenOrientation, 4);
    EXPECT_EQ(settings->macFullscreenMode, 2);
}

TEST(PlayerSettingsTest, ResetKeepsIdentityLogosAndPreloadedAssets)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->companyName = "Studio";
    settings->m_SplashScreen.m_SplashScreenLogos.resize(2);
    settings->m_SplashScreen.m_ShowTessalySplashScreen = false;
    settings->bundleVersion = "2.0";
    settings->ResetToDefaults();
    EXPECT_STREQ(settings->companyName.c_str(), "Studio");
    EXPECT_EQ(settings->m_SplashScreen.m_SplashScreenLogos.size(), 2u);
    EXPECT_TRUE(settings->m_SplashScreen.m_ShowTessalySplashScreen);
    EXPECT_STREQ(settings->bundleVersion.c_str(), "1.0");
}

TEST(PlayerSettingsTest, ConsistencyCheckClampsColourSpaceAndResizesStackTraceKinds)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    const struct
    {
        int32_t stored;
        int32_t expected;
    } colourSpaces[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 1}};
    for (const auto& entry : colourSpaces)
    {
        settings->m_ActiveColorSpace = entry.stored;
        settings->CheckConsistency();
        EXPECT_EQ(settings->GetActiveColorSpace(), entry.expected) << entry.stored;
    }

    settings->m_StackTraceTypes.clear();
    for (int32_t kind : {0, 2, 0, 2, 0, 2, 0, 2})
        settings->m_StackTraceTypes.push_back(kind);
    settings->CheckConsistency();
    ASSERT_EQ(settings->m_StackTraceTypes.size(), 6u);
    EXPECT_EQ(settings->m_StackTraceTypes[5], 2);

    settings->m_StackTraceTypes.resize(2);
    settings->CheckConsistency();
    ASSERT_EQ(settings->m_StackTraceTypes.size(), 6u);
    EXPECT_EQ(settings->m_StackTraceTypes[1], 2);
    EXPECT_EQ(settings->m_StackTraceTypes[2], 1);
    EXPECT_EQ(settings->m_StackTraceTypes[5], 1);
}

TEST(PlayerSettingsTest, AwakeAppliesTheStackTraceKindOfEveryLogType)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    for (size_t logType = 0; logType < 6; logType++)
        settings->m_StackTraceTypes[logType] = logType % 2 == 0 ? kStackTraceFull : kStackTraceNone;
    settings->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(GetStackTraceKind(0), kStackTraceFull);
    EXPECT_EQ(GetStackTraceKind(5), kStackTraceNone);
    SetAllStackTraceKinds(kStackTraceScriptOnly);
}

TEST(PlayerSettingsTest, AutorotationByOrientationIndex)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->allowedAutorotateToPortrait = false;
    settings->allowedAutorotateToLandscapeLeft = false;
    EXPECT_FALSE(settings->GetAutorotateAllowed(0));
    EXPECT_TRUE(settings->GetAutorotateAllowed(1));
    EXPECT_TRUE(settings->GetAutorotateAllowed(2));
    EXPECT_FALSE(settings->GetAutorotateAllowed(3));
    for (int32_t outside : {4, -1})
    {
        LogCapture log;
        EXPECT_FALSE(settings->GetAutorotateAllowed(outside));
        EXPECT_EQ(log.Count("orientation out of range"), 1);
    }
}

TEST(PlayerSettingsTest, RoundTripRepairsFullscreenModeAndSplashAspects)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->companyName = "abc";
    settings->productName = "Sample";
    settings->productGUID.data[3] = 0xDEADBEEF;
    settings->cloudProjectId = "cloud";
    settings->cloudEnabled = true;
    settings->cursorHotspot = Vector2f(3.0f, 4.0f);
    settings->defaultScreenOrientation = 2;
    settings->allowedAutorotateToPortraitUpsideDown = false;
    settings->iosAppInBackgroundBehavior = 1;
    settings->macFullscreenMode = 0;
    settings->xboxSpeechDB = 7;
    settings->m_SupportedAspectRatios.others = false;
    settings->m_SupportedAspectRatios.ratio16x9 = false;
    settings->m_SplashScreen.m_ShowTessalySplashScreen = false;
    settings->m_SplashScreen.m_SplashScreenBackgroundLandscapeAspect = -0.5f;
    settings->m_SplashScreen.m_SplashScreenBackgroundPortraitAspect = 2.0f;
    settings->m_SplashScreen.m_SplashScreenBackgroundPortraitUvs = Rectf(0.25f, 0.0f, 0.5f, 1.0f);
    settings->m_SplashScreen.m_SplashScreenLogos.resize(1);
    settings->m_SplashScreen.m_SplashScreenLogos[0].duration = 3.5f;
    settings->m_StackTraceTypes[4] = 2;
    settings->bundleVersion = "9.1";
    ObjectReference preloaded;
    preloaded.instanceID = 44;
    settings->preloadedAssets.push_back(preloaded);
    settings->protectGraphicsMemory = true;

    ExpectRoundTripInEveryBackend<PlayerSettings>(
        *settings,
        [](PlayerSettings& read)
        {
            EXPECT_STREQ(read.companyName.c_str(), "abc");
            EXPECT_STREQ(read.productName.c_str(), "Sample");
            EXPECT_EQ(read.productGUID.data[3], 0xDEADBEEFu);
            EXPECT_STREQ(read.cloudProjectId.c_str(), "cloud");
            EXPECT_TRUE(read.cloudEnabled);
            EXPECT_FLOAT_EQ(read.cursorHotspot.y, 4.0f);
            EXPECT_EQ(read.defaultScreenOrientation, 2);
            EXPECT_FALSE(read.allowedAutorotateToPortraitUpsideDown);
            EXPECT_TRUE(read.allowedAutorotateToLandscapeLeft);
            EXPECT_EQ(read.iosAppInBackgroundBehavior, 1);
            EXPECT_EQ(read.macFullscreenMode, 1);
            EXPECT_EQ(read.xboxSpeechDB, 7u);
            EXPECT_FALSE(read.m_SupportedAspectRatios.others);
            EXPECT_TRUE(read.m_SupportedAspectRatios.ratio4x3);
            EXPECT_FALSE(read.m_SupportedAspectRatios.ratio16x9);
            const SplashScreenSettings& splash = read.GetSplashScreenSettings();
            EXPECT_FALSE(splash.GetShowSplashScreen());
            EXPECT_EQ(splash.GetBackgroundLandscapeAspect(), 0.0f);
            EXPECT_EQ(splash.GetBackgroundPortraitAspect(), 2.0f);
            EXPECT_EQ(splash.GetBackgroundPortraitUvs(), Rectf(0.25f, 0.0f, 0.5f, 1.0f));
            ASSERT_EQ(splash.m_SplashScreenLogos.size(), 1u);
            EXPECT_FLOAT_EQ(splash.m_SplashScreenLogos[0].duration, 3.5f);
            EXPECT_EQ(read.m_StackTraceTypes[4], 2);
            EXPECT_STREQ(read.bundleVersion.c_str(), "9.1");
            ASSERT_EQ(read.preloadedAssets.size(), 1u);
            EXPECT_EQ(read.preloadedAssets[0].instanceID, 44);
            EXPECT_TRUE(read.protectGraphicsMemory);
        });
    // The write stores the 0 it was given and repairs the object afterwards.
    EXPECT_EQ(settings->macFullscreenMode, 1);
}

TEST(PlayerSettingsTest, StringsPadToFourAndLogosTakeSixteenBytesEach)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    const size_t base = objecttransfertests::Write(*settings).size();
    settings->companyName = "abc";
    EXPECT_EQ(objecttransfertests::Write(*settings).size(), base + 4);
    settings->m_SplashScreen.m_SplashScreenLogos.resize(3);
    EXPECT_EQ(objecttransfertests::Write(*settings).size(), base + 4 + 3 * 16);
}

// Offsets counted by hand from the stored key list, so that writer and readers cannot share a slip.
TEST(PlayerSettingsTest, StoredLayoutOfResetSettings)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->m_SupportedAspectRatios.others = false;
    const Bytes bytes = objecttransfertests::Write(*settings);
    ASSERT_EQ(bytes.size(), 465u);
    auto int32At = [&](size_t offset)
    {
        int32_t value;
        std::memcpy(&value, bytes.data() + offset, sizeof(value));
        return value;
    };
    EXPECT_EQ(int32At(20), 4);     // defaultScreenOrientation
    EXPECT_EQ(int32At(24), 2);     // targetDevice
    EXPECT_EQ(int32At(32), 60);    // accelerometerFrequency
    EXPECT_EQ(bytes[80], 1);       // m_ShowTessalySplashScreen
    EXPECT_EQ(int32At(200), 1024); // defaultScreenWidth
    EXPECT_EQ(int32At(228), 6);    // m_StackTraceTypes count
    EXPECT_EQ(int32At(312), 2);    // macFullscreenMode
    EXPECT_EQ(bytes[392], 1);      // "4:3"
    EXPECT_EQ(bytes[396], 0);      // "Others", stored last
    EXPECT_EQ(int32At(400), 23);   // bundleIdentifier
    EXPECT_EQ(bytes[464], 0);      // cloudEnabled, with no padding after it
}

// Data stored by older versions under the keys that were renamed since, without the cloud fields.
struct OlderPlayerSettingsLayout
{
    EngineString iPhoneBundleIdentifier = EngineString("org.old.identifier");
    EngineString iPhoneBundleVersion = EngineString("0.9");
    int32_t defaultWebScreenWidth = 640;
    int32_t defaultWebScreenHeight = 480;
    int32_t singlePassStereoRendering = 1;
    bool enableHWStatistics = false;
    bool overrideIPodMusic = true;

    static const char* GetTypeString() { return "PlayerSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
        transfer.Transfer(iPhoneBundleVersion, "iPhoneBundleVersion");
        transfer.Transfer(defaultWebScreenWidth, "defaultWebScreenWidth");
        transfer.Transfer(defaultWebScreenHeight, "defaultWebScreenHeight");
        transfer.Transfer(singlePassStereoRendering, "singlePassStereoRendering");
        transfer.Transfer(enableHWStatistics, "enableHWStatistics");
        transfer.Transfer(overrideIPodMusic, "Override IPod Music");
        transfer.Align();
    }
};

TEST(PlayerSettingsTest, CheckedReadFillsFieldsStoredUnderOlderKeys)
{
    OlderPlayerSettingsLayout layout;
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(layout, tree);
    const Bytes bytes = objecttransfertests::StoredBytes(false)
                            .String("org.old.identifier")
                            .String("0.9")
                            .U32(640)
                            .U32(480)
                            .U32(1)
                            .Value(0, 1)
                            .Value(1, 1)
                            .Value(0, 2)
                            .Get();

    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    EXPECT_EQ(objecttransfertests::SafeRead(*settings, tree, bytes), bytes.size());
    EXPECT_STREQ(settings->bundleIdentifier.c_str(), "org.old.identifier");
    EXPECT_STREQ(settings->bundleVersion.c_str(), "0.9");
    EXPECT_EQ(settings->defaultScreenWidthWeb, 640);
    EXPECT_EQ(settings->defaultScreenHeightWeb, 480);
    EXPECT_EQ(settings->m_StereoRenderingPath, 1);
    EXPECT_FALSE(settings->submitAnalytics);
    EXPECT_TRUE(settings->muteOtherAudioSources);
    EXPECT_TRUE(settings->cloudProjectId.empty());
    EXPECT_TRUE(settings->projectName.empty());
    EXPECT_TRUE(settings->organizationId.empty());
    EXPECT_FALSE(settings->cloudEnabled);

    // What was read under the older keys is written under the current ones, as if it had been set.
    Owned<PlayerSettings> direct = NewReset<PlayerSettings>();
    direct->bundleIdentifier = "org.old.identifier";
    direct->bundleVersion = "0.9";
    direct->defaultScreenWidthWeb = 640;
    direct->defaultScreenHeightWeb = 480;
    direct->m_StereoRenderingPath = 1;
    direct->submitAnalytics = false;
    direct->muteOtherAudioSources = true;
    EXPECT_EQ(objecttransfertests::Write(*settings), objecttransfertests::Write(*direct));
}

// Every read backend, then a write, gives back the very bytes that were read.
TEST(PlayerSettingsTest, EveryReadWritesBackTheBytesItRead)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->companyName = "abcde";
    settings->productGUID.data[1] = 0x01020304;
    settings->cursorHotspot = Vector2f(0.5f, -2.0f);
    settings->m_SplashScreen.m_SplashScreenLogos.resize(2);
    settings->m_SplashScreen.m_SplashScreenLogos[1].logo.instanceID = 12;
    settings->m_SplashScreen.m_SplashScreenLogos[1].duration = 4.0f;
    settings->m_SplashScreen.m_SplashScreenBackgroundColor = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    settings->m_SplashScreen.m_SplashScreenBackgroundLandscapeUvs = Rectf(0.1f, 0.2f, 0.7f, 0.8f);
    settings->defaultCursor.instanceID = 10;
    settings->m_StackTraceTypes[0] = 0;
    settings->xboxEnableGuest = true;
    settings->wiiUControllerCount = 3;
    settings->m_SupportedAspectRatios.ratio5x4 = false;
    settings->bundleIdentifier = "org.sample.game";
    ObjectReference preloaded;
    preloaded.instanceID = 14;
    settings->preloadedAssets.push_back(preloaded);
    settings->organizationId = "org";
    settings->cloudEnabled = true;
    const Bytes bytes = objecttransfertests::Write(*settings);
    ExpectRoundTripInEveryBackend<PlayerSettings>(*settings, [&](PlayerSettings& read)
                                                  { EXPECT_EQ(objecttransfertests::Write(read), bytes); });
}

// The cursor manager gets the default cursor when the settings load with a device there, or when the
// device comes after them; the settings test has no device.
TEST(PlayerSettingsTest, TheDefaultCursorReachesTheCursorManagerOnceAGraphicsDeviceExists)
{
    static std::vector<std::pair<Object*, Vector2f>> s_Handed;
    s_Handed.clear();
    PlayerSettings::SetDefaultCursorHandler([](Object* texture, const Vector2f& hotspot)
                                            { s_Handed.emplace_back(texture, hotspot); });
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    settings->defaultCursor.instanceID = 0x7FFFFFF0;
    settings->cursorHotspot = Vector2f(3.0f, 4.0f);
    ASSERT_FALSE(HasGfxDevice());
    settings->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_TRUE(s_Handed.empty());

    SetGameManagerByIndex(kPlayerSettingsManager, settings.get());
    GetTypeRegistry().CallPostInitializers();
    SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
    PlayerSettings::SetDefaultCursorHandler(nullptr);
    ASSERT_EQ(s_Handed.size(), 1u);
    EXPECT_EQ(s_Handed[0].first, nullptr);
    EXPECT_FLOAT_EQ(s_Handed[0].second.x, 3.0f);
    EXPECT_FLOAT_EQ(s_Handed[0].second.y, 4.0f);
}
} // namespace

namespace
{
TEST(PlayerSettingsTest, ForceGraphicsJobsOverridesTheStoredSwitches)
{
    const struct
    {
        const char* value;
        bool jobs;
        int32_t mode;
    } cases[] = {{nullptr, false, 1}, {"native", true, 0}, {"legacy", true, 1}, {"off", false, 1}, {"yes", true, 1}};
    for (const auto& entry : cases)
    {
        Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
        settings->graphicsJobMode = 1;
        settings->ApplyGraphicsJobsOverride(entry.value);
        EXPECT_EQ(settings->graphicsJobs, entry.jobs) << (entry.value != nullptr ? entry.value : "absent");
        EXPECT_EQ(settings->graphicsJobMode, entry.mode) << (entry.value != nullptr ? entry.value : "absent");
    }
}

TEST(PlayerSettingsTest, AudioSessionModeFromTheRecordingAndMuteSwitches)
{
    const struct
    {
        bool recording, mute;
        int32_t mode;
        bool mix;
    } cases[] = {{true, true, 4, false}, {true, false, 4, true}, {false, true, 2, false}, {false, false, 1, true}};
    for (const auto& entry : cases)
    {
        Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
        settings->prepareIOSForRecording = entry.recording;
        settings->muteOtherAudioSources = entry.mute;
        EXPECT_EQ(settings->GetAudioSessionSetup().mode, entry.mode);
        EXPECT_EQ(settings->GetAudioSessionSetup().mixWithOtherAudio, entry.mix);
    }
}
} // namespace

namespace
{
class GraphicsJobsCommandLine : public CommandLineService
{
public:
    explicit GraphicsJobsCommandLine(const char* value) : m_Value(value) {}
    bool HasOption(const char* name) const override { return std::strcmp(name, "force-gfx-jobs") == 0; }
    EngineString FirstOptionValue(const char* name) const override
    {
        return HasOption(name) ? EngineString(m_Value) : EngineString();
    }

private:
    const char* m_Value;
};
} // namespace

// The settings module lends the device creation its graphics-job switches: the option reaches the
// player settings even when no device comes of it, and the device reads the switch back.
TEST(PlayerSettingsTest, TheDeviceCreationAppliesTheGraphicsJobsOptionToThePlayerSettings)
{
    Owned<PlayerSettings> settings = NewReset<PlayerSettings>();
    SetGameManagerByIndex(kPlayerSettingsManager, settings.get());
    EXPECT_FALSE(GraphicsJobsEnabled());
    GraphicsJobsCommandLine commandLine("legacy");
    SetCommandLineService(&commandLine);
    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    SetCommandLineService(nullptr);
    EXPECT_TRUE(settings->graphicsJobs);
    EXPECT_EQ(settings->graphicsJobMode, 1);
    EXPECT_TRUE(GraphicsJobsEnabled());
    SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
}
