#include "Runtime/Input/tests/InputTestSupport.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Input/InputManager.h"

namespace inputtests
{
namespace
{
class InputTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        RegisterBaseClassesModule();
        InputManager::RegisterObjectClass();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new InputTestEnvironment);

} // namespace

} // namespace inputtests
