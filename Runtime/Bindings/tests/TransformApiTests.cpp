#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"

namespace
{
using TessalyEngine::Quaternion;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;
using ManagedGameObject = TessalyEngine::GameObject;

class TransformApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (ManagedGameObject* made : m_Made)
            TessalyEngine::Object::DestroyImmediate(made);
        EngineApiTest::TearDown();
    }

    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        auto* gameObject = pravix::NewObject<ManagedGameObject>(pravix::Str(name));
        if (parent == nullptr)
            m_Made.push_back(gameObject);
        Transform* transform = gameObject->GetTransform();
        if (parent != nullptr)
            transform->SetParent(parent, false);
        return transform;
    }

    std::vector<ManagedGameObject*> m_Made;
};

void ExpectNear(Vector3 expected, Vector3 actual, const std::string& what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
}

std::string NameOf(Transform* transform)
{
    return transform == nullptr ? "null" : transform->GetName()->ToUTF8();
}
} // namespace

// World values compose the parent's; re-parenting to none keeps either the world placement or the local
// values as they were.
TEST_F(TransformApi, PlacementComposesWithTheParentAndSetParentKeepsWorldOrLocalValues)
{
    Transform* parent = Make("Parent");
    parent->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    parent->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Transform* child = Make("Child", parent);
    child->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));

    ExpectNear(Vector3(10.0f, 0.0f, -2.0f), child->GetPosition(), "world position");
    ExpectNear(Vector3(2.0f, 2.0f, 2.0f), child->GetLossyScale(), "lossy scale");
    ExpectNear(Vector3(0.0f, 90.0f, 0.0f), child->GetEulerAngles(), "world euler angles");
    ExpectNear(Vector3(0.0f, 0.0f, 0.0f), child->GetLocalEulerAngles(), "local euler angles");
    ExpectNear(child->GetPosition(), parent->TransformPoint(1.0f, 0.0f, 0.0f), "TransformPoint");
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), parent->InverseTransformPoint(child->GetPosition()), "InverseTransformPoint");
    ExpectNear(Vector3(0.0f, 0.0f, -1.0f), parent->TransformDirection(Vector3(1.0f, 0.0f, 0.0f)), "direction");
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), parent->InverseTransformDirection(Vector3(0.0f, 0.0f, -1.0f)),
               "inverse direction");
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), parent->GetForward(), "forward");
    const TessalyEngine::Matrix4x4 toWorld = child->GetLocalToWorldMatrix();
    EXPECT_NEAR(10.0f, toWorld.m03, 1e-5f);
    EXPECT_NEAR(-2.0f, toWorld.m23, 1e-5f);
    EXPECT_NEAR(0.5f, std::fabs(child->GetWorldToLocalMatrix().m02), 1e-5f);

    child->SetParent(nullptr, false);
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), child->GetPosition(), "a root with its former local position");
    ExpectNear(Vector3(1.0f, 1.0f, 1.0f), child->GetLocalScale(), "and its former local scale");
    EXPECT_EQ(nullptr, child->GetParent());

    child->SetParent(parent);
    child->SetParentProperty(nullptr);
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), child->GetPosition(), "the property keeps the world position");
    TessalyEngine::Object::DestroyImmediate(child->GetGameObject());
}

TEST_F(TransformApi, HierarchyMembersAndTheirErrors)
{
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Transform* leaf = Make("Leaf", b);

    EXPECT_EQ(2, root->GetChildCount());
    EXPECT_EQ(root, leaf->GetRoot());
    EXPECT_EQ(root, root->GetRoot());
    EXPECT_EQ(b, leaf->GetParent());
    b->SetAsFirstSibling();
    EXPECT_EQ(b, root->GetChild(0));
    EXPECT_EQ(a, root->GetChild(1));
    b->SetAsFirstSibling();
    root->SetAsFirstSibling();
    EXPECT_EQ(b, root->GetChild(0));

    EXPECT_TRUE(leaf->IsChildOf(leaf));
    EXPECT_TRUE(leaf->IsChildOf(root));
    EXPECT_FALSE(a->IsChildOf(b));
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return std::to_string(a->IsChildOf(nullptr)); }));

    for (int32_t index : {-1, 2})
        EXPECT_EQ("TessalyException: Transform child out of bounds",
                  ManagedOutcome([&] { return NameOf(root->GetChild(index)); }))
            << index;

    leaf->SetHasChanged(false);
    EXPECT_FALSE(leaf->GetHasChanged());
    b->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(leaf->GetHasChanged());

    ManagedGameObject* gone = a->GetGameObject();
    TessalyEngine::Object::DestroyImmediate(gone);
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return std::to_string(a->GetChildCount()); }));
}

