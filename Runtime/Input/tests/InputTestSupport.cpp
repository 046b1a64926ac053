#include "Runtime/Input/tests/InputTestSupport.h"

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
} // namespace
