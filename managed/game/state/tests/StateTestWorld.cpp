#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());
} // namespace
