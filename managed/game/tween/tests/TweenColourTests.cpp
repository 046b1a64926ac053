#include <cmath>

#include <gtest/gtest.h>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUIText.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;

class TweenColourTest : public TweenTest
{
protected:
    void RunOut(TessalyEngine::GameObject* target)
    {
        ASSERT_TRUE(world.StepUntil([&] { return TweensOn(target) == 0; }, 600));
    }
    static pravix::Object* Colour(float r, float g, float b, float a) { return pravix::BoxValue(Color(r, g, b, a)); }
};

TEST_F(TweenColourTest, AColourTweenStartsOnEveryDescendantUnlessToldNot)
{
    TessalyEngine::GameObject* root = Make("Root");
    std::vector<TessalyEngine::GameObject*> all = {root};
    for (const char* name : {"Left", "Right"})
    {
        TessalyEngine::GameObject* child = Make(name);
        child->GetTransform()->SetParent(root->GetTransform());
        TessalyEngine::GameObject* grandchild = Make(name);
        grandchild->GetTransform()->SetParent(child->GetTransform());
        all.push_back(child);
        all.push_back(grandchild);
    }
    TweenEngine::StartColour(root, Args({pravix::Str("colour"), Colour(1, 0, 0, 1), pravix::Str("duration"), Num(9)}));
    EXPECT_EQ(TweenEngine::CountTweens(), 5);
    int32_t marked = 0;
    for (TessalyEngine::GameObject* object : all)
    {
        ASSERT_EQ(TweensOn(object), 1);
        marked += object->GetComponent<TweenEngine>()->args->Contains(TweenText::IsChild()) ? 1 : 0;
    }
    EXPECT_EQ(marked, 4);
    EXPECT_EQ(root->GetComponent<TweenEngine>()->easeCode, 21);
    TweenEngine::StopTweens();
    world.Step();

    TweenEngine::StartColour(root, Args({pravix::Str("colour"), Colour(1, 0, 0, 1), pravix::Str("applytochildren"),
                                         pravix::BoxValue(false)}));
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
}

TEST_F(TweenColourTest, ALightFadesToTheColourWithTheAmountAsItsAlpha)
{
    TessalyEngine::GameObject* lamp = Make("Lamp");
    TessalyEngine::Light* light = lamp->AddComponent<TessalyEngine::Light>();
    ASSERT_NE(light, nullptr);
    light->SetColor(Color(1, 1, 1, 1));
    TweenEngine::StartColour(lamp, Args({pravix::Str("colour"), Colour(0, 0.5f, 1, 1), pravix::Str("amount"), Num(0.5f),
                                         pravix::Str("duration"), Num(0.2f)}));
    world.Step(6);
    EXPECT_GT(light->GetColor().r, 0.0f);
    EXPECT_LT(light->GetColor().r, 1.0f);
    RunOut(lamp);
    EXPECT_TRUE(Near(light->GetColor(), Color(0, 0.5f, 1, 0.5f)));

    TweenEngine::FadeFrom(lamp, Args({pravix::Str("amount"), Num(0.0f), pravix::Str("alpha"), Num(0.7f),
                                      pravix::Str("duration"), Num(0.2f)}));
    EXPECT_EQ(light->GetColor().a, 0.0f) << "the amount sets the alpha at once";
    pravix::Hashtable* args = lamp->GetComponent<TweenEngine>()->args;
    EXPECT_FALSE(args->Contains(TweenText::Amount()));
    EXPECT_TRUE(args->Contains(TweenText::Alpha()));
    RunOut(lamp);
    EXPECT_NEAR(light->GetColor().a, 0.7f, 1e-4f) << "a from-fade keeps the alpha key, which the fade then reads";
}

TEST_F(TweenColourTest, EachMaterialOfARendererIsARowOfItsOwn)
{
    auto* shader =
        pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(pravix::Str("Shaders/UnlitColor")));
    ASSERT_NE(shader, nullptr);
    TessalyEngine::GameObject* statue = Make("Statue");
    auto* renderer = statue->AddComponent<TessalyEngine::MeshRenderer>();
    auto* materials = pravix::Array<pravix::Ref<TessalyEngine::Material>>::New(3);
    const Color starts[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    for (int32_t i = 0; i < 3; i++)
    {
        materials->Data()[i] = pravix::NewObject<TessalyEngine::Material>(shader);
        materials->Data()[i]->SetColor(pravix::Str("_Color"), starts[i]);
    }
    renderer->SetSharedMaterials(materials);
    TweenEngine::StartColour(statue, Args({pravix::Str("a"), Num(0.0f), pravix::Str("duration"), Num(0.2f)}));
    TweenEngine* tween = statue->GetComponent<TweenEngine>();
    world.Step(2);
    ASSERT_EQ(tween->colorWork->Length(), 9) << "three rows of start, target and current";
    RunOut(statue);
    pravix::Array<pravix::Ref<TessalyEngine::Material>>* driven = renderer->GetMaterials();
    for (int32_t i = 0; i < 3; i++)
    {
        const Color expected(starts[i].r, starts[i].g, starts[i].b, 0.0f);
        EXPECT_TRUE(Near(driven->Data()[i]->GetColor(pravix::Str("_Color")), expected)) << "material " << i;
    }
}

