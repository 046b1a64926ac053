#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Pravix/TextRenderingManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "managed/engine/CanvasRenderer.h"

namespace
{
using TessalyEngine::CanvasRenderer;
using TessalyEngine::Color32;
using TessalyEngine::UIVertex;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;
template <class T> using List = pravix::List<T>;

struct Streams
{
    List<Vector3>* positions = pravix::NewObject<List<Vector3>>();
    List<Color32>* colors = pravix::NewObject<List<Color32>>();
    List<Vector2>* uv0s = pravix::NewObject<List<Vector2>>();
    List<Vector2>* uv1s = pravix::NewObject<List<Vector2>>();
    List<Vector3>* normals = pravix::NewObject<List<Vector3>>();
    List<Vector4>* tangents = pravix::NewObject<List<Vector4>>();
    List<int32_t>* indices = pravix::NewObject<List<int32_t>>();

    void Split(List<UIVertex>* vertices)
    {
        CanvasRenderer::SplitUIVertexStreams(vertices, positions, colors, uv0s, uv1s, normals, tangents, indices);
    }
    void Create(List<UIVertex>* vertices)
    {
        CanvasRenderer::CreateUIVertexStream(vertices, positions, colors, uv0s, uv1s, normals, tangents, indices);
    }
};

UIVertex VertexNumber(int i)
{
    const float f = static_cast<float>(i);
    return UIVertex{Vector3(f, f + 0.5f, -f), Vector3(0.0f, 0.0f, -1.0f), Color32(static_cast<uint8_t>(i), 2, 3, 255),
                    Vector2(f * 0.25f, 1.0f), Vector2(0.0f, f),           Vector4(1.0f, 0.0f, 0.0f, -f)};
}

List<UIVertex>* VertexList(int count)
{
    auto* list = pravix::NewObject<List<UIVertex>>();
    for (int i = 0; i < count; i++)
        list->Add(VertexNumber(i));
    return list;
}

bool SameVertex(const UIVertex& a, const UIVertex& b)
{
    return std::memcmp(&a, &b, sizeof(UIVertex)) == 0;
}

// The list's backing array, as the streams see it.
pravix::Object* ItemsOf(pravix::Object* list)
{
    return *reinterpret_cast<pravix::Object**>(reinterpret_cast<char*>(list) + 16);
}

int32_t VersionOf(pravix::Object* list)
{
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(list) + 28);
}

class CanvasRendererApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (GameObject* root : m_Roots)
            DestroyGameObjectHierarchy(*root);
        EngineApiTest::TearDown();
    }

    template <class Native> Native& MakeNative()
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        auto* rect = static_cast<UI::RectTransform*>(
            Object::Produce(UI::RectTransform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        rect->ResetToDefaults();
        gameObject->AttachComponent(*rect);
        auto* component = static_cast<Native*>(
            Object::Produce(Native::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        component->ResetToDefaults();
        gameObject->AttachComponent(*component);
        gameObject->Activate();
        m_Roots.push_back(gameObject);
        return *component;
    }

    template <class Managed, class Native> Managed* Make()
    {
        return static_cast<Managed*>(GetOrCreateManagedWrapper(&MakeNative<Native>()));
    }

    std::vector<GameObject*> m_Roots;
};
} // namespace

// Split then build with the identity indices gives the vertices back, each attribute from its field.
TEST_F(CanvasRendererApi, SplitThenCreateGivesTheVerticesBack)
{
    List<UIVertex>* vertices = VertexList(5);
    Streams streams;
    streams.Split(vertices);
    ASSERT_EQ(5, streams.indices->Count());
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(i, streams.indices->operator[](i));
        EXPECT_EQ(VertexNumber(i).uv1.y, streams.uv1s->operator[](i).y);
        EXPECT_EQ(static_cast<uint8_t>(i), streams.colors->operator[](i).r);
        EXPECT_EQ(-static_cast<float>(i), streams.tangents->operator[](i).w);
    }

    List<UIVertex>* rebuilt = pravix::NewObject<List<UIVertex>>();
    streams.Create(rebuilt);
    ASSERT_EQ(5, rebuilt->Count());
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(SameVertex(VertexNumber(i), rebuilt->operator[](i))) << i;

    // Indices pick vertices in their own order, repeats included.
    streams.indices->Clear();
    for (int32_t index : {4, 0, 4})
        streams.indices->Add(index);
    streams.Create(rebuilt);
    ASSERT_EQ(3, rebuilt->Count());
    EXPECT_TRUE(SameVertex(VertexNumber(4), rebuilt->operator[](0)));
    EXPECT_TRUE(SameVertex(VertexNumber(0), rebuilt->operator[](1)));
    EXPECT_TRUE(SameVertex(VertexNumber(4), rebuilt->operator[](2)));
}

