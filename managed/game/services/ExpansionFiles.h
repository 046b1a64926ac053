#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/JavaObjectHandle.h"

namespace Game
{
// The application's expansion files on Android, reached through the engine's Java bridge. Nothing of the
// game calls it where there is no Android runtime: there the player bridge's class is not found.
class ExpansionFiles : public pravix::Object
{
    PRAVIX_OBJECT(ExpansionFiles, pravix::Object)
public:
    ExpansionFiles() = delete;

    static constexpr pravix::TextConstant<"org.tessaly.player.TessalyPlayer"> PlayerClassName{};
    static constexpr pravix::TextConstant<"android.os.Environment"> EnvironmentClassName{};

    // Looks for the player bridge's class once; true when a real class stands behind it.
    static bool IsAvailable();
    // Keeps the platform's environment class, only where the bridge is available.
    static void Init();

    static inline pravix::Ref<TessalyEngine::JavaClassHandle> s_PlayerClass;
    static inline pravix::Ref<TessalyEngine::JavaClassHandle> s_EnvironmentClass;
    static inline bool s_PlayerClassLooked = false;
};
} // namespace Game
