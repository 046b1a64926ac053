#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
// One registration for every Mesa test in the binary.
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
} // namespace
