#include "Runtime/Settings/PlayerSettings.h"

#include <cstring>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace playersettingsdetail
{
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;

void RegisterOlderKeys()
{
    RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    RegisterRenamedField("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier");
    RegisterRenamedField("PlayerSettings", "iPhoneBundleVersion", "bundleVersion");
    RegisterRenamedField("PlayerSettings", "enableHWStatistics", "submitAnalytics");
    RegisterRenamedField("PlayerSettings", "singlePassStereoRendering", "m_StereoRenderingPath");
    RegisterRenamedField("PlayerSettings", "Override IPod Music", "muteOtherAudioSources");
}

PlayerSettings::DefaultCursorHandler s_CursorHandler = nullptr;

// Settings loaded before the graphics device existed get their cursor once it does.
void ApplyCursorOfLoadedSettings()
{
    if (const PlayerSettings* settings = GetPlayerSettings())
        settings->ApplyDefaultCursor();
}

// An awake that comes of reading the object from a file, on the main thread or the loading thread.
bool IsLoadAwake(AwakeMode awakeMode)
{
    return (static_cast<int>(awakeMode) & kDidLoadThreaded) != 0;
}

// Keeps the first entries; added ones get the script-only kind.
void ResizeStackTraceTypes(dynamic_array<int32_t>& types)
{
    if (types.size() != static_cast<size_t>(PlayerSettings::kStackTraceTypeCount))
        types.resize_fill(PlayerSettings::kStackTraceTypeCount, kStackTraceScriptOnly);
}
} // namespace playersettingsdetail

void SplashScreenSettings::ResetToDefaults()
{
    std::vector<SplashScreenLogo> logos = std::move(m_SplashScreenLogos);
    *this = SplashScreenSettings();
    m_SplashScreenLogos = std::move(logos);
}

ClassTypeRecord PlayerSettings::s_TypeRecord;

void PlayerSettings::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<PlayerSettings>(&GlobalGameManager::s_TypeRecord, kClassID, "PlayerSettings", "", false);
    registration.staticInitialize = &playersettingsdetail::RegisterOlderKeys;
    registration.postInitialize = &playersettingsdetail::ApplyCursorOfLoadedSettings;
    GetTypeRegistry().RegisterClass(registration);
}

PlayerSettings::PlayerSettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_StackTraceTypes(kMemDynamicArray), preloadedAssets(kMemDynamicArray)
{
    ResetToDefaults();
}

