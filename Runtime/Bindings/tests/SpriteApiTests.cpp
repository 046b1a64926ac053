#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "managed/engine/SortingLayer.h"
#include "managed/engine/Sprite.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/engine/Sprites/DataUtility.h"
#include "managed/engine/TextAsset.h"

namespace
{
using TessalyEngine::Vector4;
using TessalyEngine::Sprites::DataUtility;
using ManagedSprite = TessalyEngine::Sprite;

template <class Function> Function Resolve(const char* name)
{
    return reinterpret_cast<Function>(pravix::ResolveInternalCall(name));
}

std::vector<float> Floats(const Vector4& v)
{
    return {v.x, v.y, v.z, v.w};
}

template <class Call> std::string Outcome(Call call)
{
    return ManagedOutcome(
        [&]
        {
            call();
            return std::string("returned");
        });
}

class SpriteApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
        {
            object->CleanupBeforeDestroy();
            Object::DestroyAndFree(object);
        }
        EngineApiTest::TearDown();
    }

    template <class T> T* Make()
    {
        auto* object =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    Sprite* MakeSprite(float width, float height)
    {
        Sprite* sprite = Make<Sprite>();
        sprite->m_Rect = Rectf(0, 0, width, height);
        return sprite;
    }
    Texture2D* MakeTexture(int32_t width, int32_t height)
    {
        Texture2D* texture = Make<Texture2D>();
        texture->ResetToDefaults();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, nullptr));
        return texture;
    }
    static ManagedSprite* Managed(Sprite* sprite)
    {
        return pravix::Cast<ManagedSprite>(GetOrCreateManagedWrapper(sprite));
    }

    std::vector<Object*> m_Objects;
};
} // namespace

// A 100 × 50 sprite at 100 pixels per unit: a box 1 × 0.5 around the pivot, 0.1 deep either side.
TEST_F(SpriteApi, BoundsRectAndPixelsPerUnitComeFromTheSprite)
{
    Sprite* sprite = MakeSprite(100, 50);
    sprite->m_PixelsToUnits = 100;
    sprite->m_Border = Vector4f(1, 2, 3, 4);
    ManagedSprite* managed = Managed(sprite);
    ASSERT_NE(managed, nullptr);

    const TessalyEngine::Bounds bounds = managed->GetBounds();
    EXPECT_EQ(std::vector<float>({bounds.center.x, bounds.center.y, bounds.center.z}), std::vector<float>(3, 0.0f));
    EXPECT_FLOAT_EQ(bounds.extents.x, 0.5f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 0.25f);
    EXPECT_FLOAT_EQ(bounds.extents.z, 0.1f);
    const TessalyEngine::Rect rect = managed->GetRect();
    EXPECT_EQ(std::vector<float>({rect.x, rect.y, rect.width, rect.height}), std::vector<float>({0, 0, 100, 50}));
    EXPECT_EQ(managed->GetPixelsPerUnit(), 100.0f);
    EXPECT_EQ(Floats(managed->GetBorder()), std::vector<float>({1, 2, 3, 4}));
}

