#pragma once
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"

// The object model sits below the transform module, so its own tests run against this stand-in,
// registered under the transform's class ids and names.

// A father and ordered children.
class TestTransform : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(TestTransform)

public:
    TestTransform(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    TestTransform* father = nullptr;
    std::vector<TestTransform*> children;
    int localValue = 0;
};

class TestRectTransform : public TestTransform
{
    TESSALY_DECLARE_OBJECT_CLASS(TestRectTransform)

public:
    TestRectTransform(MemLabel label, ObjectCreationMode creationMode) : TestTransform(label, creationMode) {}
};

// The hierarchy service over the stand-in transforms.
class TestHierarchy : public TransformHierarchyService
{
public:
    GameObject* GetParentGameObject(Tessaly::Component& transform) override;
    size_t GetChildCount(Tessaly::Component& transform) override;
    GameObject* GetChildGameObject(Tessaly::Component& transform, size_t index) override;
    void ReplaceWith(Tessaly::Component& oldTransform, Tessaly::Component& newTransform, bool copyLocalValues) override;

    static void SetParent(GameObject& child, GameObject& parent);
};

// The stand-in transform classes, for the test binary's class registration before numbering.
void RegisterFakeHierarchyClasses();
// Serves the hierarchy of the stand-in transforms to the object model.
void InstallFakeHierarchy();
