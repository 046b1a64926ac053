#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/RectTransformUtility.h"

namespace
{
using TessalyEngine::RectTransform;
using TessalyEngine::RectTransformUtility;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using ManagedCanvas = TessalyEngine::Canvas;

class CanvasApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (GameObject* root : m_Roots)
            DestroyGameObjectHierarchy(*root);
        EngineApiTest::TearDown();
    }

    UI::RectTransform& MakeRect(UI::RectTransform* parent = nullptr)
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

    UI::Canvas& AddCanvas(UI::RectTransform& rect)
    {
        auto* canvas = static_cast<UI::Canvas*>(
            Object::Produce(UI::Canvas::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        canvas->ResetToDefaults();
        rect.GetGameObject().AttachComponent(*canvas);
        return *canvas;
    }

    template <class T> T* Managed(Object& native) { return static_cast<T*>(GetOrCreateManagedWrapper(&native)); }

    std::vector<GameObject*> m_Roots;
};

struct Runs
{
    static inline std::atomic<int> count{0};
    static void Count() { count++; }
    static void Other() {}
};
} // namespace

// Sorting order keeps 16 signed bits on a root and is the root's on a nested canvas until it overrides
// sorting, which a root cannot; the scale factor has a floor and ignores NaN; a camera mode whose camera
// is gone reads as overlay.
TEST_F(CanvasApi, RootAndNestedCanvasPropertiesFollowTheRoot)
{
    UI::RectTransform& rootRect = MakeRect();
    auto* root = Managed<ManagedCanvas>(AddCanvas(rootRect));
    auto* nested = Managed<ManagedCanvas>(AddCanvas(MakeRect(&rootRect)));
    EXPECT_TRUE(root->GetIsRootCanvas());
    EXPECT_FALSE(nested->GetIsRootCanvas());
    EXPECT_EQ(root, nested->GetRootCanvas());

    root->SetSortingOrder(70000);
    EXPECT_EQ(4464, root->GetSortingOrder());
    nested->SetSortingOrder(12);
    EXPECT_EQ(4464, nested->GetSortingOrder());
    root->SetOverrideSorting(true);
    EXPECT_FALSE(root->GetOverrideSorting());
    nested->SetOverrideSorting(true);
    EXPECT_TRUE(nested->GetOverrideSorting());
    nested->SetSortingOrder(12);
    EXPECT_EQ(12, nested->GetSortingOrder());
    EXPECT_EQ(4464, root->GetSortingOrder());

    root->SetScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(0.0001f, root->GetScaleFactor());
    root->SetScaleFactor(2.0f);
    root->SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(2.0f, nested->GetScaleFactor());
    root->SetReferencePixelsPerUnit(-3.0f);
    EXPECT_FLOAT_EQ(0.0001f, root->GetReferencePixelsPerUnit());

    UI::Canvas& native = *static_cast<UI::Canvas*>(root->GetCachedPtr());
    auto* camera =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    native.SetRenderMode(UI::kScreenSpaceCamera);
    native.SetCamera(camera);
    EXPECT_EQ(TessalyEngine::kRenderModeScreenSpaceCamera, root->GetRenderMode());
    Object::DestroyAndFree(camera);
    EXPECT_EQ(TessalyEngine::kRenderModeScreenSpaceOverlay, nested->GetRenderMode());
    EXPECT_EQ(nullptr, root->GetWorldCamera());
}

// The same handler added twice runs twice; removed once it runs once; one never added removes nothing.
TEST_F(CanvasApi, WillRenderHandlersRunOncePerAddition)
{
    auto* handler = ManagedCanvas::WillRenderCanvases::Create(&Runs::Count);
    auto* stranger = ManagedCanvas::WillRenderCanvases::Create(&Runs::Other);
    Runs::count = 0;
    ManagedCanvas::SendWillRenderCanvases();
    EXPECT_EQ(0, Runs::count);
    ManagedCanvas::AddWillRenderCanvases(handler);
    ManagedCanvas::AddWillRenderCanvases(handler);
    ManagedCanvas::ForceUpdateCanvases();
    EXPECT_EQ(2, Runs::count);
    ManagedCanvas::RemoveWillRenderCanvases(stranger);
    ManagedCanvas::RemoveWillRenderCanvases(handler);
    ManagedCanvas::SendWillRenderCanvases();
    EXPECT_EQ(3, Runs::count);
    ManagedCanvas::RemoveWillRenderCanvases(handler);
    ManagedCanvas::SendWillRenderCanvases();
    EXPECT_EQ(3, Runs::count);
}