// A 64² sprite at the corner of a 128² texture with a border of 16: the UI's slices in texture
// coordinates. Without its texture the sprite spans the whole UV square.
TEST_F(SpriteApi, DataUtilityGivesTheUVRectanglesPaddingAndMinimumSize)
{
    Texture2D* texture = MakeTexture(128, 128);
    Sprite* sprite = MakeSprite(64, 64);
    sprite->m_Border = Vector4f(16, 16, 16, 16);
    sprite->GetRenderData().texture = PPtr<Texture2D>(texture);
    sprite->GetRenderData().textureRect = Rectf(0, 0, 64, 64);
    ManagedSprite* managed = Managed(sprite);

    EXPECT_EQ(Floats(DataUtility::GetOuterUV(managed)), std::vector<float>({0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(Floats(DataUtility::GetInnerUV(managed)), std::vector<float>({0.125f, 0.125f, 0.375f, 0.375f}));
    EXPECT_EQ(Floats(DataUtility::GetPadding(managed)), std::vector<float>(4, 0.0f));
    const TessalyEngine::Vector2 minimum = DataUtility::GetMinSize(managed);
    EXPECT_EQ(std::vector<float>({minimum.x, minimum.y}), std::vector<float>({32, 32}));
    EXPECT_EQ(managed->GetTexture(), GetOrCreateManagedWrapper(texture));
    EXPECT_EQ(managed->GetAssociatedAlphaSplitTexture(), nullptr);

    // Trimmed by 4 on the left and 2 at the bottom to 56 × 60: the padding is the margins cut off.
    sprite->GetRenderData().textureRect = Rectf(8, 8, 56, 60);
    sprite->GetRenderData().textureRectOffset = Vector2f(4, 2);
    EXPECT_EQ(Floats(DataUtility::GetPadding(managed)), std::vector<float>({4, 2, 4, 2}));

    sprite->GetRenderData().texture = PPtr<Texture2D>();
    EXPECT_EQ(Floats(DataUtility::GetOuterUV(managed)), std::vector<float>({0, 0, 1, 1}));
    EXPECT_EQ(Floats(DataUtility::GetInnerUV(managed)), std::vector<float>({0, 0, 1, 1}));
    EXPECT_EQ(managed->GetTexture(), nullptr);
}

// Only rectangle packing keeps a texture rectangle: a tightly packed sprite raises for it and its offset.
TEST_F(SpriteApi, ATightlyPackedSpriteRaisesForItsTextureRectangle)
{
    Sprite* sprite = MakeSprite(32, 32);
    sprite->GetRenderData().textureRect = Rectf(10, 20, 30, 31);
    sprite->GetRenderData().textureRectOffset = Vector2f(1, 2);
    ManagedSprite* managed = Managed(sprite);

    EXPECT_FALSE(managed->GetPacked());
    sprite->GetRenderData().settingsRaw = 3;
    EXPECT_TRUE(managed->GetPacked());
    const TessalyEngine::Rect rect = managed->GetTextureRect();
    EXPECT_EQ(std::vector<float>({rect.x, rect.y, rect.width, rect.height}), std::vector<float>({10, 20, 30, 31}));
    const TessalyEngine::Vector2 offset = managed->GetTextureRectOffset();
    EXPECT_EQ(std::vector<float>({offset.x, offset.y}), std::vector<float>({1, 2}));

    sprite->GetRenderData().settingsRaw = 1;
    EXPECT_TRUE(managed->GetPacked());
    EXPECT_EQ("TessalyException: Sprite is not rectangle-packed. TextureRect is invalid.",
              Outcome([&] { managed->GetTextureRect(); }));
    EXPECT_EQ("TessalyException: Sprite is not rectangle-packed. TextureRectOffset is invalid.",
              Outcome([&] { managed->GetTextureRectOffset(); }));
    // The native side writes nothing before it raises.
    const auto textureRect =
        Resolve<void (*)(pravix::Object*, TessalyEngine::Rect*)>("TessalyEngine.Sprite::INTERNAL_get_textureRect");
    ASSERT_NE(textureRect, nullptr);
    TessalyEngine::Rect untouched(7, 7, 7, 7);
    Outcome([&] { textureRect(managed, &untouched); });
    EXPECT_EQ(std::vector<float>({untouched.x, untouched.y, untouched.width, untouched.height}),
              std::vector<float>(4, 7.0f));
}

// The static members take their sprite as an argument: a null or destroyed one raises the empty
// null-reference exception.
TEST_F(SpriteApi, ANullOrDestroyedSpriteRaisesNullReference)
{
    Sprite* sprite = Make<Sprite>();
    ManagedSprite* managed = Managed(sprite);
    m_Objects.clear();
    Object::DestroyAndFree(sprite);
    for (ManagedSprite* target : {static_cast<ManagedSprite*>(nullptr), managed})
    {
        EXPECT_EQ("NullReferenceException: ", Outcome([&] { DataUtility::GetOuterUV(target); }));
        EXPECT_EQ("NullReferenceException: ", Outcome([&] { DataUtility::GetMinSize(target); }));
    }
    EXPECT_EQ("NullReferenceException: ", Outcome([&] { managed->GetTextureRectOffset(); }));
    EXPECT_EQ("NullReferenceException: ", Outcome([&] { managed->GetBounds(); }));
}

// Order values count from the default layer: the one after it is 1, the one before it −1; the default
// layer's id 0 and an id no layer has give 0.
TEST_F(SpriteApi, SortingLayerValuesCountFromTheDefaultLayer)
{
    const std::vector<SortingLayerEntry> layers = {{LabelledString("Back", kMemString), 11},
                                                   {LabelledString("Default", kMemString), 0},
                                                   {LabelledString("Front", kMemString), 22}};
    m_Tags->ApplyStoredNames(nullptr, nullptr, &layers);
    struct Case
    {
        int32_t id;
        int32_t value;
    };
    for (const Case& c : {Case{0, 0}, Case{99, 0}, Case{22, 1}, Case{11, -1}})
        EXPECT_EQ(TessalyEngine::SortingLayer::GetLayerValueFromID(c.id), c.value) << c.id;
}

// The sprite renderer's sprite goes by instance id through the renderer's own setter; null clears it,
// and a destroyed sprite counts as null. The colour is stored as it is.
TEST_F(SpriteApi, TheSpriteRendererTakesItsSpriteAndColourFromScripts)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Bush", "Transform", "SpriteRenderer", nullptr);
    ASSERT_NE(gameObject, nullptr);
    auto* renderer = static_cast<SpriteRenderer*>(&gameObject->GetComponentAtIndex(1));
    auto* managed = pravix::Cast<TessalyEngine::SpriteRenderer>(GetOrCreateManagedWrapper(renderer));
    ASSERT_NE(managed, nullptr);
    Sprite* leaf = MakeSprite(64, 32);
    auto* managedLeaf = pravix::Cast<TessalyEngine::Sprite>(Managed(leaf));
    ASSERT_NE(managedLeaf, nullptr);

    EXPECT_EQ(managed->GetSprite(), nullptr);
    managed->SetSprite(managedLeaf);
    EXPECT_EQ(renderer->GetSpriteID(), leaf->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedSprite(), leaf);
    EXPECT_EQ(managed->GetSprite(), managedLeaf);
    managed->SetSprite(nullptr);
    EXPECT_EQ(renderer->GetSpriteID(), 0);
    EXPECT_EQ(managed->GetSprite(), nullptr);

    Sprite* gone = MakeSprite(8, 8);
    auto* managedGone = pravix::Cast<TessalyEngine::Sprite>(Managed(gone));
    managed->SetSprite(managedLeaf);
    m_Objects.pop_back();
    Object::DestroyAndFree(gone);
    managed->SetSprite(managedGone);
    EXPECT_EQ(renderer->GetSpriteID(), 0);

    managed->SetColor(TessalyEngine::Color(0.25f, 0.5f, 2.0f, 0.75f));
    EXPECT_EQ(std::vector<float>({renderer->m_Color.r, renderer->m_Color.g, renderer->m_Color.b, renderer->m_Color.a}),
              std::vector<float>({0.25f, 0.5f, 2.0f, 0.75f}));
    const TessalyEngine::Color read = managed->GetColor();
    EXPECT_EQ(std::vector<float>({read.r, read.g, read.b, read.a}), std::vector<float>({0.25f, 0.5f, 2.0f, 0.75f}));

    DestroyGameObjectHierarchy(*gameObject);
    EXPECT_EQ("NullReferenceException: ", Outcome([&] { managed->GetColor(); }));
}

// A text asset's text ends at its first zero byte; its bytes are all of them.
TEST_F(SpriteApi, ATextAssetGivesItsTextToTheFirstZeroAndAllItsBytes)
{
    const auto getText = Resolve<pravix::String* (*)(pravix::Object*)>("TessalyEngine.TextAsset::get_text");
    const auto getBytes = Resolve<pravix::Object* (*)(pravix::Object*)>("TessalyEngine.TextAsset::get_bytes");
    ASSERT_TRUE(getText && getBytes);

    TextAsset* asset = Make<TextAsset>();
    const char stored[] = {'a', 'b', 0, 'c', 'd'};
    asset->SetScriptText(EngineString(stored, sizeof(stored)));
    pravix::Object* managed = GetOrCreateManagedWrapper(asset);
    EXPECT_EQ(getText(managed)->ToUTF8(), "ab");
    pravix::Object* bytes = getBytes(managed);
    ASSERT_EQ(ManagedArrayLength(bytes), 5);
    EXPECT_EQ(std::memcmp(ManagedArrayElementAddress(bytes, 0, 1), stored, sizeof(stored)), 0);

    asset->SetScriptText(EngineString(""));
    EXPECT_EQ(getText(managed)->ToUTF8(), "");
    ASSERT_NE(getBytes(managed), nullptr);
    EXPECT_EQ(ManagedArrayLength(getBytes(managed)), 0);
}

// Scripts see a text asset as its own class, whose string form is its text.
TEST_F(SpriteApi, AScriptReadsATextAssetAsTextAndAsBytes)
{
    TextAsset* asset = Make<TextAsset>();
    const char stored[] = {'o', 'k', 0, '!'};
    asset->SetScriptText(EngineString(stored, sizeof(stored)));
    pravix::Object* wrapper = GetOrCreateManagedWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(TessalyEngine::TextAsset::StaticClass(), wrapper->GetClass());
    auto* managed = static_cast<TessalyEngine::TextAsset*>(wrapper);
    EXPECT_EQ("ok", managed->ToString()->ToUTF8());
    EXPECT_EQ("ok", managed->GetText()->ToUTF8());
    ASSERT_EQ(4, managed->GetBytes()->Length());
    EXPECT_EQ('!', managed->GetBytes()->Data()[3]);
}
