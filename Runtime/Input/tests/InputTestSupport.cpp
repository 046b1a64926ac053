#include "Runtime/Input/tests/InputTestSupport.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Input/InputModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&RegisterBaseClassesModule, &RegisterInputModule}));
} // namespace
