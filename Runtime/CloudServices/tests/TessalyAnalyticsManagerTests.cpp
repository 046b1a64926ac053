#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/TessalyAnalytics.h"
#include "Runtime/CloudServices/TessalyAnalyticsManager.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using objecttransfertests::Owned;
using TessalyEngine::CloudWebService::TessalyConnectService;

class TessalyAnalyticsManagerTest : public filesystemtest::FileSystemRootTest
{
protected:
    ~TessalyAnalyticsManagerTest() override { TessalyEngine::CloudWebService::DestroyConnectClientInstance(); }
};

TEST_F(TessalyAnalyticsManagerTest, IsARegisteredManagerThatStoresOnlyItsRoot)
{
    const ClassTypeRecord* type = FindTypeByName("TessalyAnalyticsManager", false);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->classID, 303);
    Owned<TessalyAnalyticsManager> manager = objecttransfertests::NewReset<TessalyAnalyticsManager>();
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*manager, tree, 0);
    ASSERT_EQ(tree.GetNodeCount(), 1);
    EXPECT_STREQ(tree.ResolveName(tree.Root().Node().m_Name), "Base");
    EXPECT_STREQ(tree.ResolveName(tree.Root().Node().m_Type), "TessalyAnalyticsManager");
}

TEST_F(TessalyAnalyticsManagerTest, TheFirstSessionStartMakesTheAttachedAnalyticsOnce)
{
    Owned<TessalyAnalyticsManager> manager = objecttransfertests::NewReset<TessalyAnalyticsManager>();
    EngineCallbacks::Get().playerSessionChanged.Invoke({TessalyConnectService::kSessionStarted, 1, 0});
    TessalyEngine::Analytics::TessalyAnalytics& analytics = manager->GetAnalytics();
    EXPECT_TRUE(analytics.IsAttached());
    EngineCallbacks::Get().playerSessionChanged.Invoke({TessalyConnectService::kSessionPaused, 1, 0});
    EngineCallbacks::Get().playerSessionChanged.Invoke({TessalyConnectService::kSessionStarted, 2, 0});
    EXPECT_EQ(&manager->GetAnalytics(), &analytics);

    // A handler's reference keeps the object past the manager, which takes its listeners with it.
    analytics.AddRef();
    manager.reset();
    EXPECT_TRUE(analytics.IsEnabled());
    EXPECT_FALSE(analytics.IsAttached());
    analytics.Release();
}
} // namespace
