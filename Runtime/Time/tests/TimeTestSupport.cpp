#include "Runtime/Time/tests/TimeTestSupport.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&RegisterBaseClassesModule, &TimeManager::RegisterObjectClass}));
} // namespace
