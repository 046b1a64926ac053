#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/SpriteRenderNode.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace objecttransfertests;

constexpr const char* kExternalAlpha = "ETC1_EXTERNAL_ALPHA";

// A 64 x 32 pixel sprite "Leaf" of one quad on a game object "Bush" with a sprite renderer and one
// material "Tint"; a second sprite "Plain" without textures.
class SpriteRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Shader = NewTestObject<Shader>();
        m_Shader->SetName("Sprites/Test");
        m_Tint = Material::CreateFromShader(*m_Shader, 0);
        m_GameObject = NewGameObject("Bush");
        m_Renderer = AddTestComponent<SpriteRenderer>(*m_GameObject);
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterialID(m_Tint->GetInstanceID(), 0);
        m_Leaf = NewSprite("Leaf");
        m_Plain = NewSprite("Plain");
        m_Alpha = NewTestObject<Texture2D>();
        m_Alpha->ResetToDefaults();
        m_Leaf->GetRenderData().alphaTexture = PPtr<Texture2D>(m_Alpha);
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        for (Sprite* sprite : m_Sprites)
            Object::DestroyAndFree(sprite);
        Object::DestroyAndFree(m_Alpha);
        Object::DestroyAndFree(m_Tint);
        Object::DestroyAndFree(m_Shader);
    }

    Sprite* NewSprite(const char* name)
    {
        Sprite* sprite = NewTestObject<Sprite>();
        sprite->SetName(name);
        sprite->m_Rect = Rectf(0, 0, 64, 32);
        SharedSpriteRenderData& geometry = sprite->GetRenderData().GetSharedData();
        const Vector3f corners[4] = {{-0.32f, -0.16f, 0}, {-0.32f, 0.16f, 0}, {0.32f, 0.16f, 0}, {0.32f, -0.16f, 0}};
        for (const Vector3f& corner : corners)
            geometry.vertices.push_back(SpriteVertex{corner, Vector2f(0, 0)});
        for (uint16_t index : {0, 1, 2, 0, 2, 3})
            geometry.indices.push_back(index);
        m_Sprites.push_back(sprite);
        return sprite;
    }
    bool KeywordOn() const
    {
        const std::vector<EngineString> keywords = m_Tint->GetShaderKeywords();
        return std::find(keywords.begin(), keywords.end(), EngineString(kExternalAlpha)) != keywords.end();
    }

    Shader* m_Shader = nullptr;
    Material* m_Tint = nullptr;
    GameObject* m_GameObject = nullptr;
    SpriteRenderer* m_Renderer = nullptr;
    Sprite* m_Leaf = nullptr;
    Sprite* m_Plain = nullptr;
    Texture2D* m_Alpha = nullptr;
    std::vector<Sprite*> m_Sprites;
};

TEST_F(SpriteRendererTest, ANewSpriteIsFollowedAndTheSameOneAgainChangesNothing)
{
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetCachedSprite(), m_Leaf);
    EXPECT_EQ(m_Leaf->GetUsers().GetEntryCount(), 1u);
    EXPECT_TRUE(m_Renderer->transformDirty);
    EXPECT_TRUE(m_Renderer->boundsDirty);
    EXPECT_TRUE(KeywordOn());

    m_Renderer->GetWorldAABB();
    m_Tint->DisableKeyword(kExternalAlpha);
    const ShaderPropertySheet* sheet = m_Renderer->GetPropertySheet();
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    EXPECT_FALSE(m_Renderer->transformDirty);
    EXPECT_FALSE(m_Renderer->boundsDirty);
    EXPECT_FALSE(KeywordOn());
    EXPECT_EQ(m_Renderer->GetPropertySheet(), sheet);
}

