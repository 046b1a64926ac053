#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"

namespace
{
using ManagedWrappers = ScriptComponentTest;

TEST_F(ManagedWrappers, AreMadeOnDemandOncePerObjectOfTheNearestMappedClass)
{
    GameObject& gameObject = NewGameObject("Player");
    Object* transform = gameObject.FindTransform();

    ManagedObjectPtr first = GetOrCreateManagedWrapper(transform);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GetOrCreateManagedWrapper(transform));
    EXPECT_EQ(fakeapi::Transform::StaticClass(), ManagedObjectGetClass(first));
    EXPECT_EQ(transform->GetInstanceID(), ManagedObjectInstanceID(first));
    EXPECT_EQ(fakeapi::GameObject::StaticClass(), ManagedObjectGetClass(GetOrCreateManagedWrapper(&gameObject)));
    EXPECT_EQ(fakeapi::Object::StaticClass(), ManagedObjectGetClass(GetOrCreateManagedWrapper(&Manager())))
        << "a manager has no managed class of its own";
    EXPECT_EQ(nullptr, GetOrCreateManagedWrapper(nullptr));
    EXPECT_EQ(nullptr, GetOrCreateManagedWrapper(&NewDetachedBehaviour()))
        << "script components get no generic wrapper";
}

TEST_F(ManagedWrappers, OfADestroyedObjectAreDeadAndCompareEqualToNull)
{
    GameObject& gameObject = NewGameObject("Player");
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(gameObject.FindTransform());
    const int32_t id = gameObject.GetInstanceID();

    DestroyObjectChecked(&gameObject, false);

    EXPECT_EQ(nullptr, ManagedObjectGetNative(wrapper));
    EXPECT_EQ(0, ManagedObjectInstanceID(wrapper));
    EXPECT_EQ(nullptr, InstanceIDToManagedObject(id, 0));
    EXPECT_EQ(nullptr, InstanceIDToManagedObject(0, 0));
}
} // namespace
