#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace pravixtestdetail
{
// The managed runtime starts once, on the thread that runs the tests, before any test touches it.
class RuntimeEnvironment : public testing::Environment
{
public:
    void SetUp() override { pravix::InitializeRuntime(); }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);
// Managed code logs the exceptions it swallows; a test that does not expect one fails.
const bool g_LoggedLineCheck = (LoggedLineCheck::Install(), true);
} // namespace pravixtestdetail
