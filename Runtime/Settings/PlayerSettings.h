#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Settings/SettingsReferences.h"

// A 128-bit identifier as four 32-bit words, stored as "GUID".
struct EngineGUID
{
    uint32_t data[4] = {};

    static const char* GetTypeString() { return "GUID"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

// Which screen aspect ratios the product supports. Stored in another order than it is held.
struct AspectRatios
{
    bool others = true;
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ratio4x3, "4:3");
        transfer.Transfer(ratio5x4, "5:4");
        transfer.Transfer(ratio16x10, "16:10");
        transfer.Transfer(ratio16x9, "16:9");
        transfer.Transfer(others, "Others");
        transfer.Align();
    }
};

struct SplashScreenLogo
{
    SpriteReference logo;
    float duration = 0.0f;

    static const char* GetTypeString() { return "SplashScreenLogo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(logo, "logo");
        transfer.Transfer(duration, "duration");
        transfer.Align();
    }
};

// The splash screen's configuration, as the splash renderer reads it. Its fields are stored at the top
// level of the player settings, not as a record of their own.
struct SplashScreenSettings
{
    bool m_ShowTessalySplashScreen = true;
    bool m_ShowTessalySplashLogo = true;
    int32_t m_SplashScreenLogoStyle = 1;
    int32_t m_SplashScreenAnimation = 1;
    int32_t m_SplashScreenDrawMode = 0;
    float m_SplashScreenBackgroundAnimationZoom = 1.0f;
    float m_SplashScreenLogoAnimationZoom = 1.0f;
    float m_SplashScreenBackgroundLandscapeAspect = 1.0f;
    float m_SplashScreenBackgroundPortraitAspect = 1.0f;
    float m_SplashScreenOverlayOpacity = 1.0f;
    Rectf m_SplashScreenBackgroundLandscapeUvs = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    Rectf m_SplashScreenBackgroundPortraitUvs = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<SplashScreenLogo> m_SplashScreenLogos;
    Texture2DReference m_SplashScreenBackgroundLandscape;
    Texture2DReference m_SplashScreenBackgroundPortrait;
    ColorRGBAf m_SplashScreenBackgroundColor = ColorRGBAf(34.0f / 255.0f, 44.0f / 255.0f, 54.0f / 255.0f, 1.0f);
    Texture2DReference m_VirtualRealitySplashScreen;

    // Every field but the logo list.
    void ResetToDefaults();

    bool GetShowSplashScreen() const { return m_ShowTessalySplashScreen; }
    float GetBackgroundLandscapeAspect() const { return m_SplashScreenBackgroundLandscapeAspect; }
    float GetBackgroundPortraitAspect() const { return m_SplashScreenBackgroundPortraitAspect; }
    float GetOverlayOpacity() const
    {
        return m_SplashScreenOverlayOpacity < 0.0f ? 0.0f : m_SplashScreenOverlayOpacity;
    }
    const Rectf& GetBackgroundLandscapeUvs() const { return m_SplashScreenBackgroundLandscapeUvs; }
    const Rectf& GetBackgroundPortraitUvs() const { return m_SplashScreenBackgroundPortraitUvs; }
    int32_t GetBackgroundLandscape() const { return m_SplashScreenBackgroundLandscape.instanceID; }
    int32_t GetBackgroundPortrait() const { return m_SplashScreenBackgroundPortrait.instanceID; }
};

// The product's identity, screen and orientation defaults, rendering switches, iOS behaviour and the
// splash screen. Manager table index 0; read-only once loaded. Main thread.
class PlayerSettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(PlayerSettings)

