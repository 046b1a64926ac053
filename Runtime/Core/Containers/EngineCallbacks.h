#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/CallbackList.h"

// Types of higher modules that some events carry; the record only passes them through.
struct LoadSceneOperationData;
class BaseRenderer;
class Camera;
class Matrix4x4f;
struct CameraCullingOutput;
struct LightCullingView;
struct PlayerSessionValues;
struct RendererSource;
struct UnusedAssetMarkContext;
struct VisibleIndexList;
struct VisibleLightList;

using SceneHandle = int32_t;

// Visible renderers of one renderer type: the renderers, their count, the camera that sees them (null
// when none renders) and its world-to-camera matrix.
using VisibleRenderersCallbackList = FixedCallbackList<BaseRenderer* const*, size_t, Camera*, const Matrix4x4f&>;

// Lights that are not components: light culling calls each provider once per on-screen group (light type 0,
// then 2) after the registry's lights of that group; a provider appends complete records to the list and
// adds them to the group's count.
using ExtraLightProviderList =
    FixedCallbackList<const LightCullingView&, CameraCullingOutput&, VisibleLightList&, uint64_t*, int32_t>;

// The engine-wide event lists, gathered in one record so that any module can register without
// depending on the module that raises the event. The positions are fixed; the lists without a name
// have no raiser in this engine but keep their place.
struct EngineCallbacks
{
    static constexpr int kRendererTypeListCount = 10;

    FixedCallbackList<> didLoadScene;                                              // 0
    FixedCallbackList<> reserved1;                                                 // 1
    FixedCallbackList<SceneHandle> unloadingScene;                                 // 2
    FixedCallbackList<> didUnloadScenes;                                           // 3
    FixedCallbackList<> preloadingThreadStep;                                      // 4
    FixedCallbackList<SceneHandle, LoadSceneOperationData*, int> integratingScene; // 5
    FixedCallbackList<SceneHandle, LoadSceneOperationData*, int> integratedScene;  // 6
    FixedCallbackList<UnusedAssetMarkContext&> unusedAssetRoots;                   // 7: marks what each holds
    FixedCallbackList<> applyingQualitySettings;                                   // 8
    FixedCallbackList<> reserved9;                                                 // 9
    FixedCallbackList<> initializedEngineNoGraphics;                               // 10
    FixedCallbackList<> graphicsDeviceSetup;                                       // 11
    FixedCallbackList<> initializedEngine;                                         // 12
    FixedCallbackList<> initializedEngineGraphics;                                 // 13
    FixedCallbackList<> readGraphicsCaps;                                          // 14
    FixedCallbackList<> destroyingRemainingObjects;                                // 15
    FixedCallbackList<> destroyedGameObjects;                                      // 16
    FixedCallbackList<> reserved17;                                                // 17
    FixedCallbackList<> reserved18;                                                // 18
    FixedCallbackList<> reserved19;                                                // 19
    FixedCallbackList<> reserved20;                                                // 20
    FixedCallbackList<> reserved21;                                                // 21
    FixedCallbackList<> audioConfigurationChanged;                                 // 22
    FixedCallbackList<const PlayerSessionValues&> playerSessionChanged;            // 23
    FixedCallbackList<bool> applicationPauseChanged;                               // 24: true for background
    FixedCallbackList<> reserved25;                                                // 25
    FixedCallbackList<> playerQuitting;                                            // 26
    FixedCallbackList<> reserved27;                                                // 27
    FixedCallbackList<> reserved28;                                                // 28
    FixedCallbackList<> reserved29;                                                // 29
    FixedCallbackList<> reserved30;                                                // 30
    FixedCallbackList<> reserved31;                                                // 31
    FixedCallbackList<> loadingFirstScene;                                         // 32
    FixedCallbackList<Camera&> cameraRenderStarting;                               // 33
    FixedCallbackList<Camera&> scriptCameraRenderStarting;                         // 34
    // 35: a cull's visible index list and renderer source, five of each in source order.
    FixedCallbackList<const VisibleIndexList*, const RendererSource*> renderersCulled;
    VisibleRenderersCallbackList visibleRenderersOfType[kRendererTypeListCount];     // 36-45, by renderer type
    FixedCallbackList<const std::string&, const std::string&, int, bool> logMessage; // 46
    FixedCallbackList<SceneHandle, SceneHandle> activeSceneChanged;                  // 47: old, new
    FixedCallbackList<> culling;                                                     // 48
    FixedCallbackList<> lightingDataChanged;                                         // 49
    FixedCallbackList<int32_t, int32_t> sceneLoadingValues;                          // 50
    FixedCallbackList<int32_t> graphicsDeviceEvent;                                  // 51: event type
    ExtraLightProviderList extraLightProviders;                                      // 52

    static EngineCallbacks& Get();
};