TEST_F(SpriteRendererTest, AnAlphaTextureTurnsTheKeywordOnAndASpriteWithoutTurnsItOff)
{
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    EXPECT_TRUE(KeywordOn());
    m_Renderer->SetSprite(m_Plain->GetInstanceID());
    EXPECT_FALSE(KeywordOn());
    EXPECT_EQ(m_Leaf->GetUsers().GetEntryCount(), 0u);
    EXPECT_EQ(m_Plain->GetUsers().GetEntryCount(), 1u);

    // Without a texture the block binds nothing, with a zero texel size.
    const ShaderPropertySheet* sheet = m_Renderer->GetPropertySheet();
    ASSERT_NE(sheet, nullptr);
    const int32_t texelSize = sheet->Find(kShaderPropVector, FastPropertyName::IdFromName("_MainTex_TexelSize"));
    ASSERT_GE(texelSize, 0);
    const auto* texel = reinterpret_cast<const float*>(sheet->ValueAt(kShaderPropVector, texelSize));
    EXPECT_EQ(std::vector<float>(texel, texel + 4), std::vector<float>(4, 0.0f));
    EXPECT_GE(sheet->Find(kShaderPropTexture, FastPropertyName::IdFromName("_MainTex")), 0);
}

TEST_F(SpriteRendererTest, DestroyingTheSpriteStopsTheDrawingButKeepsTheReference)
{
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    const int32_t id = m_Leaf->GetInstanceID();
    m_Sprites.erase(std::find(m_Sprites.begin(), m_Sprites.end(), m_Leaf));
    Object::DestroyAndFree(m_Leaf);
    EXPECT_EQ(m_Renderer->GetCachedSprite(), nullptr);
    EXPECT_EQ(m_Renderer->GetSpriteID(), id);
    EXPECT_EQ(m_Renderer->GetSpriteRenderData(), nullptr);
}

TEST_F(SpriteRendererTest, FlipXMirrorsTheBoundsNotTheGeometry)
{
    m_Leaf->m_Offset = Vector2f(16, 0);
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Center.x, -0.16f);
    m_Renderer->m_FlipX = true;
    m_Renderer->BoundsChanged();
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Center.x, 0.16f);
    EXPECT_FLOAT_EQ(m_Renderer->GetLocalAABB().m_Extent.z, 0.1f);
    EXPECT_FLOAT_EQ(m_Leaf->GetRenderData().GetSharedData().vertices[0].pos.x, -0.32f);
}

TEST_F(SpriteRendererTest, TwoMaterialsGiveTheWarningAndNoNodeOnThePerRendererPath)
{
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(1, true));
    PageBumpAllocator allocator(queue.pages);
    const RenderNodeFillEntry entry{0.0f, 0, &allocator};
    ASSERT_EQ(m_Renderer->FillRenderNode(queue.GetNodes(), entry), 0);
    const auto* data = static_cast<const SpriteNodeData*>(queue.GetNode(0).customData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->geometry, &m_Leaf->GetRenderData().GetSharedData());
    EXPECT_EQ(data->geometry->GetRefCount(), 2);
    EXPECT_EQ(queue.GetNode(0).renderCallback, static_cast<RenderNodeCallback>(&DrawSpriteNode));

    m_Renderer->SetMaterialCount(2);
    LogCapture log;
    EXPECT_EQ(m_Renderer->FillRenderNode(queue.GetNodes(), entry), -1);
    EXPECT_EQ(m_Renderer->FillRenderNode(queue.GetNodes(), entry), -1);
    EXPECT_EQ(log.Count("Bush has more than 1 material attached to its SpriteRenderer. Use Debug "
                        "Inspector to reset the SpriteRenderer's material list."),
              2);
}

