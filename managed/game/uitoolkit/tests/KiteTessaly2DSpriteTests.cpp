#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Sprite.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteTessaly2DSprite.h"
#include "managed/game/uitoolkit/widgets/KiteTessaly2DSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector4;
using DrawType = KiteSpriteBase::DrawType;

// Engine sprites cut from one 128-pixel texture, made natively as the content loader would.
class KiteTessaly2DSpriteTest : public UiToolkitTest
{
protected:
    ~KiteTessaly2DSpriteTest() override
    {
        for (::Object* object : m_Native)
        {
            object->CleanupBeforeDestroy();
            ::Object::DestroyAndFree(object);
        }
    }

    // A width × height sprite trimmed by the margins (left, bottom, right, top).
    TessalyEngine::Sprite* MakeSprite(float width, float height, Vector4 margins = Vector4(0.0f, 0.0f, 0.0f, 0.0f))
    {
        if (m_Texture == nullptr)
        {
            m_Texture = Produce<::Texture2D>();
            m_Texture->ResetToDefaults();
            EXPECT_TRUE(m_Texture->InitTexture(128, 128, kTexFormatRGBA32, 0, 1, -1, nullptr));
        }
        auto* sprite = Produce<::Sprite>();
        sprite->m_Rect = Rectf(0, 0, width, height);
        sprite->GetRenderData().texture = PPtr<::Texture2D>(m_Texture);
        sprite->GetRenderData().textureRect =
            Rectf(margins.x, margins.y, width - margins.x - margins.z, height - margins.y - margins.w);
        sprite->GetRenderData().textureRectOffset = Vector2f(margins.x, margins.y);
        return pravix::Cast<TessalyEngine::Sprite>(GetOrCreateManagedWrapper(sprite));
    }

    KiteTessaly2DSprite* Widget(TessalyEngine::Sprite* sprite, int32_t width, int32_t height)
    {
        auto* widget = MakeWith<KiteTessaly2DSprite>("widget");
        widget->sprite = sprite;
        widget->SetDimensions(width, height);
        return widget;
    }

