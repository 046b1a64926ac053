#include <gtest/gtest.h>

#include "managed/engine/JavaObjectHandle.h"
#include "managed/game/services/ExpansionFiles.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
// Without an Android runtime the bridge finds no class: the player bridge is looked for once and Init
// makes no handle of its own.
TEST_F(ServicesTest, WithoutAnAndroidRuntimeExpansionFilesAreUnavailableAndInitDoesNothing)
{
    ExpansionFiles::s_PlayerClassLooked = false;
    TessalyEngine::JavaObjectHandle::debugLog = true;
    const bool first = ExpansionFiles::IsAvailable();
    const bool second = ExpansionFiles::IsAvailable();
    ExpansionFiles::Init();
    TessalyEngine::JavaObjectHandle::debugLog = false;

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(log.Count("Creating JavaClassHandle from org.tessaly.player.TessalyPlayer"), 1);
    EXPECT_EQ(log.Count("Creating JavaClassHandle from android.os.Environment"), 0);
    EXPECT_EQ(ExpansionFiles::s_EnvironmentClass, nullptr);
}
} // namespace
} // namespace Game