TEST_F(SpriteRendererTest, TheStoredFieldsFollowTheRendererFields)
{
    m_Renderer->SetSprite(m_Leaf->GetInstanceID());
    m_Renderer->m_Color = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f);
    m_Renderer->m_FlipY = true;
    const Bytes written = Write(*m_Renderer);
    SpriteRenderer* copy = ProduceNew<SpriteRenderer>();
    EXPECT_EQ(Read(*copy, written, false), written.size());
    EXPECT_EQ(copy->GetSpriteID(), m_Leaf->GetInstanceID());
    EXPECT_EQ(copy->m_Color, m_Renderer->m_Color);
    EXPECT_FALSE(copy->m_FlipX);
    EXPECT_TRUE(copy->m_FlipY);
    // Sprite reference (12 bytes), colour (16), two flags and their padding (4) end the form.
    const Bytes tail(written.end() - 4, written.end());
    EXPECT_EQ(tail, Bytes({0, 1, 0, 0}));
    Object::DestroyAndFree(copy);

    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    m_Renderer->TransferTypeTree(transfer);
    const std::string dump = Dump(tree);
    EXPECT_EQ(dump.substr(dump.find("  m_Sprite")), R"(  m_Sprite (PPtr<Sprite>) size=12 index=42 flags=0x0
    m_FileID (int) size=4 index=43 flags=0x1
    m_PathID (SInt64) size=8 index=44 flags=0x1
  m_Color (ColorRGBA) size=16 index=45 flags=0x204000
    r (float) size=4 index=46 flags=0x200001
    g (float) size=4 index=47 flags=0x200001
    b (float) size=4 index=48 flags=0x200001
    a (float) size=4 index=49 flags=0x200001
  m_FlipX (bool) size=1 index=50 flags=0x0
  m_FlipY (bool) size=1 index=51 flags=0x4000
)");
}
TEST_F(SpriteRendererTest, TheJobFormLeavesStaleAndDirtyRenderersToTheMainThread)
{
    // Fresh texture coordinates for the leaf; the plain sprite's stay stale without a texture.
    m_Leaf->GetRenderData().texture = PPtr<Texture2D>(m_Alpha);
    m_Leaf->GetRenderData().UpdateUVs(true, m_Leaf->m_Pivot, m_Leaf->m_Rect);
    ASSERT_FALSE(m_Leaf->GetRenderData().AreUVsStale());
    // 0 clean, 1 dirty with two materials, 2 showing the stale sprite, 3 without a sprite.
    std::vector<GameObject*> holders;
    std::vector<RendererSceneItem> items(4);
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 4; ++i)
    {
        holders.push_back(NewGameObject("Sprite"));
        renderers.push_back(AddTestComponent<SpriteRenderer>(*holders.back()));
        renderers.back()->SetSprite(i == 3 ? 0 : (i == 2 ? m_Plain : m_Leaf)->GetInstanceID());
        renderers.back()->GetWorldAABB();
        items[i].renderer = renderers.back();
    }
    renderers[1]->SetMaterialCount(2);
    renderers[1]->SetMaterialID(m_Tint->GetInstanceID(), 0);
    renderers[1]->SetMaterialID(m_Tint->GetInstanceID(), 1);
    renderers[1]->transformDirty = true;

    std::vector<int32_t> visible = {0, 1, 2, 3};
    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize_fill(4, RenderNode{}, true));
    auto extraction = std::make_unique<RenderNodeExtraction>();
    RenderNodeJobState state;
    state.nodes = queue.GetNodes();
    state.allocator.emplace(queue.pages);
    state.extraction = extraction.get();
    state.list = RendererSource{nullptr, items.data(), items.size()};
    state.visibleIndices = visible.data();
    state.visibleCount = visible.size();
    state.endPosition = visible.size();
    ExtractSpriteNodesOnJob(state);
    EXPECT_EQ(state.position, 4u);
    EXPECT_EQ(state.writeIndex, 1u);
    ASSERT_EQ(state.deferred.size(), 2u);
    EXPECT_EQ(state.deferred[0].position, 1u);
    EXPECT_EQ(state.deferred[1].position, 2u);
    EXPECT_EQ(queue.GetNode(0).renderer, renderers[0]);
    EXPECT_EQ(queue.GetNode(0).batchFlags, uint32_t(RenderNode::kMayJoinGroup));

    const std::vector<uint32_t> deferred = {state.deferred[0].position, state.deferred[1].position};
    for (uint32_t position : deferred)
    {
        state.position = position;
        state.endPosition = position + 1;
        ExtractSpriteNodesOnMainThread(state);
    }
    EXPECT_EQ(state.writeIndex, 3u);
    EXPECT_FALSE(renderers[1]->transformDirty);
    EXPECT_EQ(queue.GetNode(1).renderer, renderers[1]);
    EXPECT_EQ(queue.GetNode(1).materialCount, 2);
    EXPECT_EQ(queue.GetNode(2).renderer, renderers[2]);
    for (GameObject* holder : holders)
        DestroyGameObject(holder);
}
} // namespace