// Backing arrays long enough are kept with their tails; shorter ones are replaced by exactly n elements;
// an empty split sets counts to 0, advances versions and keeps the arrays.
TEST_F(CanvasRendererApi, TargetArraysAreKeptWhenLongEnoughAndReplacedByExactlyNOtherwise)
{
    Streams streams;
    for (int i = 0; i < 8; i++)
        streams.positions->Add(Vector3(99.0f, 99.0f, 99.0f));
    streams.normals->Add(Vector3(1.0f, 1.0f, 1.0f));
    pravix::Object* longArray = ItemsOf(streams.positions);
    pravix::Object* shortArray = ItemsOf(streams.normals);

    streams.Split(VertexList(6));
    EXPECT_EQ(longArray, ItemsOf(streams.positions));
    EXPECT_EQ(6, streams.positions->Count());
    EXPECT_EQ(99.0f, static_cast<pravix::Array<Vector3>*>(longArray)->Data()[7].x) << "the tail is left alone";
    EXPECT_NE(shortArray, ItemsOf(streams.normals));
    EXPECT_EQ(6, static_cast<pravix::Array<Vector3>*>(ItemsOf(streams.normals))->Length());
    EXPECT_EQ(6, static_cast<pravix::Array<Vector2>*>(ItemsOf(streams.uv0s))->Length()) << "a list without an array";

    pravix::Object* lists[] = {streams.positions, streams.colors,   streams.uv0s,   streams.uv1s,
                               streams.normals,   streams.tangents, streams.indices};
    std::vector<pravix::Object*> arrays;
    std::vector<int32_t> versions;
    for (pravix::Object* list : lists)
    {
        arrays.push_back(ItemsOf(list));
        versions.push_back(VersionOf(list));
    }
    streams.Split(pravix::NewObject<List<UIVertex>>());
    for (size_t i = 0; i < std::size(lists); i++)
    {
        EXPECT_EQ(0, *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(lists[i]) + 24)) << i;
        EXPECT_EQ(versions[i] + 1, VersionOf(lists[i])) << i;
        EXPECT_EQ(arrays[i], ItemsOf(lists[i])) << i;
    }
}

// A steady rebuild allocates nothing managed once the lists have their arrays.
TEST_F(CanvasRendererApi, ASecondSplitOfAnUnchangedListAllocatesNoManagedMemory)
{
    List<UIVertex>* vertices = VertexList(1000);
    Streams streams;
    streams.Split(vertices);
    const uint64_t before = pravix::ThreadAllocationCount();
    streams.Split(vertices);
    EXPECT_EQ(before, pravix::ThreadAllocationCount());
}

// Null lists and indices past an attribute list are refused before any list changes.
TEST_F(CanvasRendererApi, NullListsAndIndicesOutsideTheAttributesAreRefusedBeforeAnyWrite)
{
    Streams streams;
    streams.Split(VertexList(2));
    List<UIVertex>* rebuilt = VertexList(1);
    const int32_t version = VersionOf(rebuilt);
    streams.indices->Add(2);
    EXPECT_EQ("ArgumentException", ManagedOutcome(
                                       [&]
                                       {
                                           streams.Create(rebuilt);
                                           return std::string("returned");
                                       })
                                       .substr(0, 17));
    EXPECT_EQ(version, VersionOf(rebuilt));
    EXPECT_EQ(1, rebuilt->Count());

    const int32_t positionsVersion = VersionOf(streams.positions);
    EXPECT_EQ("ArgumentException", ManagedOutcome(
                                       [&]
                                       {
                                           CanvasRenderer::SplitUIVertexStreams(
                                               VertexList(2), streams.positions, streams.colors, nullptr, streams.uv1s,
                                               streams.normals, streams.tangents, streams.indices);
                                           return std::string("returned");
                                       })
                                       .substr(0, 17));
    EXPECT_EQ(positionsVersion, VersionOf(streams.positions));
}