void PlayerSettings::ResetToDefaults()
{
    // The identity, the aspect ratios, the logos and the preloaded assets are the constructor's.
    cloudEnabled = false;
    m_SplashScreen.ResetToDefaults();
    m_HolographicTrackingLossScreen = Texture2DReference();
    defaultCursor = Texture2DReference();
    cursorHotspot = Vector2f(0.0f, 0.0f);
    AndroidProfiler = false;
    defaultScreenOrientation = 4;
    targetDevice = 2;
    useOnDemandResources = false;
    accelerometerFrequency = 60;
    defaultScreenWidth = 1024;
    defaultScreenHeight = 768;
    defaultScreenWidthWeb = 960;
    defaultScreenHeightWeb = 600;
    displayResolutionDialog = 1;
    m_StereoRenderingPath = 0;
    m_ActiveColorSpace = 0;
    m_MTRendering = true;
    m_MobileMTRendering = false;
    playersettingsdetail::ResizeStackTraceTypes(m_StackTraceTypes);
    androidShowActivityIndicatorOnLoading = -1;
    iosShowActivityIndicatorOnLoading = -1;
    tizenShowActivityIndicatorOnLoading = -1;
    iosAppInBackgroundBehavior = 0;
    iosAllowHTTPDownload = true;
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    uiUse16BitDepthBuffer = false;
    disableDepthAndStencilBuffers = false;
    ignoreAlphaClear = false;
    defaultIsFullScreen = true;
    defaultIsNativeResolution = true;
    runInBackground = false;
    captureSingleScreen = false;
    muteOtherAudioSources = false;
    prepareIOSForRecording = false;
    submitAnalytics = true;
    usePlayerLog = true;
    bakeCollisionMeshes = false;
    reservedFlag = false;
    visibleInBackground = false;
    allowFullscreenSwitch = true;
    macFullscreenMode = 2;
    d3d9FullscreenMode = 1;
    d3d11FullscreenMode = 1;
    forceSingleInstance = false;
    resizableWindow = false;
    gpuSkinning = false;
    graphicsJobs = false;
    graphicsJobMode = 0;
    xboxPIXTextureCapture = false;
    xboxEnableAvatar = false;
    xboxEnableKinect = false;
    xboxEnableKinectAutoTracking = false;
    xboxSpeechDB = 0;
    xboxEnableFitness = false;
    xboxEnableHeadOrientation = false;
    xboxEnableGuest = false;
    xboxEnablePIXSampling = false;
    n3dsDisableStereoscopicView = false;
    n3dsEnableSharedListOpt = true;
    n3dsEnableVSync = false;
    xboxOneResolution = 0;
    xboxOnePravixLoggingLevel = 0;
    xboxOneLoggingLevel = 1;
    videoMemoryForVertexBuffers = 0;
    psp2PowerMode = 0;
    psp2AcquireBGM = true;
    wiiUTVResolution = 0;
    wiiUGamePadMSAA = 1;
    wiiUSupportsNunchuk = false;
    wiiUSupportsClassicController = false;
    wiiUSupportsBalanceBoard = false;
    wiiUSupportsMotionPlus = false;
    wiiUSupportsProController = false;
    wiiUAllowScreenCapture = true;
    wiiUControllerCount = 0;
    bundleIdentifier = "com.Company.ProductName";
    bundleVersion = "1.0";
    metroInputSource = 0;
    m_HolographicPauseOnTrackingLoss = true;
    xboxOneDisableKinectGpuReservation = false;
    protectGraphicsMemory = false;
}

void PlayerSettings::CheckConsistency()
{
    if (m_ActiveColorSpace < 0)
        m_ActiveColorSpace = 0;
    else if (m_ActiveColorSpace > 1)
        m_ActiveColorSpace = 1;
    playersettingsdetail::ResizeStackTraceTypes(m_StackTraceTypes);
}

void PlayerSettings::SetDefaultCursorHandler(DefaultCursorHandler handler)
{
    playersettingsdetail::s_CursorHandler = handler;
}

void PlayerSettings::ApplyDefaultCursor() const
{
    if (playersettingsdetail::s_CursorHandler == nullptr)
        return;
    Object* texture = DereferencePPtr(defaultCursor.instanceID);
    const ClassTypeRecord* textureType = FindTypeByName("Texture2D");
    if (texture != nullptr && (textureType == nullptr || !texture->IsDerivedFrom(*textureType)))
        texture = nullptr;
    playersettingsdetail::s_CursorHandler(texture, cursorHotspot);
}

void PlayerSettings::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (playersettingsdetail::IsLoadAwake(awakeMode) && HasGfxDevice())
        ApplyDefaultCursor();
    for (int logType = 0; logType < kStackTraceTypeCount && static_cast<size_t>(logType) < m_StackTraceTypes.size();
         logType++)
        SetStackTraceKind(logType, static_cast<StackTraceKind>(m_StackTraceTypes[static_cast<size_t>(logType)]));
}