// A screen text's colour is its material's main colour: one row, found before a renderer's materials, and
// what a from-tween sets at once and fades back from. The fixture's caption carries a white material.
TEST_F(TweenColourTest, AScreenTextFadesThroughItsMaterialsMainColour)
{
    auto* shader =
        pravix::Cast<TessalyEngine::Shader>(TessalyEngine::Resources::Load(pravix::Str("Shaders/UnlitColor")));
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Make("Bare")->AddComponent<TessalyEngine::GUIText>()->GetMaterial(), nullptr)
        << "none until one is given";
    auto* caption = pravix::Cast<TessalyEngine::GameObject>(
        TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(pravix::Str("Captions/Caption"))));
    ASSERT_NE(caption, nullptr);
    auto* text = caption->GetComponent<TessalyEngine::GUIText>();
    ASSERT_NE(text, nullptr);
    TessalyEngine::Material* material = text->GetMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(Near(material->GetMainColor(), Color(1, 1, 1, 1)));
    auto* renderer = caption->AddComponent<TessalyEngine::MeshRenderer>();
    auto* materials = pravix::Array<pravix::Ref<TessalyEngine::Material>>::New(2);
    for (int32_t i = 0; i < 2; i++)
    {
        materials->Data()[i] = pravix::NewObject<TessalyEngine::Material>(shader);
        materials->Data()[i]->SetMainColor(Color(0, 1, 0, 1));
    }
    renderer->SetSharedMaterials(materials);

    TweenEngine::StartColour(caption,
                             Args({pravix::Str("colour"), Colour(0, 0.5f, 1, 1), pravix::Str("duration"), Num(0.2f)}));
    TweenEngine* tween = caption->GetComponent<TweenEngine>();
    world.Step(2);
    ASSERT_EQ(tween->colorWork->Length(), 3) << "one row of start, target and current";
    EXPECT_TRUE(Near(tween->colorWork->Data()[0], Color(1, 1, 1, 1)));
    RunOut(caption);
    EXPECT_TRUE(Near(material->GetMainColor(), Color(0, 0.5f, 1, 1)));
    for (int32_t i = 0; i < 2; i++)
        EXPECT_TRUE(Near(materials->Data()[i]->GetMainColor(), Color(0, 1, 0, 1))) << "material " << i;

    TweenEngine::StartColourFrom(caption, Color(1, 0, 0, 1), 0.2f);
    EXPECT_TRUE(Near(material->GetMainColor(), Color(1, 0, 0, 1))) << "the start is set at once";
    RunOut(caption);
    EXPECT_TRUE(Near(material->GetMainColor(), Color(0, 0.5f, 1, 1)));
    TessalyEngine::Object::DestroyImmediate(caption);
}

TEST_F(TweenColourTest, WithoutAColourHolderOneTransparentRowIsDrivenAndNothingWritten)
{
    TessalyEngine::GameObject* bare = Make("Bare");
    TweenEngine::StartColour(bare, Args({pravix::Str("r"), Num(1), pravix::Str("duration"), Num(0.1f)}));
    TweenEngine* tween = bare->GetComponent<TweenEngine>();
    world.Step(2);
    ASSERT_EQ(tween->colorWork->Length(), 3) << "one row of start, target and current";
    EXPECT_TRUE(Near(tween->colorWork->Data()[0], Color(0, 0, 0, 0)));
    EXPECT_TRUE(Near(tween->colorWork->Data()[1], Color(1, 0, 0, 0)));
    RunOut(bare);
}

TEST_F(TweenColourTest, ColourAndRectangleValueTweensHandOverExactlyTheirEnds)
{
    for (pravix::Object* to : {Colour(0.2f, 0.4f, 0.6f, 0.8f), pravix::BoxValue(TessalyEngine::Rect(1, 2, 30, 40))})
    {
        TessalyEngine::GameObject* holder = Make("Holder");
        const bool colour = to->GetClass() == pravix::ClassOf<Color>();
        pravix::Object* from = colour ? Colour(1, 1, 1, 1) : pravix::BoxValue(TessalyEngine::Rect(0, 0, 0, 0));
        pravix::Hashtable* args =
            Args({pravix::Str("from"), from, pravix::Str("to"), to, pravix::Str("duration"), Num(0.1f),
                  pravix::Str("ease"), pravix::Str("OutBack"), pravix::Str("onupdate"), pravix::Str("Count")});
        TweenEngine::TweenValue(holder, args);
        pravix::Hashtable* running = holder->GetComponent<TweenEngine>()->args;
        RunOut(holder);
        pravix::Object* last = running->GetItem(TweenText::OnUpdateParams());
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->Equals(to)) << (colour ? "colour" : "rectangle");
    }
}
} // namespace
} // namespace Game
