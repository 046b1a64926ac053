#include <gtest/gtest.h>

#include "Platform/Pravix/InternalCalls.h"

namespace
{
// Shut-down empties the table; a start-up after it registers into the same table again.
TEST(InternalCalls, UnregisteringAllForgetsEveryNameAndLaterRegistrationsResolve)
{
    static int first = 0;
    static int second = 0;
    pravix::RegisterInternalCall("Test.Teardown::First", &first);
    pravix::RegisterInternalCall("Test.Teardown::Second(System.Int32)", &second);
    pravix::UnregisterAllInternalCalls();
    EXPECT_EQ(nullptr, pravix::ResolveInternalCall("Test.Teardown::First()"));
    EXPECT_EQ(nullptr, pravix::ResolveInternalCall("Test.Teardown::Second(System.Int32)"));

    pravix::RegisterInternalCall("Test.Teardown::First", &second);
    EXPECT_EQ(&second, pravix::ResolveInternalCall("Test.Teardown::First()"));
    EXPECT_EQ(nullptr, pravix::ResolveInternalCall("Test.Teardown::Second(System.Int32)"));
}
} // namespace
