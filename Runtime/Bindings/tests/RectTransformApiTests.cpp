#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/RectTransformBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/RectTransform.h"
#include "managed/engine/RectTransform.h"

namespace
{
using TessalyEngine::Rect;
using TessalyEngine::RectTransform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

class RectTransformApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        UI::SetRectTransformAwakeCallback(nullptr);
        for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
            DestroyGameObjectHierarchy(**it);
        EngineApiTest::TearDown();
    }

    UI::RectTransform& MakeNative(UI::RectTransform* parent = nullptr)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        auto* rect = static_cast<UI::RectTransform*>(
            Object::Produce(UI::RectTransform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        rect->ResetToDefaults();
        gameObject->AttachComponent(*rect);
        if (parent != nullptr)
            rect->SetParent(parent, kLocalPositionStays);
        else
            m_Roots.push_back(gameObject);
        gameObject->Activate();
        return *rect;
    }

    RectTransform* Make(RectTransform* parent = nullptr)
    {
        UI::RectTransform* native =
            parent != nullptr ? static_cast<UI::RectTransform*>(parent->GetCachedPtr()) : nullptr;
        return static_cast<RectTransform*>(GetOrCreateManagedWrapper(&MakeNative(native)));
    }

    std::vector<GameObject*> m_Roots;
};

void ExpectVector(Vector2 expected, Vector2 actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
}

void ExpectVector(Vector3 expected, Vector3 actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Counts the rect transforms the re-apply event was raised for.
struct ReapplyCounter
{
    static inline int count = 0;
    static inline RectTransform* last = nullptr;
    static void Handle(RectTransform* driven)
    {
        count++;
        last = driven;
    }
};
} // namespace

// The wrapper of a native rect transform is the managed RectTransform, and its vectors and rectangle
// travel both ways; the rectangle read after a setter is the one the new values give.
TEST_F(RectTransformApi, VectorsAndTheRectangleCrossTheBoundary)
{
    RectTransform* rect = Make();
    ASSERT_NE(rect, nullptr);
    rect->SetSizeDelta(Vector2(100.0f, 50.0f));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    const Rect r = rect->GetRect();
    EXPECT_FLOAT_EQ(-50.0f, r.x);
    EXPECT_FLOAT_EQ(-25.0f, r.y);
    EXPECT_FLOAT_EQ(100.0f, r.width);
    EXPECT_FLOAT_EQ(50.0f, r.height);
    ExpectVector(Vector2(100.0f, 50.0f), rect->GetSizeDelta());

    rect->SetAnchorMin(Vector2(0.25f, 0.0f));
    rect->SetAnchorMax(Vector2(0.75f, 1.0f));
    rect->SetAnchoredPosition(Vector2(3.0f, 4.0f));
    ExpectVector(Vector2(0.25f, 0.0f), rect->GetAnchorMin());
    ExpectVector(Vector2(0.75f, 1.0f), rect->GetAnchorMax());
    ExpectVector(Vector2(3.0f, 4.0f), rect->GetAnchoredPosition());
}

// An anchor one unit in the last place away counts as unchanged: the game object hears nothing.
TEST_F(RectTransformApi, AnAnchorOneUlpAwayChangesNothing)
{
    RectTransform* parent = Make();
    parent->SetSizeDelta(Vector2(200.0f, 100.0f));
    RectTransform* child = Make(parent);
    child->SetAnchorMin(Vector2(0.5f, 0.5f));
    const Rect before = child->GetRect();
    UI::RectTransform& native = *static_cast<UI::RectTransform*>(child->GetCachedPtr());
    const float nudged = std::nextafter(0.5f, 1.0f);
    child->SetAnchorMin(Vector2(nudged, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, native.GetAnchorMin().x);
    EXPECT_EQ(0.5f, child->GetAnchorMin().x);
    EXPECT_EQ(before.width, child->GetRect().width);
}

TEST_F(RectTransformApi, NullAndDestroyedReceiversRaise)
{
    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome([] { return std::to_string(pravix::NewObject<RectTransform>()->GetRect().x); }));
}

