#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/GameCode/GameCodeModule.h"
#include "Runtime/Input/InputModule.h"
#include "Runtime/Scripting/ScriptingModule.h"
#include "Runtime/Serialize/SerializeModule.h"
#include "Runtime/Settings/SettingsModule.h"
#include "Runtime/Time/TimeModule.h"
#include "Runtime/Transform/TransformModule.h"

testing::Environment* NewManagedEngineEnvironment()
{
    return new RegisteredClassesEnvironment(
        {&RegisterBaseClassesModule, &RegisterTransformModule, &RegisterGameCodeModule, &RegisterSerializeModule,
         &RegisterScriptingModule, &RegisterTimeModule, &RegisterInputModule, &RegisterSettingsModule});
}
