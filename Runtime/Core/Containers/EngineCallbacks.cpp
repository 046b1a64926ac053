#include "Runtime/Core/Containers/EngineCallbacks.h"

#include <cstddef>

namespace enginecallbacksdetail
{
// Every list has the same layout whatever its signature, so a position is a multiple of one size.
constexpr size_t kListSize = sizeof(FixedCallbackList<>);
static_assert(sizeof(FixedCallbackList<const std::string&, const std::string&, int, bool>) == kListSize);
static_assert(offsetof(EngineCallbacks, cameraRenderStarting) == 33 * kListSize);
static_assert(offsetof(EngineCallbacks, renderersCulled) == 35 * kListSize);
static_assert(offsetof(EngineCallbacks, visibleRenderersOfType) == 36 * kListSize);
static_assert(offsetof(EngineCallbacks, logMessage) == 46 * kListSize);
static_assert(offsetof(EngineCallbacks, sceneLoadingValues) == 50 * kListSize);
static_assert(offsetof(EngineCallbacks, graphicsDeviceEvent) == 51 * kListSize);
static_assert(offsetof(EngineCallbacks, extraLightProviders) == 52 * kListSize);
static_assert(sizeof(EngineCallbacks) == 53 * kListSize);

// Constant-initialised: modules register from their static initialisers, before dynamic start-up.
constinit EngineCallbacks s_EngineCallbacks;
} // namespace enginecallbacksdetail

EngineCallbacks& EngineCallbacks::Get()
{
    return enginecallbacksdetail::s_EngineCallbacks;
}
