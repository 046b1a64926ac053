#include "Runtime/Time/tests/TimeTestSupport.h"

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Time/TimeManager.h"

namespace timetests
{
namespace
{
class TimeTestEnvironment : public testing::Environment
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
        TimeManager::RegisterObjectClass();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TimeTestEnvironment);

} // namespace

} // namespace timetests
