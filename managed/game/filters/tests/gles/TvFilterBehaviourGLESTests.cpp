#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Time.h"
#include "managed/engine/tests/ScriptMessageTable.h"
#include "managed/game/filters/TvFilter50s.h"
#include "managed/game/filters/TvFilter80s.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/filters/TvFilterArtefact.h"
#include "managed/game/filters/TvFilterChromatical.h"
#include "managed/game/filters/TvFilterDistorted.h"
#include "managed/game/filters/TvFilterOld.h"
#include "managed/game/filters/TvFilterVintage.h"
#include "managed/game/filters/tests/gles/FilterCameraTest.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TvFilterBehaviourGLES = FilterCameraTest;

TEST(TvFilterMessageTable, TheEngineSendsTheseMessagesToTheFilters)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/game/filters/"),
              (std::vector<std::string>{"TvFilterArcade.Update", "TvFilterBase.OnDisable", "TvFilterBase.OnRenderImage",
                                        "TvFilterBase.Start", "TvFilterMirrored.Update"}));
}

// A filter's strength is its first parameter; one without parameters has none to change.
TEST_F(TvFilterBehaviourGLES, AFiltersStrengthIsItsFirstParameter)
{
    TvFilterArcade* arcade = AddFilter<TvFilterArcade>();
    arcade->SetStrength(0.25f);
    EXPECT_EQ(arcade->fade, 0.25f);
    TvFilterArtefact* artefact = AddFilter<TvFilterArtefact>();
    artefact->SetStrength(-2.0f);
    EXPECT_EQ(artefact->value, -2.0f);
    EXPECT_EQ(artefact->value2, 1.0f);
    TvFilterDistorted* distorted = AddFilter<TvFilterDistorted>();
    distorted->SetStrength(4.0f);
    EXPECT_EQ(distorted->GetStrength(), 4.0f);
    EXPECT_EQ(distorted->value2, 0.002f);
    TvFilter50s* plain = AddFilter<TvFilter50s>();
    plain->SetStrength(0.0f);
    EXPECT_EQ(plain->GetStrength(), 1.0f);
}

// A time that passes 100 starts again from 0; exactly 100 stays. Chromatical gets there at twice the pace.
TEST_F(TvFilterBehaviourGLES, TimePast100RestartsFrom0)
{
    struct Case
    {
        std::function<TvFilterBase*()> add;
        float before;
        float after;
    };
    const Case cases[] = {
        {[&] { return AddFilter<TvFilterOld>(); }, 99.5f, 100.0f},
        {[&] { return AddFilter<TvFilterOld>(); }, 99.75f, 0.0f},
        {[&] { return AddFilter<TvFilterChromatical>(); }, 99.0f, 100.0f},
        {[&] { return AddFilter<TvFilterChromatical>(); }, 99.25f, 0.0f},
    };
    Frame(0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        TvFilterBase* filter = c.add();
        filter->time = c.before;
        Frame(0.5);
        ASSERT_EQ(TessalyEngine::Time::GetDeltaTime(), 0.5f);
        EXPECT_EQ(filter->time, c.after);
        Object::DestroyImmediate(filter);
    }
}

TEST_F(TvFilterBehaviourGLES, OneMaterialServesEveryFrameOfAnEnableAndGoesWithTheDisable)
{
    TvFilterBase* filter = AddFilter<TvFilterVintage>();
    Frame(0.02);
    TessalyEngine::Material* first = filter->material;
    ASSERT_TRUE(Object::IsAlive(first));
    EXPECT_EQ(first->GetHideFlags(), 61);
    Frame(0.02);
    EXPECT_EQ(filter->material.Get(), first) << "reused";

    filter->SetEnabled(false);
    EXPECT_FALSE(Object::IsAlive(first)) << "destroyed on disable";
    filter->SetEnabled(true);
    Frame(0.02);
    ASSERT_TRUE(Object::IsAlive(filter->material));
    EXPECT_NE(filter->material.Get(), first) << "made again on the next use";
}

TEST_F(TvFilterBehaviourGLES, WithoutImageEffectSupportAFilterSwitchesItselfOffAtStart)
{
    world.EnableDelayedCalls();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t level = caps.npotRenderTextureLevel;
    caps.npotRenderTextureLevel = 0;
    TvFilterBase* filter = AddFilter<TvFilter80s>();
    world.RunFrameDelayedCalls();
    caps.npotRenderTextureLevel = level;
    EXPECT_TRUE(Object::IsAlive(filter->shader)) << "it still found its shader";
    EXPECT_FALSE(filter->GetEnabled());
}

// Alt held with S pressed flips the switch; while it is on, every Update puts the fade at 0, and the
// filter then draws the image as it is.
TEST_F(TvFilterBehaviourGLES, AltAndSFlipTheArcadeSwitchWhichHoldsTheFadeAt0)
{
    constexpr int32_t kAlt = 308;
    constexpr int32_t kS = 115;
    TvFilterArcade* arcade = AddFilter<TvFilterArcade>();
    const auto press = [&](bool alt)
    {
        world.HoldKey(kAlt, alt);
        world.HoldKey(kS, true);
        arcade->Update();
        world.EndFrame();
        world.HoldKey(kS, false);
        world.EndFrame();
    };
    press(false);
    EXPECT_FALSE(TvFilterArcade::filtersOff) << "S alone";
    EXPECT_EQ(arcade->fade, 1.0f);
    press(true);
    EXPECT_TRUE(TvFilterArcade::filtersOff);
    EXPECT_EQ(arcade->fade, 0.0f);
    arcade->fade = 0.8f;
    arcade->Update();
    EXPECT_EQ(arcade->fade, 0.0f) << "every frame while on";
    ExpectPixels(Frame(0.02), "TvFilterArcadeOff", 0,
                 [](int, int, double rgb[3]) { std::copy(kClear, kClear + 3, rgb); });

    press(true);
    EXPECT_FALSE(TvFilterArcade::filtersOff);
    arcade->fade = 0.8f;
    arcade->Update();
    EXPECT_EQ(arcade->fade, 0.8f);
    world.HoldKey(kAlt, false);
}

// During play a mirrored filter's value stays at what the last Start of its class saw.
TEST_F(TvFilterBehaviourGLES, AMirroredFilterKeepsItsValueAtItsClassesLastStart)
{
    const float oldBefore = TvFilterOld::startValue;
    TvFilterVintage* first = AddFilter<TvFilterVintage>();
    first->value = 3.0f;
    Frame(0.02);
    first->value = 7.0f;
    first->Update();
    EXPECT_EQ(first->value, 3.0f);

    TvFilterVintage* second = AddFilter<TvFilterVintage>(MakeObject("second"));
    second->value = 5.0f;
    second->Start();
    first->Update();
    EXPECT_EQ(first->value, 5.0f);
    EXPECT_EQ(TvFilterOld::startValue, oldBefore) << "each class has its own";
}

TEST_F(TvFilterBehaviourGLES, AFilterOnAnObjectWithoutACameraAddsNothingAndReportsNothing)
{
    LogCapture log;
    TvFilterBase* filter = AddFilter<TvFilterVintage>(MakeObject("no camera"));
    ExpectPixels(Frame(0.02), "TvFilterWithoutCamera", 0,
                 [](int, int, double rgb[3]) { std::copy(kClear, kClear + 3, rgb); });
    EXPECT_EQ(filter->time, 1.0f);
    EXPECT_TRUE(log.Entries().empty());
}
} // namespace
} // namespace Game
