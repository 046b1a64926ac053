#include <gtest/gtest.h>

#include <cmath>

#include "managed/engine/AudioSource.h"
#include "managed/engine/Light.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/TestSpriteWidget.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/tweens/KiteTweenFieldOfView.h"
#include "managed/game/uitoolkit/tweens/KiteTweenFill.h"
#include "managed/game/uitoolkit/tweens/KiteTweenHeight.h"
#include "managed/game/uitoolkit/tweens/KiteTweenOrthographicSize.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"
#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTransform.h"
#include "managed/game/uitoolkit/tweens/KiteTweenVolume.h"
#include "managed/game/uitoolkit/tweens/KiteTweenWidth.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::AnimationCurve;
using TessalyEngine::Color;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

class KiteTweenComponentsTest : public UiToolkitTest
{
protected:
    // Samples the end of a tween whose curve overshoots to 1.2.
    static void SampleOvershoot(KiteTweenBase* tween)
    {
        tween->animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.2f);
        tween->Sample(1.0f, false);
    }
};

TEST_F(KiteTweenComponentsTest, AnOvershootingCurveCarriesAPositionPastToButNotAnAlphaOrAColour)
{
    auto* widget = MakeWith<KiteWidget>("widget");
    auto* position = widget->GetGameObject()->AddComponent<KiteTweenPosition>();
    position->from = Vector3(0.0f, 0.0f, 0.0f);
    position->to = Vector3(10.0f, -5.0f, 0.0f);
    SampleOvershoot(position);
    EXPECT_FLOAT_EQ(widget->GetTransform()->GetLocalPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(widget->GetTransform()->GetLocalPosition().y, -6.0f);

    auto* alpha = widget->GetGameObject()->AddComponent<KiteTweenAlpha>();
    alpha->from = 0.0f;
    alpha->to = 0.5f;
    SampleOvershoot(alpha);
    EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.5f);

    auto* color = widget->GetGameObject()->AddComponent<KiteTweenColor>();
    color->from = Color(0.0f, 0.0f, 0.0f, 1.0f);
    color->to = Color(0.5f, 0.25f, 1.0f, 1.0f);
    SampleOvershoot(color);
    EXPECT_FLOAT_EQ(widget->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(widget->GetColor().g, 0.25f);

    auto* sprite = MakeWith<TestSpriteWidget>("sprite");
    auto* fill = sprite->GetGameObject()->AddComponent<KiteTweenFill>();
    fill->from = 0.0f;
    fill->to = 0.75f;
    SampleOvershoot(fill);
    EXPECT_FLOAT_EQ(sprite->GetFillAmount(), 0.75f);
}

TEST_F(KiteTweenComponentsTest, SizesRoundHalvesToTheEvenPixel)
{
    auto* widget = MakeWith<KiteWidget>("widget");
    auto* height = widget->GetGameObject()->AddComponent<KiteTweenHeight>();
    auto* width = widget->GetGameObject()->AddComponent<KiteTweenWidth>();
    const struct
    {
        int32_t from;
        int32_t to;
        int32_t shown;
    } cases[] = {{100, 101, 100}, {101, 102, 102}, {10, 20, 15}};
    for (const auto& c : cases)
    {
        height->from = width->from = c.from;
        height->to = width->to = c.to;
        height->Sample(0.5f, false);
        width->Sample(0.5f, false);
        EXPECT_EQ(widget->GetHeight(), c.shown) << c.from;
        EXPECT_EQ(widget->GetWidth(), c.shown) << c.from;
    }
}

TEST_F(KiteTweenComponentsTest, SizeTweensAskTheTableAboveToLayOutOrStopAsking)
{
    auto* table = MakeWith<KiteTable>("table");
    table->SetEnabled(false);
    auto* widget = MakeWith<KiteWidget>("cell", table->GetGameObject());
    auto* scale = widget->GetGameObject()->AddComponent<KiteTweenScale>();
    scale->updateTable = true;
    scale->to = Vector3(2.0f, 2.0f, 2.0f);
    scale->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(widget->GetTransform()->GetLocalScale().x, 1.5f);
    EXPECT_TRUE(table->repositionNow);
    EXPECT_TRUE(table->GetEnabled());

    auto* lone = MakeWith<KiteWidget>("lone");
    auto* height = KiteTweenHeight::StartOn(lone, 1.0f, 50);
    height->updateTable = true;
    height->Sample(1.0f, false);
    EXPECT_EQ(lone->GetHeight(), 50);
    EXPECT_FALSE(height->updateTable);
}

TEST_F(KiteTweenComponentsTest, AZeroDurationShowsTheEndAtOnce)
{
    auto* widget = MakeWith<KiteWidget>("widget");
    KiteTweenAlpha* alpha = KiteTweenAlpha::StartOn(widget->GetGameObject(), 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.25f);
    EXPECT_FALSE(alpha->GetEnabled());

    // A light dimmed to black goes out.
    TessalyEngine::GameObject* lamp = Make("lamp");
    TessalyEngine::Light* light = lamp->AddComponent<TessalyEngine::Light>();
    KiteTweenColor::StartOn(lamp, 0.0f, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(light->GetEnabled());
    EXPECT_EQ(light->GetColor().r, 0.0f);
    KiteTweenColor::StartOn(lamp, 0.0f, Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(light->GetEnabled());

    // A longer tween starts where the value stands.
    KiteTweenAlpha* fade = KiteTweenAlpha::StartOn(widget->GetGameObject(), 2.0f, 1.0f);
    EXPECT_EQ(fade, alpha);
    EXPECT_FLOAT_EQ(fade->from, 0.25f);
    EXPECT_TRUE(fade->GetEnabled());
}

TEST_F(KiteTweenComponentsTest, AVolumeTweenStartsItsSourceAndSwitchesItOffWhenAllButSilent)
{
    TessalyEngine::GameObject* speaker = Make("speaker");
    auto* source = speaker->AddComponent<TessalyEngine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(1.0f);

    // A silent end starts nothing, and even a duration of 0 waits for the first update.
    KiteTweenVolume* tween = KiteTweenVolume::StartOn(speaker, 0.0f, 0.0f);
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    EXPECT_TRUE(tween->GetEnabled());
    StepClock(1.0);
    tween->Update();
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    EXPECT_FALSE(source->GetEnabled());

    // An audible end switches the source back on (this world has no clips to hear it play).
    KiteTweenVolume::StartOn(speaker, 1.0f, 0.5f);
    EXPECT_TRUE(source->GetEnabled());
    const struct
    {
        float end;
        bool enabled;
    } ends[] = {{0.005f, false}, {0.02f, true}};
    for (const auto& e : ends)
    {
        tween->from = 1.0f;
        tween->to = e.end;
        tween->Sample(1.0f, true);
        EXPECT_FLOAT_EQ(source->GetVolume(), e.end);
        EXPECT_EQ(source->GetEnabled(), e.enabled) << e.end;
    }

    // Without a source there is nothing to read or to start.
    KiteTweenVolume* mute = KiteTweenVolume::StartOn(Make("mute"), 1.0f, 1.0f);
    EXPECT_EQ(mute->from, 0.0f);
}

TEST_F(KiteTweenComponentsTest, AnAnchoredRectMovesWithItsAnchors)
{
    TessalyEngine::GameObject* left = Make("left");
    auto* widget = MakeWith<KiteWidget>("widget");
    widget->leftAnchor->target = left->GetTransform();
    widget->leftAnchor->absolute = 10;
    widget->UpdateAnchors();
    auto* position = widget->GetGameObject()->AddComponent<KiteTweenPosition>();
    position->Awake();
    const Vector3 start = widget->GetTransform()->GetLocalPosition();
    position->from = start;
    position->to = Vector3::Add(start, Vector3(5.0f, 0.0f, 0.0f));
    position->Sample(1.0f, false);
    EXPECT_EQ(widget->leftAnchor->absolute, 15);
    EXPECT_FLOAT_EQ(widget->GetTransform()->GetLocalPosition().x, start.x + 5.0f);
}

TEST_F(KiteTweenComponentsTest, RotationsTurnAngleByAngleOrAlongTheShortestArc)
{
    TessalyEngine::GameObject* object = Make("turned");
    auto* rotation = object->AddComponent<KiteTweenRotation>();
    rotation->to = Vector3(0.0f, 0.0f, 350.0f);
    rotation->Sample(0.5f, false);
    EXPECT_NEAR(object->GetTransform()->GetLocalRotation().GetEulerAngles().z, 175.0f, 1e-3f);
    rotation->quaternionLerp = true;
    rotation->Sample(0.5f, false);
    EXPECT_NEAR(object->GetTransform()->GetLocalRotation().GetEulerAngles().z, 355.0f, 1e-3f);

    KiteTweenRotation* started = KiteTweenRotation::StartOn(object, 1.0f, Quaternion::FromEuler(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(started->to.y, 90.0f, 1e-3f);
}

TEST_F(KiteTweenComponentsTest, ATransformTweenReparentsOnlyOnItsFinishingSample)
{
    TessalyEngine::GameObject* object = Make("carried");
    object->GetTransform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    TessalyEngine::GameObject* goal = Make("goal");
    goal->GetTransform()->SetPosition(Vector3(10.0f, 4.0f, 0.0f));
    KiteTweenTransform* tween = KiteTweenTransform::StartOn(object, 1.0f, goal->GetTransform());
    tween->parentWhenFinished = true;
    tween->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().y, 2.0f);
    tween->Sample(1.0f, false);
    EXPECT_EQ(object->GetTransform()->GetParent(), nullptr);
    tween->Sample(1.0f, true);
    EXPECT_EQ(object->GetTransform()->GetParent(), goal->GetTransform());
    EXPECT_FLOAT_EQ(object->GetTransform()->GetPosition().x, 10.0f);
}

TEST_F(KiteTweenComponentsTest, CameraTweensChangeTheFieldOfViewAndOrthographicSize)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f);
    KiteTweenOrthographicSize* size = KiteTweenOrthographicSize::StartOn(camera->GetGameObject(), 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(size->from, 50.0f);
    size->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 30.0f);
    KiteTweenFieldOfView::StartOn(camera->GetGameObject(), 0.0f, 30.0f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30.0f);
}
} // namespace
} // namespace Game
