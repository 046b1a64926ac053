#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/BootLoader.h"
#include "managed/game/content/CrashReportStarter.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
TEST_F(ServicesTest, TheCrashReportStarterStartsTheClientWithTheProjectKeyAndRaisesItsTestException)
{
    using TessalyEngine::CrashLog::CrashReporterClient;
    auto* starter =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Crash Reports"))->AddComponent<CrashReportStarter>();
    world.Step();
    ASSERT_NE(CrashReporterClient::Dispatcher(), nullptr);
    EXPECT_EQ(CrashReporterClient::Dispatcher()->appId->ToUTF8(), BootLoader::CrashReportProjectKey()->ToUTF8());
    EXPECT_EQ(CrashReporterClient::Dispatcher()->version->ToUTF8(), "");
    EXPECT_EQ(CrashReporterClient::Dispatcher()->platform->ToUTF8(), "");

    try
    {
        starter->RaiseTestException();
        ADD_FAILURE() << "nothing raised";
    }
    catch (pravix::Exception* raised)
    {
        EXPECT_EQ(raised->GetClass(), pravix::Exception::StaticClass()) << "of the general kind";
        EXPECT_EQ(raised->GetMessage()->ToUTF8(), CrashReportStarter::TestExceptionText()->ToUTF8());
    }
}
} // namespace
} // namespace Game
