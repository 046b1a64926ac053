#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"

namespace pravixtestdetail
{
// The managed runtime starts once, on the thread that runs the tests, before any test touches it.
class RuntimeEnvironment : public testing::Environment
{
public:
    void SetUp() override { pravix::InitializeRuntime(); }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);
} // namespace pravixtestdetail
