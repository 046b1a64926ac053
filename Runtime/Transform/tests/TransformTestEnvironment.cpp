// Start-up of the transform tests: the object model with the real Transform classes registered.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectModelClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Transform/tests/TransformTestSupport.h"

namespace
{
class TransformTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the registry is filled once.
        static bool started = false;
        if (started)
            return;
        started = true;
        RegisterObjectModelClasses();
        RegisterTransformTestClasses();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
        registry.CallPostInitializers();
        GetMessageRegistry().BuildSupportMatrix();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TransformTestEnvironment);
}
