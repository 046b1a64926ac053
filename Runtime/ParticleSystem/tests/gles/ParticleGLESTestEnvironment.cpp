// Start-up of this Mesa test binary: the modules it links as the player starts them, then the class numbering.
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment);
} // namespace
