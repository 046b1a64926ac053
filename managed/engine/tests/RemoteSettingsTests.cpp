#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/RemoteSettings.h"

namespace
{
using TessalyEngine::RemoteSettings;

TEST(RemoteSettings, AnUpdateRunsEveryHandlerInTheOrderAdded)
{
    RemoteSettings::Updated = nullptr;
    RemoteSettings::CallOnUpdate();

    static std::vector<int> calls;
    calls.clear();
    RemoteSettings::Updated = RemoteSettings::UpdatedEventHandler::Combine(
        RemoteSettings::UpdatedEventHandler::Create([] { calls.push_back(1); }),
        RemoteSettings::UpdatedEventHandler::Create([] { calls.push_back(2); }));
    RemoteSettings::CallOnUpdate();
    EXPECT_EQ((std::vector<int>{1, 2}), calls);
    RemoteSettings::Updated = nullptr;
}
} // namespace
