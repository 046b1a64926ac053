#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

namespace Game
{
namespace
{
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

class UIDrawCallTest : public UiToolkitTest
{
protected:
    ~UIDrawCallTest() override { UIDrawCall::DisposeAll(); }

    static void AddVertices(UIDrawCall* drawCall, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            drawCall->vertices->Add(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            drawCall->textureCoordinates->Add(Vector2());
            drawCall->colours->Add(Color32());
        }
    }
};

std::vector<int32_t> Indices(pravix::Array<int32_t>* array)
{
    return std::vector<int32_t>(array->begin(), array->end());
}

TEST(UIDrawCallNames, VariantEndingsAndPrefixesComeOff)
{
    struct Case
    {
        const char* name;
        const char* base;
    };
    const Case cases[] = {{"Kite/Plain 2", "Kite/Plain"},
                          {"Kite/Plain 10", "Kite/Plain 10"},
                          {"Kite/Plain 0", "Kite/Plain 0"},
                          {"Veiled/Kite/Plain 3", "Kite/Plain"},
                          {"Kite/Plain (Legacy Clip)", "Kite/Plain"},
                          {"Veiled/Kite/Plain (Mask Clip)", "Kite/Plain"},
                          {"Kite/Unlit/Plain", "Kite/Plain"},
                          {"X 2", "X"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIDrawCall::BaseShaderName(pravix::String::FromUTF8(c.name))->ToUTF8(), c.base) << c.name;
}

TEST_F(UIDrawCallTest, QuadsShareOneIndexArrayPerQuadCount)
{
    pravix::Array<int32_t>* one = UIDrawCall::GetIndexBuffer(4, 6);
    EXPECT_EQ(Indices(one), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(UIDrawCall::GetIndexBuffer(4, 6), one);
    EXPECT_EQ(Indices(UIDrawCall::GetIndexBuffer(8, 12)), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));

    UIDrawCall* first = UIDrawCall::CreateObject(pravix::String::FromUTF8("first"));
    UIDrawCall* second = UIDrawCall::CreateObject(pravix::String::FromUTF8("second"));
    AddVertices(first, 4);
    first->FillMesh(1);
    AddVertices(second, 4);
    second->FillMesh(1);
    EXPECT_EQ(first->GetTriangleCount(), 2);
    EXPECT_EQ(first->GetMesh()->GetVertexCount(), 4);
    EXPECT_EQ(first->vertices->count, 0) << "a fill empties the lists";
}

TEST_F(UIDrawCallTest, SparseStoresAreTrimmedAndFullOnesHandedOverAsTheyAre)
{
    UIDrawCall* drawCall = UIDrawCall::CreateObject(nullptr);
    AddVertices(drawCall, 40);
    drawCall->FillMesh(10);
    ASSERT_EQ(drawCall->vertices->items->Length(), 64);
    EXPECT_EQ(drawCall->GetMesh()->GetVertexCount(), 64) << "the whole store reaches the mesh";

    AddVertices(drawCall, 8);
    drawCall->FillMesh(2);
    EXPECT_EQ(drawCall->vertices->items->Length(), 8);
    EXPECT_EQ(drawCall->colours->items->Length(), 8);
    EXPECT_EQ(drawCall->GetMesh()->GetVertexCount(), 8);

    pravix::Array<Vector3>* store = drawCall->vertices->items.Get();
    AddVertices(drawCall, 8);
    drawCall->FillMesh(2);
    EXPECT_EQ(drawCall->vertices->items.Get(), store) << "a full store is not reallocated";
    EXPECT_EQ(drawCall->GetMesh()->GetVertexCount(), 8);
    EXPECT_EQ(drawCall->GetBatchWidgetCount(), 2);
}

TEST_F(UIDrawCallTest, BadVertexCountsClearTheMeshAndNameTheCount)
{
    struct Case
    {
        int32_t vertices;
        const char* logged;
    };
    const Case cases[] = {
        {6, "A widget batch needs four vertices a quad, each with a texture coordinate and a colour; got 6 vertices"},
        {UIDrawCall::kVertexLimit, "One draw call cannot hold 65000 vertices; spread the widgets over more panels"}};
    for (const Case& c : cases)
    {
        UIDrawCall* drawCall = UIDrawCall::CreateObject(nullptr);
        AddVertices(drawCall, 4);
        drawCall->FillMesh(1);
        ASSERT_EQ(drawCall->GetMesh()->GetVertexCount(), 4);

        ExpectLoggedLine(c.logged);
        LogCapture log;
        AddVertices(drawCall, c.vertices);
        drawCall->FillMesh(1);
        EXPECT_EQ(drawCall->GetMesh()->GetVertexCount(), 0) << c.vertices;
        EXPECT_EQ(drawCall->GetTriangleCount(), c.vertices == 6 ? 2 : 0);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, c.logged);
        EXPECT_EQ(drawCall->vertices->count, 0);
    }
}

TEST_F(UIDrawCallTest, ReleasedDrawCallsArePooledAndReused)
{
    UIDrawCall* drawCall = UIDrawCall::CreateObject(pravix::String::FromUTF8("batch"));
    ASSERT_EQ(UIDrawCall::activeList->count, 1);
    UIDrawCall::Release(drawCall);
    EXPECT_EQ(UIDrawCall::activeList->count, 0);
    EXPECT_EQ(UIDrawCall::pooledList->count, 1);
    EXPECT_FALSE(drawCall->GetGameObject()->GetActiveSelf());

    // Released again while no longer active, it is left alone.
    UIDrawCall::Release(drawCall);
    EXPECT_EQ(UIDrawCall::pooledList->count, 1);

    EXPECT_EQ(UIDrawCall::CreateObject(pravix::String::FromUTF8("again")), drawCall);
    EXPECT_TRUE(drawCall->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(drawCall->GetGameObject()->GetName()->ToUTF8(), "again");
    EXPECT_EQ(UIDrawCall::pooledList->count, 0);
    EXPECT_EQ(UIDrawCall::CountForPanel(nullptr), 1);
}

TEST_F(UIDrawCallTest, WithoutAPanelTheRenderCallbackGetsTheBaseMaterial)
{
    ToolkitShaders shaders({"Kite/Plain"});
    auto* base = pravix::New<TessalyEngine::Material>(TessalyEngine::Shader::Find(pravix::Str("Kite/Plain"))).Get();
    UIDrawCall* drawCall = UIDrawCall::CreateObject(nullptr);
    drawCall->SetBatchMaterial(base);
    AddVertices(drawCall, 4);
    drawCall->FillMesh(1);
    std::vector<TessalyEngine::Material*> seen;
    drawCall->renderCallback =
        UIDrawCall::RenderCallback::Create([&seen](TessalyEngine::Material* material) { seen.push_back(material); });
    drawCall->OnWillRenderObject();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], base);
    EXPECT_EQ(drawCall->GetGeneratedMaterial(), nullptr);
    TessalyEngine::Object::DestroyImmediate(base);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
using TessalyEngine::Vector4;

class UIDrawCallMaterialTest : public UIDrawCallTest
{
protected:
    UIDrawCallMaterialTest() : clipPanel(MakeWith<KitePanel>("clip panel")) {}