// Eight threads adding and removing at once lose no handler; the handlers they leave go again after.
TEST_F(CanvasApi, ConcurrentSubscribersLoseNoHandler)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    // Held in a managed array: a removal takes off the last equal handler, which may be another thread's, so
    // the list need not hold these very objects at the end, and a plain vector would not keep them.
    auto* left = pravix::Array<pravix::Ref<ManagedCanvas::WillRenderCanvases>>::New(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back(
            [&left, t]
            {
                pravix::Thread* attached = pravix::AttachThread();
                auto* mine = ManagedCanvas::WillRenderCanvases::Create(&Runs::Count);
                for (int i = 0; i < kRounds; i++)
                {
                    ManagedCanvas::AddWillRenderCanvases(mine);
                    ManagedCanvas::RemoveWillRenderCanvases(mine);
                }
                ManagedCanvas::AddWillRenderCanvases(mine);
                left->Data()[t] = mine;
                pravix::DetachThread(attached);
            });
    for (std::thread& thread : threads)
        thread.join();
    Runs::count = 0;
    ManagedCanvas::SendWillRenderCanvases();
    EXPECT_EQ(kThreads, Runs::count);
    for (ManagedCanvas::WillRenderCanvases* handler : *left)
        ManagedCanvas::RemoveWillRenderCanvases(handler);
    Runs::count = 0;
    ManagedCanvas::SendWillRenderCanvases();
    EXPECT_EQ(0, Runs::count);
}

// Without a camera a screen point lands on a rect facing the screen at (x, y, 0); a rect edge-on to the
// ray is missed; the hit test and pixel snapping take null rect transforms.
TEST_F(CanvasApi, ScreenPointsOnRectTransforms)
{
    auto* rect = Managed<RectTransform>(MakeRect());
    rect->SetSizeDelta(Vector2(100.0f, 50.0f));
    Vector3 world(9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, Vector2(12.0f, -7.0f), nullptr, world));
    EXPECT_NEAR(12.0f, world.x, 1e-4f);
    EXPECT_NEAR(-7.0f, world.y, 1e-4f);
    EXPECT_NEAR(0.0f, world.z, 1e-4f);
    Vector2 local;
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2(12.0f, -7.0f), nullptr, local));
    EXPECT_NEAR(12.0f, local.x, 1e-4f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, Vector2(10.0f, 10.0f), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, Vector2(60.0f, 10.0f), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2(10.0f, 10.0f), nullptr));
    const TessalyEngine::Rect none = RectTransformUtility::PixelAdjustRect(nullptr, nullptr);
    EXPECT_EQ(0.0f, none.width);
    const Vector2 unchanged = RectTransformUtility::PixelAdjustPoint(Vector2(1.25f, 2.5f), rect, nullptr);
    EXPECT_EQ(1.25f, unchanged.x);

    // Turns the rect's back axis exactly onto -x: the plane contains the ray's direction.
    rect->SetRotation(TessalyEngine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, Vector2(12.0f, -7.0f), nullptr, world));
    EXPECT_EQ(0.0f, world.x);
    EXPECT_EQ(0.0f, world.y);
    EXPECT_EQ(0.0f, world.z);
}

// Flipping twice restores the layout, children included; keeping the positioning flips only the pivot.
TEST_F(CanvasApi, FlippingLayouts)
{
    UI::RectTransform& parentNative = MakeRect();
    auto* parent = Managed<RectTransform>(parentNative);
    auto* child = Managed<RectTransform>(MakeRect(&parentNative));
    parent->SetSizeDelta(Vector2(400.0f, 300.0f));
    child->SetAnchorMin(Vector2(0.1f, 0.2f));
    child->SetAnchorMax(Vector2(0.3f, 0.9f));
    child->SetPivot(Vector2(0.25f, 0.75f));
    child->SetAnchoredPosition(Vector2(5.0f, -8.0f));
    child->SetSizeDelta(Vector2(10.0f, 20.0f));

    RectTransformUtility::FlipLayoutOnAxis(parent, 0, false, true);
    EXPECT_FLOAT_EQ(0.7f, child->GetAnchorMin().x);
    EXPECT_FLOAT_EQ(0.9f, child->GetAnchorMax().x);
    EXPECT_FLOAT_EQ(0.75f, child->GetPivot().x);
    EXPECT_FLOAT_EQ(-5.0f, child->GetAnchoredPosition().x);
    RectTransformUtility::FlipLayoutOnAxis(parent, 0, false, true);
    EXPECT_FLOAT_EQ(0.1f, child->GetAnchorMin().x);
    EXPECT_FLOAT_EQ(0.3f, child->GetAnchorMax().x);
    EXPECT_FLOAT_EQ(0.25f, child->GetPivot().x);
    EXPECT_FLOAT_EQ(5.0f, child->GetAnchoredPosition().x);

    RectTransformUtility::FlipLayoutOnAxis(child, 1, true, false);
    EXPECT_FLOAT_EQ(0.25f, child->GetPivot().y);
    EXPECT_FLOAT_EQ(-8.0f, child->GetAnchoredPosition().y);
    EXPECT_FLOAT_EQ(0.2f, child->GetAnchorMin().y);

    RectTransformUtility::FlipLayoutAxes(child, false, false);
    EXPECT_FLOAT_EQ(20.0f, child->GetSizeDelta().x);
    EXPECT_FLOAT_EQ(0.2f, child->GetAnchorMin().x);
    EXPECT_FLOAT_EQ(0.1f, child->GetAnchorMin().y);
    RectTransformUtility::FlipLayoutOnAxis(nullptr, 0, false, true);
    RectTransformUtility::FlipLayoutAxes(nullptr, false, true);
}
