#include "Runtime/BaseClasses/tests/FakeHierarchy.h"

#include <algorithm>

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord TestTransform::s_TypeRecord;
ClassTypeRecord TestRectTransform::s_TypeRecord;

void TestTransform::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<TestTransform>(
        &Tessaly::Component::s_TypeRecord, GameObject::kTransformClassID, "Transform", "", false));
}

void TestRectTransform::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<TestRectTransform>(
        &TestTransform::s_TypeRecord, GameObject::kRectTransformClassID, "RectTransform", "", false));
}

void RegisterFakeHierarchyClasses()
{
    TestTransform::RegisterObjectClass();
    TestRectTransform::RegisterObjectClass();
}

namespace fakehierarchydetail
{
TestHierarchy s_Hierarchy;
} // namespace fakehierarchydetail

void InstallFakeHierarchy()
{
    SetTransformHierarchyService(&fakehierarchydetail::s_Hierarchy);
}

GameObject* TestHierarchy::GetParentGameObject(Tessaly::Component& transform)
{
    TestTransform* father = static_cast<TestTransform&>(transform).father;
    return father != nullptr ? father->GetGameObjectPtr() : nullptr;
}

size_t TestHierarchy::GetChildCount(Tessaly::Component& transform)
{
    return static_cast<TestTransform&>(transform).children.size();
}

GameObject* TestHierarchy::GetChildGameObject(Tessaly::Component& transform, size_t index)
{
    return static_cast<TestTransform&>(transform).children[index]->GetGameObjectPtr();
}

void TestHierarchy::ReplaceWith(Tessaly::Component& oldTransform, Tessaly::Component& newTransform,
                                bool copyLocalValues)
{
    TestTransform& from = static_cast<TestTransform&>(oldTransform);
    TestTransform& to = static_cast<TestTransform&>(newTransform);
    for (TestTransform* child : from.children)
    {
        if (std::find(to.children.begin(), to.children.end(), child) == to.children.end())
        {
            child->father = &to;
            to.children.push_back(child);
        }
    }
    from.children.clear();
    if (copyLocalValues)
        to.localValue = from.localValue;
}

void TestHierarchy::SetParent(GameObject& child, GameObject& parent)
{
    TestTransform* childTransform = static_cast<TestTransform*>(child.FindTransform());
    TestTransform* parentTransform = static_cast<TestTransform*>(parent.FindTransform());
    childTransform->father = parentTransform;
    parentTransform->children.push_back(childTransform);
}