bool PlayerSettings::GetAutorotateAllowed(int32_t orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

void PlayerSettings::ApplyGraphicsJobsOverride(const char* value)
{
    if (value == nullptr)
        return;
    graphicsJobs = std::strcmp(value, "off") != 0;
    if (std::strcmp(value, "native") == 0)
        graphicsJobMode = 0;
    else if (std::strcmp(value, "legacy") == 0)
        graphicsJobMode = 1;
}

PlayerSettings::AudioSessionSetup PlayerSettings::GetAudioSessionSetup() const
{
    const int32_t mode = prepareIOSForRecording ? 4 : muteOtherAudioSources ? 2 : 1;
    return AudioSessionSetup{mode, !muteOtherAudioSources};
}

// The splash screen's fields, stored among the settings' own.
template <class TransferFunction> void PlayerSettings::TransferSplashScreen(TransferFunction& transfer)
{
    SplashScreenSettings& splash = m_SplashScreen;
    transfer.Transfer(splash.m_SplashScreenBackgroundColor, "m_SplashScreenBackgroundColor");
    transfer.Transfer(splash.m_ShowTessalySplashScreen, "m_ShowTessalySplashScreen");
    transfer.Transfer(splash.m_ShowTessalySplashLogo, "m_ShowTessalySplashLogo");
    transfer.Align();
    transfer.Transfer(splash.m_SplashScreenOverlayOpacity, "m_SplashScreenOverlayOpacity");
    transfer.Transfer(splash.m_SplashScreenAnimation, "m_SplashScreenAnimation");
    transfer.Transfer(splash.m_SplashScreenLogoStyle, "m_SplashScreenLogoStyle");
    transfer.Transfer(splash.m_SplashScreenDrawMode, "m_SplashScreenDrawMode");
    transfer.Align();
    transfer.Transfer(splash.m_SplashScreenBackgroundAnimationZoom, "m_SplashScreenBackgroundAnimationZoom");
    transfer.Transfer(splash.m_SplashScreenLogoAnimationZoom, "m_SplashScreenLogoAnimationZoom");
    transfer.Transfer(splash.m_SplashScreenBackgroundLandscapeAspect, "m_SplashScreenBackgroundLandscapeAspect");
    transfer.Transfer(splash.m_SplashScreenBackgroundPortraitAspect, "m_SplashScreenBackgroundPortraitAspect");
    transfer.Transfer(splash.m_SplashScreenBackgroundLandscapeUvs, "m_SplashScreenBackgroundLandscapeUvs");
    transfer.Transfer(splash.m_SplashScreenBackgroundPortraitUvs, "m_SplashScreenBackgroundPortraitUvs");
    transfer.Transfer(splash.m_SplashScreenLogos, "m_SplashScreenLogos");
    if (splash.m_SplashScreenBackgroundLandscapeAspect < 0.0f)
        splash.m_SplashScreenBackgroundLandscapeAspect = 0.0f;
    if (splash.m_SplashScreenBackgroundPortraitAspect < 0.0f)
        splash.m_SplashScreenBackgroundPortraitAspect = 0.0f;
    transfer.Transfer(splash.m_SplashScreenBackgroundLandscape, "m_SplashScreenBackgroundLandscape");
    transfer.Transfer(splash.m_SplashScreenBackgroundPortrait, "m_SplashScreenBackgroundPortrait");
    transfer.Transfer(splash.m_VirtualRealitySplashScreen, "m_VirtualRealitySplashScreen");
}

// The window, run and platform switches.
template <class TransferFunction> void PlayerSettings::TransferPlayerFlags(TransferFunction& transfer)
{
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    transfer.Transfer(muteOtherAudioSources, "muteOtherAudioSources");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(submitAnalytics, "submitAnalytics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(bakeCollisionMeshes, "bakeCollisionMeshes");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(reservedFlag, "reservedFlag");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(graphicsJobs, "graphicsJobs");
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    transfer.Transfer(allowFullscreenSwitch, "allowFullscreenSwitch");
    transfer.Align();
    transfer.Transfer(graphicsJobMode, "graphicsJobMode");
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    // 0 is no fullscreen mode; the write stores what it was given and still repairs the object.
    if (macFullscreenMode == 0)
        macFullscreenMode = 1;
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11FullscreenMode, "d3d11FullscreenMode");
    transfer.Align();
}

// The consoles' settings.
template <class TransferFunction> void PlayerSettings::TransferConsoleSettings(TransferFunction& transfer)
{
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Align();
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(xboxEnablePIXSampling, "xboxEnablePIXSampling");
    transfer.Align();
    transfer.Transfer(n3dsDisableStereoscopicView, "n3dsDisableStereoscopicView");
    transfer.Transfer(n3dsEnableSharedListOpt, "n3dsEnableSharedListOpt");
    transfer.Transfer(n3dsEnableVSync, "n3dsEnableVSync");
    transfer.Transfer(uiUse16BitDepthBuffer, "uiUse16BitDepthBuffer");
    transfer.Transfer(ignoreAlphaClear, "ignoreAlphaClear");
    transfer.Align();
    transfer.Transfer(xboxOneResolution, "xboxOneResolution");
    transfer.Transfer(xboxOnePravixLoggingLevel, "xboxOnePravixLoggingLevel");
    transfer.Transfer(xboxOneLoggingLevel, "xboxOneLoggingLevel");
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(psp2PowerMode, "psp2PowerMode");
    transfer.Transfer(psp2AcquireBGM, "psp2AcquireBGM");
    transfer.Align();
    transfer.Transfer(wiiUTVResolution, "wiiUTVResolution");
    transfer.Transfer(wiiUGamePadMSAA, "wiiUGamePadMSAA");
    transfer.Transfer(wiiUSupportsNunchuk, "wiiUSupportsNunchuk");
    transfer.Transfer(wiiUSupportsClassicController, "wiiUSupportsClassicController");
    transfer.Transfer(wiiUSupportsBalanceBoard, "wiiUSupportsBalanceBoard");
    transfer.Transfer(wiiUSupportsMotionPlus, "wiiUSupportsMotionPlus");
    transfer.Transfer(wiiUSupportsProController, "wiiUSupportsProController");
    transfer.Transfer(wiiUAllowScreenCapture, "wiiUAllowScreenCapture");
    transfer.Align();
    transfer.Transfer(wiiUControllerCount, "wiiUControllerCount");
}

template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kTransferVersion);
    transfer.Transfer(productGUID, "productGUID");
    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(useOnDemandResources, "useOnDemandResources");
    transfer.Align();
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Align();
    transfer.Transfer(productName, "productName");
    transfer.Align();
    transfer.Transfer(defaultCursor, "defaultCursor");
    transfer.Transfer(cursorHotspot, "cursorHotspot", playersettingsdetail::kVectorNodeMetaFlag);
    TransferSplashScreen(transfer);
    transfer.Transfer(m_HolographicTrackingLossScreen, "m_HolographicTrackingLossScreen");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_StereoRenderingPath, "m_StereoRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Align();
    transfer.Transfer(m_StackTraceTypes, "m_StackTraceTypes");
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(tizenShowActivityIndicatorOnLoading, "tizenShowActivityIndicatorOnLoading");
    transfer.Transfer(iosAppInBackgroundBehavior, "iosAppInBackgroundBehavior");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(iosAllowHTTPDownload, "iosAllowHTTPDownload");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(disableDepthAndStencilBuffers, "disableDepthAndStencilBuffers");
    transfer.Align();
    TransferPlayerFlags(transfer);
    TransferConsoleSettings(transfer);
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(bundleIdentifier, "bundleIdentifier");
    transfer.Align();
    transfer.Transfer(bundleVersion, "bundleVersion");
    transfer.Align();
    transfer.Transfer(preloadedAssets, "preloadedAssets");
    transfer.Transfer(metroInputSource, "metroInputSource");
    transfer.Transfer(m_HolographicPauseOnTrackingLoss, "m_HolographicPauseOnTrackingLoss");
    transfer.Transfer(xboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation");
    transfer.Align();
    transfer.Transfer(protectGraphicsMemory, "protectGraphicsMemory");
    transfer.Align();
    transfer.Align();
    transfer.Transfer(cloudProjectId, "cloudProjectId");
    transfer.Align();
    transfer.Transfer(projectName, "projectName");
    transfer.Align();
    transfer.Transfer(organizationId, "organizationId");
    transfer.Align();
    transfer.Transfer(cloudEnabled, "cloudEnabled");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PlayerSettings)

PlayerSettings* GetPlayerSettings()
{
    return static_cast<PlayerSettings*>(GameManagerByIndex(kPlayerSettingsManager));
}