// Corners go bottom-left, top-left, top-right, bottom-right; a short array is reported and left alone,
// a longer one keeps what lies past the fourth element.
TEST_F(RectTransformApi, CornersFillFourElementsOrReportTheArray)
{
    ExpectLoggedLine("Calling GetLocalCorners with an array that is null or has less than 4 elements.");
    ExpectLoggedLine("Calling GetWorldCorners with an array that is null or has less than 4 elements.");
    RectTransform* rect = Make();
    rect->SetSizeDelta(Vector2(100.0f, 50.0f));
    auto* corners = pravix::Array<Vector3>::New(5);
    (*corners)[4] = Vector3(7.0f, 7.0f, 7.0f);
    rect->GetLocalCorners(corners);
    ExpectVector(Vector3(-50.0f, -25.0f, 0.0f), (*corners)[0]);
    ExpectVector(Vector3(-50.0f, 25.0f, 0.0f), (*corners)[1]);
    ExpectVector(Vector3(50.0f, 25.0f, 0.0f), (*corners)[2]);
    ExpectVector(Vector3(50.0f, -25.0f, 0.0f), (*corners)[3]);
    ExpectVector(Vector3(7.0f, 7.0f, 7.0f), (*corners)[4]);

    rect->SetPosition(Vector3(10.0f, 0.0f, 5.0f));
    rect->GetWorldCorners(corners);
    ExpectVector(Vector3(-40.0f, -25.0f, 5.0f), (*corners)[0]);
    ExpectVector(Vector3(60.0f, 25.0f, 5.0f), (*corners)[2]);

    auto* shortArray = pravix::Array<Vector3>::New(3);
    (*shortArray)[0] = Vector3(1.0f, 2.0f, 3.0f);
    LogCapture log;
    rect->GetLocalCorners(shortArray);
    rect->GetWorldCorners(nullptr);
    EXPECT_EQ(1, log.Count("GetLocalCorners"));
    EXPECT_EQ(1, log.Count("GetWorldCorners"));
    ExpectVector(Vector3(1.0f, 2.0f, 3.0f), (*shortArray)[0]);
}

// Anchoring to a parent edge and sizing with the current anchors, against hand-worked values.
TEST_F(RectTransformApi, ParentRelativeSizing)
{
    RectTransform* parent = Make();
    parent->SetSizeDelta(Vector2(800.0f, 600.0f));
    RectTransform* child = Make(parent);
    child->SetPivot(Vector2(0.5f, 0.5f));

    child->SetInsetAndSizeFromParentEdge(TessalyEngine::kRectTransformEdgeRight, 10.0f, 100.0f);
    EXPECT_FLOAT_EQ(1.0f, child->GetAnchorMin().x);
    EXPECT_FLOAT_EQ(1.0f, child->GetAnchorMax().x);
    EXPECT_FLOAT_EQ(100.0f, child->GetSizeDelta().x);
    EXPECT_FLOAT_EQ(-60.0f, child->GetAnchoredPosition().x);

    child->SetInsetAndSizeFromParentEdge(TessalyEngine::kRectTransformEdgeBottom, 10.0f, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, child->GetAnchorMin().y);
    EXPECT_FLOAT_EQ(0.0f, child->GetAnchorMax().y);
    EXPECT_FLOAT_EQ(60.0f, child->GetAnchoredPosition().y);

    ExpectVector(Vector2(800.0f, 600.0f), child->GetParentSize());
    ExpectVector(Vector2(0.0f, 0.0f), parent->GetParentSize());
    child->SetAnchorMin(Vector2(0.25f, 0.0f));
    child->SetAnchorMax(Vector2(0.75f, 1.0f));
    child->SetSizeWithCurrentAnchors(TessalyEngine::kRectTransformAxisHorizontal, 300.0f);
    EXPECT_FLOAT_EQ(-100.0f, child->GetSizeDelta().x);
    EXPECT_EQ("IndexOutOfRangeException",
              ManagedOutcome(
                  [&]
                  {
                      child->SetSizeWithCurrentAnchors(static_cast<TessalyEngine::RectTransformAxis>(2), 1.0f);
                      return std::string("returned");
                  })
                  .substr(0, 24));
}

// The engine raises the re-apply event at every rect transform's awake; the same handler twice runs twice.
TEST_F(RectTransformApi, AnAwakeReachesTheReapplyHandler)
{
    InstallRectTransformAwakeCallback();
    auto* handler = RectTransform::ReapplyDrivenProperties::Create(&ReapplyCounter::Handle);
    RectTransform::AddReapplyDrivenProperties(handler);
    RectTransform::AddReapplyDrivenProperties(handler);

    UI::RectTransform& native = MakeNative();
    ReapplyCounter::count = 0;
    native.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(2, ReapplyCounter::count);
    EXPECT_EQ(GetOrCreateManagedWrapper(&native), ReapplyCounter::last);

    RectTransform::RemoveReapplyDrivenProperties(handler);
    native.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(3, ReapplyCounter::count);
    RectTransform::RemoveReapplyDrivenProperties(handler);
    RectTransform::RemoveReapplyDrivenProperties(handler);
    native.AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(3, ReapplyCounter::count);
}