    static std::vector<float> Floats(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

private:
    template <class T> T* Produce()
    {
        auto* object =
            static_cast<T*>(::Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Native.push_back(object);
        return object;
    }

    std::vector<::Object*> m_Native;
    ::Texture2D* m_Texture = nullptr;
};

TEST_F(KiteTessaly2DSpriteTest, TransparentMarginsComeOffTheDrawingRectangleScaledToTheWidget)
{
    // 63 × 64 with a margin of 3 on its right: an odd width adds a pixel there, and 126 / 63 doubles both.
    KiteTessaly2DSprite* widget = Widget(MakeSprite(63, 64, Vector4(0.0f, 0.0f, 3.0f, 0.0f)), 126, 128);
    EXPECT_EQ(Floats(widget->GetDrawingDimensions()), std::vector<float>({-63, -64, 55, 64}));

    // Mirrored, the margin is on the left.
    widget->SetFlip(KiteSpriteBase::Flip::Horizontal);
    EXPECT_EQ(Floats(widget->GetDrawingDimensions()), std::vector<float>({-55, -64, 63, 64}));

    // Sliced layouts keep sprite pixels as they are and add no pixel; tiles ignore the margins.
    widget->SetFlip(KiteSpriteBase::Flip::None);
    widget->type = DrawType::Sliced;
    EXPECT_EQ(Floats(widget->GetDrawingDimensions()), std::vector<float>({-63, -64, 60, 64}));
    widget->type = DrawType::Tiled;
    EXPECT_EQ(Floats(widget->GetDrawingDimensions()), std::vector<float>({-63, -64, 63, 64}));
}

TEST_F(KiteTessaly2DSpriteTest, AFixedAspectNarrowsTheDrawRegionToTheSpritesShape)
{
    const struct
    {
        int32_t width;
        int32_t height;
        std::vector<float> region;
    } cases[] = {{200, 100, {0.25f, 0, 0.75f, 1}}, {100, 200, {0, 0.25f, 1, 0.75f}}};
    for (const auto& c : cases)
    {
        KiteTessaly2DSprite* widget = Widget(MakeSprite(64, 64), c.width, c.height);
        widget->fixedAspect = true;
        widget->Update();
        EXPECT_EQ(Floats(widget->drawRegion), c.region) << c.width;
    }
}

TEST_F(KiteTessaly2DSpriteTest, PixelPerfectTakesTheSpritesSizeRoundedUpToEvenUnlessBordered)
{
    KiteTessaly2DSprite* widget = Widget(MakeSprite(31, 20), 100, 100);
    widget->MakePixelPerfect();
    EXPECT_EQ(widget->GetWidth(), 32);
    EXPECT_EQ(widget->GetHeight(), 20);

    KiteTessaly2DSprite* sliced = Widget(MakeSprite(31, 20), 100, 100);
    sliced->type = DrawType::Sliced;
    sliced->SetBorder(Vector4(2.0f, 2.0f, 2.0f, 2.0f));
    sliced->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0.4f, 0.6f, 0.0f));
    sliced->MakePixelPerfect();
    EXPECT_EQ(sliced->GetWidth(), 100);
    EXPECT_EQ(sliced->GetTransform()->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(sliced->GetTransform()->GetLocalPosition().y, 1.0f);

    // Without a sprite or material there is nothing to size to.
    KiteTessaly2DSprite* bare = Widget(nullptr, 100, 100);
    bare->MakePixelPerfect();
    EXPECT_EQ(bare->GetWidth(), 100);
    EXPECT_EQ(bare->GetMainTexture(), nullptr);
}

// The callback sees the quads the fill added and may change them before the panel takes them.
TEST_F(KiteTessaly2DSpriteTest, APostFillCallbackGetsTheWidgetTheFirstNewVertexAndTheListsAfterEachFill)
{
    auto* panel = MakeWith<KitePanel>("panel");
    KiteTessaly2DSprite* widget = Widget(MakeSprite(64, 64), 64, 64);
    KiteTessaly2DSprite* bare = Widget(nullptr, 64, 64);
    int calls = 0;
    int32_t first = -1;
    int32_t added = 0;
    KiteWidget* told = nullptr;
    auto shift = KiteWidget::PostFill::Create(
        [&](KiteWidget* filled, int32_t start, GameGenericList<TessalyEngine::Vector3>* vertices,
            GameGenericList<TessalyEngine::Vector2>* uvs, GameGenericList<TessalyEngine::Color32>* colours)
        {
            ++calls;
            told = filled;
            first = start;
            added = vertices->count - start;
            EXPECT_EQ(uvs->count, vertices->count);
            EXPECT_EQ(colours->count, vertices->count);
            for (int32_t i = start; i < vertices->count; i++)
            {
                TessalyEngine::Vector3 v = vertices->GetAt(i);
                v.x += 1.0f;
                vertices->SetAt(i, v);
            }
        });
    widget->postFillCallback = shift;
    bare->postFillCallback = shift;
    for (KiteTessaly2DSprite* w : {widget, bare})
        w->GetTransform()->SetParent(panel->GetTransform());
    widget->UpdateGeometry(panel);
    bare->UpdateGeometry(panel);
    EXPECT_EQ(calls, 1) << "a widget without a texture fills nothing and is not told";
    EXPECT_EQ(told, widget);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(added, 4);
    EXPECT_EQ(widget->geometry->vertices->GetAt(0).x, -31.0f) << "the change is what the panel gets";
}

TEST_F(KiteTessaly2DSpriteTest, AButtonOnAnEngineSpriteShowsTheSpriteOfEachState)
{
    TessalyEngine::Sprite* idle = MakeSprite(31, 20);
    TessalyEngine::Sprite* down = MakeSprite(40, 40);
    KiteTessaly2DSprite* widget = Widget(idle, 100, 100);
    auto* button = widget->GetGameObject()->AddComponent<KiteButton>();
    button->target = widget->GetGameObject();
    button->pixelSnap = true;
    button->OnInit();
    EXPECT_EQ(button->GetNormalSprite2D(), idle);

    // No hover sprite: the normal one; the pressed one, made pixel-perfect.
    button->SetState(KiteButtonColor::kHover, false);
    EXPECT_EQ(widget->GetSprite(), idle);
    button->SetState(KiteButtonColor::kPressed, false);
    EXPECT_EQ(widget->GetSprite(), idle) << "no pressed sprite: the shown one stays";
    button->pressedSprite2D = down;
    button->SetState(KiteButtonColor::kPressed, false);
    EXPECT_EQ(widget->GetSprite(), down);
    EXPECT_EQ(widget->GetWidth(), 40);

    // The normal sprite is not shown while pressed: a new one is only kept.
    TessalyEngine::Sprite* other = MakeSprite(16, 16);
    button->SetNormalSprite2D(other);
    EXPECT_EQ(widget->GetSprite(), down);
    button->SetState(KiteButtonColor::kNormal, false);
    EXPECT_EQ(widget->GetSprite(), other);
}

class KiteTessaly2DSpriteAnimationTest : public KiteTessaly2DSpriteTest
{
protected:
    KiteTessaly2DSpriteAnimationTest()
    {
        widget = Widget(nullptr, 64, 64);
        animation = widget->GetGameObject()->AddComponent<KiteTessaly2DSpriteAnimation>();
        animation->frames = KiteTessaly2DSpriteAnimation::FrameArray::New(3);
        for (int32_t i = 0; i < 3; i++)
            (*animation->frames)[i] = MakeSprite(16.0f + static_cast<float>(i), 16.0f);
        StepClock(m_Now);
    }