    UIDrawCall* FilledFor(KitePanel* owner)
    {
        UIDrawCall* drawCall = UIDrawCall::Acquire(owner, nullptr, nullptr, nullptr);
        drawCall->panel = owner;
        AddVertices(drawCall, 4);
        drawCall->FillMesh(1);
        return drawCall;
    }
    static std::string ShaderName(UIDrawCall* drawCall)
    {
        return drawCall->GetGeneratedMaterial()->GetShader()->GetName()->ToUTF8();
    }

    KitePanel* clipPanel;
};

TEST_F(UIDrawCallMaterialTest, ClippingPicksTheVariantForItsLevelsOrFallsBack)
{
    struct Case
    {
        std::vector<const char*> shaders;
        bool nested;
        const char* picked;
        bool legacy;
    };
    const Case cases[] = {
        {{"Kite/Plain", "Veiled/Kite/Plain 1", "Kite/Plain 1"}, false, "Veiled/Kite/Plain 1", false},
        {{"Kite/Plain", "Kite/Plain 2"}, true, "Kite/Plain 2", false},
        {{"Kite/Plain", "Kite/Plain (Legacy Clip)"}, false, "Kite/Plain (Legacy Clip)", true},
        {{"Kite/Plain"}, false, "Kite/Plain", true},
    };
    KitePanel* inner = MakeWith<KitePanel>("inner", clipPanel->GetGameObject());
    clipPanel->clipping = KitePanel::kSoftClip;
    for (const Case& c : cases)
    {
        ToolkitShaders shaders(c.shaders);
        inner->clipping = c.nested ? KitePanel::kSoftClip : KitePanel::kNoClipping;
        UIDrawCall* drawCall = FilledFor(inner);
        ASSERT_NE(drawCall->GetGeneratedMaterial(), nullptr) << c.picked;
        EXPECT_EQ(ShaderName(drawCall), c.picked);
        EXPECT_EQ(drawCall->IsLegacyClipped(), c.legacy) << c.picked;
        UIDrawCall::DisposeAll();
    }
}

TEST_F(UIDrawCallMaterialTest, ClipInputsStayFiniteForAnEmptyRegion)
{
    ToolkitShaders shaders({"Kite/Plain", "Kite/Plain 1"});
    clipPanel->clipping = KitePanel::kSoftClip;
    clipPanel->clipSoftness = TessalyEngine::Vector2(10.0f, 0.0f);
    clipPanel->SetClipRegion(Vector4(10.0f, 0.0f, 0.0f, 40.0f));
    UIDrawCall* drawCall = FilledFor(clipPanel);
    drawCall->OnWillRenderObject();
    TessalyEngine::Material* material = drawCall->GetGeneratedMaterial();
    const TessalyEngine::Color range =
        material->GetColor(TessalyEngine::Shader::PropertyToID(pravix::Str("_KiteClipBox0")));
    const TessalyEngine::Color args =
        material->GetColor(TessalyEngine::Shader::PropertyToID(pravix::Str("_KiteClipEdge0")));
    for (float value : {range.r, range.g, range.b, range.a, args.r, args.g})
        EXPECT_TRUE(std::isfinite(value)) << value;
    EXPECT_FLOAT_EQ(range.a, 1.0f / 20.0f);
    EXPECT_FLOAT_EQ(args.g, 1000.0f) << "no softness is a hard edge";
    EXPECT_FLOAT_EQ(args.a, 1.0f) << "an unrotated panel";
}

TEST_F(UIDrawCallMaterialTest, NestedClipsCombineWithTheOuterPanelsTurn)
{
    ToolkitShaders shaders({"Kite/Plain", "Kite/Plain 2"});
    clipPanel->clipping = KitePanel::kSoftClip;
    clipPanel->SetClipRegion(Vector4(0.0f, 0.0f, 200.0f, 100.0f));
    clipPanel->GetTransform()->SetRotation(TessalyEngine::Quaternion::FromEuler(0.0f, 0.0f, 30.0f));
    KitePanel* inner = MakeWith<KitePanel>("inner", clipPanel->GetGameObject());
    inner->clipping = KitePanel::kSoftClip;
    inner->SetClipRegion(Vector4(5.0f, 0.0f, 40.0f, 20.0f));
    // Level with the world while its parent is turned, 10 units along the parent's own x axis.
    inner->GetTransform()->SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
    inner->GetTransform()->SetRotation(TessalyEngine::Quaternion::IdentityRotation());

    UIDrawCall* drawCall = FilledFor(inner);
    drawCall->OnWillRenderObject();
    TessalyEngine::Material* material = drawCall->GetGeneratedMaterial();
    auto vector = [material](const char* name)
    { return material->GetColor(TessalyEngine::Shader::PropertyToID(pravix::Str(name))); };
    const TessalyEngine::Color innerRange = vector("_KiteClipBox0");
    EXPECT_FLOAT_EQ(innerRange.r, -5.0f / 20.0f);
    EXPECT_FLOAT_EQ(vector("_KiteClipEdge0").a, 1.0f);

    // The outer region is seen from the inner panel: moved by the inner panel's place in it and turned
    // by the difference of their turns.
    const TessalyEngine::Color outerRange = vector("_KiteClipBox1");
    EXPECT_NEAR(outerRange.r, 10.0f / 100.0f, 1e-5f);
    EXPECT_NEAR(outerRange.b, 1.0f / 100.0f, 1e-7f);
    const TessalyEngine::Color outerArgs = vector("_KiteClipEdge1");
    EXPECT_NEAR(outerArgs.b, std::sin(30.0f * -0.017453292f), 1e-5f);
    EXPECT_NEAR(outerArgs.a, std::cos(30.0f * -0.017453292f), 1e-5f);
}

} // namespace
} // namespace Game