TEST_F(CanvasRendererApi, TheTextTableFindsTheVertexClass)
{
    BuildTextRenderingManagedTypeTable();
    EXPECT_EQ(pravix::ClassOf<UIVertex>(), GetTextRenderingManagedTypeTable().uiVertex);
}

// Material slots: out-of-range indices are logged and change nothing; the material-and-texture form
// makes one slot when there is none and keeps a larger count.
TEST_F(CanvasRendererApi, MaterialSlotsRefuseIndicesOutsideThem)
{
    ExpectLoggedLine("Failed setting material. Index is out of bounds.");
    CanvasRenderer* renderer = Make<CanvasRenderer, UI::CanvasRenderer>();
    renderer->SetMaterialCount(2);
    LogCapture log;
    renderer->SetMaterial(nullptr, -1);
    renderer->SetMaterial(nullptr, 2);
    EXPECT_EQ(2, log.Count("Failed setting material. Index is out of bounds."));
    EXPECT_EQ(2, renderer->GetMaterialCount());

    renderer->SetMaterialCount(0);
    renderer->SetMaterial(nullptr, static_cast<TessalyEngine::Object*>(nullptr));
    EXPECT_EQ(1, renderer->GetMaterialCount());
    renderer->SetMaterialCount(3);
    renderer->SetMaterial(nullptr, static_cast<TessalyEngine::Object*>(nullptr));
    EXPECT_EQ(3, renderer->GetMaterialCount());
}

// Colour, clipping, cull and depth as the renderer keeps them.
TEST_F(CanvasRendererApi, RendererStateCrossesTheBoundary)
{
    UI::CanvasRenderer& native = MakeNative<UI::CanvasRenderer>();
    auto* renderer = static_cast<CanvasRenderer*>(GetOrCreateManagedWrapper(&native));
    renderer->SetColor(TessalyEngine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(0.75f, renderer->GetColor().b);
    EXPECT_EQ(0x840, native.GetChangeMask() & 0x840);
    renderer->EnableRectClipping(TessalyEngine::Rect(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(native.IsClipping());
    EXPECT_EQ(4.0f, native.GetClipRect().height);
    renderer->DisableRectClipping();
    EXPECT_FALSE(native.IsClipping());
    renderer->SetCull(true);
    EXPECT_TRUE(renderer->GetCull());
    EXPECT_EQ(-1, renderer->GetAbsoluteDepth());
    EXPECT_EQ((native.GetChangeMask() & 0x407) != 0, renderer->GetHasMoved());
    renderer->Clear();
    EXPECT_EQ(0, renderer->GetMaterialCount());
    EXPECT_EQ(1.0f, renderer->GetColor().r);
    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome([] { return std::to_string(pravix::NewObject<CanvasRenderer>()->GetCull()); }));
}

TEST_F(CanvasRendererApi, CanvasGroupAlphaIsClampedAndTheRaycastFilterIgnoresItsArguments)
{
    auto* group = Make<TessalyEngine::CanvasGroup, UI::CanvasGroup>();
    group->SetAlpha(2.0f);
    EXPECT_EQ(1.0f, group->GetAlpha());
    group->SetAlpha(-1.0f);
    EXPECT_EQ(0.0f, group->GetAlpha());
    const bool blocks = group->GetBlocksRaycasts();
    EXPECT_EQ(blocks, group->IsRaycastLocationValid(Vector2(1.0f, 2.0f), nullptr));
    EXPECT_EQ(blocks, group->IsRaycastLocationValid(Vector2(-500.0f, 9.0f), group));
    EXPECT_TRUE(group->GetInteractable());
    EXPECT_FALSE(group->GetIgnoreParentGroups());
}
