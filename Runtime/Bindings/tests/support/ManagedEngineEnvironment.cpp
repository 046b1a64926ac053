#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

testing::Environment* NewManagedEngineEnvironment()
{
    return new RegisteredClassesEnvironment();
}
