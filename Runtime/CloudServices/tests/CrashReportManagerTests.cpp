#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CrashReportManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"

namespace
{
using objecttransfertests::Owned;

TEST(CrashReportManager, IsARegisteredManagerThatStoresOnlyItsRootAndListensWhileItLives)
{
    const ClassTypeRecord* type = FindTypeByName("CrashReportManager", false);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->classID, 304);
    const int listeners = EngineCallbacks::Get().playerSessionChanged.Count();
    Owned<CrashReportManager> manager = objecttransfertests::NewReset<CrashReportManager>();
    EXPECT_EQ(EngineCallbacks::Get().playerSessionChanged.Count(), listeners + 1);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*manager, tree, 0);
    ASSERT_EQ(tree.GetNodeCount(), 1);
    EXPECT_STREQ(tree.ResolveName(tree.Root().Node().m_Name), "Base");
    EXPECT_STREQ(tree.ResolveName(tree.Root().Node().m_Type), "CrashReportManager");
    manager.reset();
    EXPECT_EQ(EngineCallbacks::Get().playerSessionChanged.Count(), listeners);
}
} // namespace