public:
    static constexpr int32_t kClassID = 129;
    static constexpr int kTransferVersion = 10;
    static constexpr int kStackTraceTypeCount = 6;

    PlayerSettings(MemLabel label, ObjectCreationMode creationMode);

    // Hands the stack-trace kinds to the log and, for an awake of a load while a graphics device
    // exists, the default cursor to the cursor manager.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    // Every field to its default but the identity, the aspect ratios, the logos and the preloaded assets.
    void ResetToDefaults() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Orientation 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other
    // index reports "orientation out of range" and answers false.
    bool GetAutorotateAllowed(int32_t orientation) const;
    int32_t GetActiveColorSpace() const { return m_ActiveColorSpace; }
    bool GetSubmitAnalytics() const { return submitAnalytics; }
    const SplashScreenSettings& GetSplashScreenSettings() const { return m_SplashScreen; }
    SplashScreenSettings& GetSplashScreenSettings() { return m_SplashScreen; }

    // At the graphics device's creation, with the value of the "force-gfx-jobs" option (null when it is
    // absent): "native" and "legacy" turn graphics jobs on in that mode, "off" turns them off, any other
    // value turns them on and keeps the mode.
    void ApplyGraphicsJobsOverride(const char* value);

    // Receives the default cursor's texture (null when unset, gone or not a texture) and its hotspot.
    // The player's cursor manager registers it at start-up. Null unregisters.
    using DefaultCursorHandler = void (*)(Object* texture, const Vector2f& hotspot);
    static void SetDefaultCursorHandler(DefaultCursorHandler handler);
    void ApplyDefaultCursor() const;

    // How the audio engine sets up the audio session: mode 4 when preparing for recording, else 2 when
    // other audio is muted, else 1; other audio may mix in exactly when it is not muted.
    struct AudioSessionSetup
    {
        int32_t mode;
        bool mixWithOtherAudio;
    };
    AudioSessionSetup GetAudioSessionSetup() const;

    EngineGUID productGUID;
    EngineString cloudProjectId;
    bool cloudEnabled = false;
    EngineString projectName;
    EngineString organizationId;
    EngineString companyName;
    EngineString productName;
    SplashScreenSettings m_SplashScreen;
    Texture2DReference m_HolographicTrackingLossScreen;
    Texture2DReference defaultCursor;
    Vector2f cursorHotspot = Vector2f(0.0f, 0.0f);
    bool AndroidProfiler = false;
    int32_t defaultScreenOrientation = 4;
    int32_t targetDevice = 2;
    bool useOnDemandResources = false;
    int32_t accelerometerFrequency = 60;
    int32_t defaultScreenWidth = 1024;
    int32_t defaultScreenHeight = 768;
    int32_t defaultScreenWidthWeb = 960;
    int32_t defaultScreenHeightWeb = 600;
    int32_t displayResolutionDialog = 1;
    AspectRatios m_SupportedAspectRatios;
    int32_t m_StereoRenderingPath = 0;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    dynamic_array<int32_t> m_StackTraceTypes;
    int32_t androidShowActivityIndicatorOnLoading = -1;
    int32_t iosShowActivityIndicatorOnLoading = -1;
    int32_t tizenShowActivityIndicatorOnLoading = -1;
    int32_t iosAppInBackgroundBehavior = 0;
    bool iosAllowHTTPDownload = true;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool uiUse16BitDepthBuffer = false;
    bool disableDepthAndStencilBuffers = false;
    bool ignoreAlphaClear = false;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool muteOtherAudioSources = false;
    bool prepareIOSForRecording = false;
    bool submitAnalytics = true;
    bool usePlayerLog = true;
    bool bakeCollisionMeshes = false;
    // Stored and never read.
    bool reservedFlag = false;
    bool visibleInBackground = false;
    bool allowFullscreenSwitch = true;
    int32_t macFullscreenMode = 2;
    int32_t d3d9FullscreenMode = 1;
    int32_t d3d11FullscreenMode = 1;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool gpuSkinning = false;
    bool graphicsJobs = false;
    int32_t graphicsJobMode = 0;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableFitness = false;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    bool xboxEnablePIXSampling = false;
    bool n3dsDisableStereoscopicView = false;
    bool n3dsEnableSharedListOpt = true;
    bool n3dsEnableVSync = false;
    int32_t xboxOneResolution = 0;
    int32_t xboxOnePravixLoggingLevel = 0;
    int32_t xboxOneLoggingLevel = 1;
    int32_t videoMemoryForVertexBuffers = 0;
    int32_t psp2PowerMode = 0;
    bool psp2AcquireBGM = true;
    int32_t wiiUTVResolution = 0;
    int32_t wiiUGamePadMSAA = 1;
    bool wiiUSupportsNunchuk = false;
    bool wiiUSupportsClassicController = false;
    bool wiiUSupportsBalanceBoard = false;
    bool wiiUSupportsMotionPlus = false;
    bool wiiUSupportsProController = false;
    bool wiiUAllowScreenCapture = true;
    int32_t wiiUControllerCount = 0;
    EngineString bundleIdentifier;
    EngineString bundleVersion;
    dynamic_array<ObjectReference> preloadedAssets;
    int32_t metroInputSource = 0;
    bool m_HolographicPauseOnTrackingLoss = true;
    bool xboxOneDisableKinectGpuReservation = false;
    bool protectGraphicsMemory = false;

private:
    // Transfer's groups of fields, each in the stored order within it.
    template <class TransferFunction> void TransferSplashScreen(TransferFunction& transfer);
    template <class TransferFunction> void TransferPlayerFlags(TransferFunction& transfer);
    template <class TransferFunction> void TransferConsoleSettings(TransferFunction& transfer);
};

// The loaded player settings, or null (`PlayerSettingsInstance`).
PlayerSettings* GetPlayerSettings();