    // The next update after one frame's time; the widget takes the frame at its own update.
    int32_t Advance()
    {
        m_Now += 0.2;
        StepClock(m_Now);
        if (animation->GetEnabled())
            animation->Update();
        widget->Update();
        return animation->frameIndex;
    }
    TessalyEngine::Sprite* Frame(int32_t index) { return (*animation->frames)[index].Get(); }

    KiteTessaly2DSprite* widget = nullptr;
    KiteTessaly2DSpriteAnimation* animation = nullptr;

private:
    double m_Now = 1.0;
};

TEST_F(KiteTessaly2DSpriteAnimationTest, ABackwardRunThatDoesNotLoopEndsOnFrameZeroAndStartsOverFromTheLast)
{
    animation->framerate = -10;
    animation->loop = false;
    animation->Rewind();
    EXPECT_EQ(animation->frameIndex, 2);
    // Through the widget's next sprite: shown one update later.
    EXPECT_EQ(widget->GetSprite(), nullptr);
    widget->Update();
    EXPECT_EQ(widget->GetSprite(), Frame(2));

    EXPECT_EQ(Advance(), 1);
    EXPECT_EQ(widget->GetSprite(), Frame(1));
    EXPECT_EQ(Advance(), 0);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(Advance(), 0);
    EXPECT_FALSE(animation->IsPlaying());

    animation->Play();
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animation->frameIndex, 2);
}

TEST_F(KiteTessaly2DSpriteAnimationTest, APausedRunResumesWhereItStoppedAndALoopWraps)
{
    animation->loop = false;
    animation->Play();
    EXPECT_EQ(Advance(), 1);
    animation->Pause();
    EXPECT_FALSE(animation->IsPlaying());
    animation->Play();
    EXPECT_EQ(animation->frameIndex, 1);

    animation->loop = true;
    EXPECT_EQ(Advance(), 2);
    EXPECT_EQ(Advance(), 0);
}

TEST_F(KiteTessaly2DSpriteAnimationTest, FramesReplacedByFewerBringTheIndexBackIntoRange)
{
    animation->Play();
    Advance();
    EXPECT_EQ(Advance(), 2);
    TessalyEngine::Sprite* only = Frame(0);
    animation->frames = KiteTessaly2DSpriteAnimation::FrameArray::New(1);
    (*animation->frames)[0] = only;
    animation->ShowFrame();
    widget->Update();
    EXPECT_EQ(animation->frameIndex, 0);
    EXPECT_EQ(widget->GetSprite(), only);
    EXPECT_EQ(Advance(), 0);

    // Nothing to show on, or nothing to show: it stops.
    animation->frames = KiteTessaly2DSpriteAnimation::FrameArray::New(0);
    Advance();
    EXPECT_FALSE(animation->IsPlaying());
    auto* lone = MakeWith<KiteTessaly2DSpriteAnimation>("lone");
    lone->frames = KiteTessaly2DSpriteAnimation::FrameArray::New(1);
    lone->Play();
    EXPECT_FALSE(lone->IsPlaying());
}
} // namespace
} // namespace Game