TEST_F(TransformApi, FindFollowsThePathRules)
{
    Transform* root = Make("Root");
    Transform* firstA = Make("A", root);
    Transform* secondA = Make("A", root);
    Make("B", root);
    Make("X", secondA);
    Transform* hidden = Make("Hidden", firstA);
    hidden->GetGameObject()->SetActive(false);
    Transform* top = Make("FindTop");
    Make("Inner", top);

    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Root"},
        {"A", "A"},
        {"A/", "A"},
        {"A/X", "X"}, // the first A lacks X: the search goes on with the next A
        {"A/../B", "B"},
        {"A/Hidden", "Hidden"}, // inactive children count
        {"A//FindTop/Inner", "Inner"},
        {"..", "null"},
        {"Missing", "null"},
        {"A/Missing", "null"},
        {"Roo", "null"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, NameOf(root->Find(pravix::Str(row.path)))) << row.path;
    EXPECT_EQ(pravix::Ref<Transform>(secondA), root->Find(pravix::Str("A/X"))->GetParent());
    EXPECT_EQ(root, root->FindChildByPath(pravix::Str("")));
}

TEST_F(TransformApi, TranslateRotateAndLookAt)
{
    Transform* mover = Make("Mover");
    mover->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    mover->Translate(Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(Vector3(0.0f, 0.0f, -1.0f), mover->GetPosition(), "self space follows the rotation");
    mover->Translate(1.0f, 0.0f, 0.0f, TessalyEngine::kSpaceWorld);
    ExpectNear(Vector3(1.0f, 0.0f, -1.0f), mover->GetPosition(), "world space does not");

    Transform* parent = Make("Parent");
    parent->SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    Transform* child = Make("Child", parent);
    const Vector3 forwardBefore = child->GetForward();
    child->Rotate(Vector3(0.0f, 90.0f, 0.0f), TessalyEngine::kSpaceWorld);
    const Vector3 expected = Quaternion::RotateVector(Quaternion::FromEuler(0.0f, 90.0f, 0.0f), forwardBefore);
    ExpectNear(expected, child->GetForward(), "a world turn is about the world y axis");

    // RotateAroundAxis passes the angle in single-precision radians.
    Transform* turned = Make("Turned");
    Transform* reference = Make("Reference");
    turned->RotateAroundAxis(Vector3(0.0f, 1.0f, 0.0f), 180.0f, TessalyEngine::kSpaceWorld);
    reference->RotateAroundInternal(Vector3(0.0f, 1.0f, 0.0f), 3.14159274f);
    const Quaternion q1 = turned->GetRotation();
    const Quaternion q2 = reference->GetRotation();
    EXPECT_EQ(q2.y, q1.y);
    EXPECT_EQ(q2.w, q1.w);

    Transform* looker = Make("Looker");
    looker->SetEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
    const Quaternion before = looker->GetRotation();
    looker->LookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3::UpAxis());
    EXPECT_EQ(before.y, looker->GetRotation().y) << "a target at its own position changes nothing";
    looker->LookAt(Vector3(0.0f, 5.0f, 0.0f), Vector3::UpAxis());
    ExpectNear(Vector3::UpAxis(), looker->GetForward(), "straight up turns the forward axis onto it");
    Transform* target = Make("Target");
    target->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    looker->LookAt(target, Vector3::UpAxis());
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), looker->GetForward(), "towards a live target");
    TessalyEngine::Object::DestroyImmediate(target->GetGameObject());
    looker->LookAt(target, Vector3::UpAxis());
    looker->LookAt(static_cast<Transform*>(nullptr), Vector3::UpAxis());
    ExpectNear(Vector3(1.0f, 0.0f, 0.0f), looker->GetForward(), "a destroyed target changes nothing");
}

TEST_F(TransformApi, TheEnumeratorReadsTheChildCountAtEveryStep)
{
    Transform* root = Make("Root");
    for (const char* name : {"One", "Two", "Three"})
        Make(name, root);
    std::string seen;
    Transform::Enumerator* children = root->GetEnumerator();
    while (children->MoveNext())
        seen += NameOf(static_cast<Transform*>(children->GetCurrent())) + " ";
    EXPECT_EQ("One Two Three ", seen);

    children->Reset();
    seen.clear();
    while (children->MoveNext())
    {
        auto* child = static_cast<Transform*>(children->GetCurrent());
        seen += NameOf(child) + " ";
        child->SetParent(nullptr);
        m_Made.push_back(child->GetGameObject());
    }
    EXPECT_EQ("One Three ", seen);
    EXPECT_EQ("TessalyException: Transform child out of bounds",
              ManagedOutcome([&] { return NameOf(static_cast<Transform*>(children->GetCurrent())); }));
}
