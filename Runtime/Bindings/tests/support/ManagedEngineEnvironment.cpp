#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
// Scripts run over this engine: a test fails on a line logged that it did not expect.
const bool s_LoggedLineCheck = (LoggedLineCheck::Install(), true);
} // namespace

testing::Environment* NewManagedEngineEnvironment()
{
    return new RegisteredClassesEnvironment();
}
