#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmCustomProfile.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmMapping.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
// Profile classes of the tests' own, one of them hidden by a test.
class HiddenPadProfile : public HelmCustomProfile
{
    PRAVIX_OBJECT(HiddenPadProfile, HelmCustomProfile)
public:
    HiddenPadProfile() = default;
};
class ShownPadProfile : public HelmCustomProfile
{
    PRAVIX_OBJECT(ShownPadProfile, HelmCustomProfile)
public:
    ShownPadProfile() = default;
};
} // namespace Game

GAME_CLASS(HiddenPadProfile, Game::HelmCustomProfile) {}
GAME_CLASS(ShownPadProfile, Game::HelmCustomProfile) {}

namespace Game
{
namespace
{
using HelmProfileTest = HelmInputTest;

HelmRange Range(HelmRangeKind kind)
{
    return HelmRange::ForKind(static_cast<int32_t>(kind));
}

HelmMapping* Mapping(HelmRangeKind from, HelmRangeKind to, float scale = 1.0f, bool raw = false, bool invert = false)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetFromRange(Range(from));
    mapping->SetToRange(Range(to));
    mapping->SetScale(scale);
    mapping->SetRaw(raw);
    mapping->SetInvert(invert);
    return mapping;
}

pravix::RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<pravix::RuntimeType*>(klass->SystemType());
}

TEST_F(HelmProfileTest, MappingsShapeSourceValues)
{
    using K = HelmRangeKind;
    const struct
    {
        const char* name;
        HelmMapping* mapping;
        float value;
        float expected;
    } cases[] = {
        {"stick up half takes -0.6", Mapping(K::Negative, K::Positive), -0.6f, 0.6f},
        {"stick up half refuses +0.3", Mapping(K::Negative, K::Positive), 0.3f, 0.0f},
        {"scale 2 saturates after clamping", Mapping(K::Positive, K::Positive, 2.0f), 0.8f, 1.0f},
        {"raw unbounded passes scaled", Mapping(K::PositiveUnbounded, K::Symmetric, 0.1f, true), 25.0f, 2.5f},
        {"raw unbounded refuses negatives", Mapping(K::PositiveUnbounded, K::Symmetric, 0.1f, true), -25.0f, 0.0f},
        {"raw inverted turns negatives positive", Mapping(K::NegativeUnbounded, K::Symmetric, 0.1f, true, true), -25.0f,
         2.5f},
        {"trigger at rest", Mapping(K::Symmetric, K::Positive), -1.0f, 0.0f},
        {"trigger pressed", Mapping(K::Symmetric, K::Positive), 1.0f, 1.0f},
        {"trigger half way", Mapping(K::Symmetric, K::Positive), 0.0f, 0.5f},
        {"inverted non-raw", Mapping(K::Positive, K::Positive, 1.0f, false, true), 0.25f, -0.25f},
        {"empty source range", Mapping(K::Empty, K::Positive), 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.mapping->MapValue(c.value), c.expected, 1e-6f) << c.name;
}

TEST_F(HelmProfileTest, AMappingWithoutHandleShowsItsCodesName)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetTargetCode(20);
    EXPECT_EQ(mapping->GetHandle()->ToUTF8(), "RightTrigger");
    mapping->SetHandle(pravix::String::Empty());
    EXPECT_EQ(mapping->GetHandle()->ToUTF8(), "RightTrigger");
    mapping->SetHandle(pravix::Str("Fire"));
    EXPECT_EQ(mapping->GetHandle()->ToUTF8(), "Fire");
}

// The engine's version is 6.0.0.
TEST_F(HelmProfileTest, PlatformTextsAndEngineVersionDecideWhetherAProfileSuits)
{
    world.SetSystemTexts("Tessaly OS 4.2", "Model7,1");
    ASSERT_TRUE(HelmInputManager::RunSetup());
    using Texts = HelmProfile::TextArray;
    const struct
    {
        const char* name;
        Texts* included;
        Texts* excluded;
        HelmVersion min;
        HelmVersion max;
        bool suits;
    } cases[] = {
        {"no lists", nullptr, nullptr, {3, 0, 0, 0}, {9, 0, 0, 0}, true},
        {"empty lists", Texts::New(0), Texts::New(0), {3, 0, 0, 0}, {9, 0, 0, 0}, true},
        {"lower-case included text",
         Texts::From({pravix::Str("android"), pravix::Str("model7")}),
         nullptr,
         {3, 0, 0, 0},
         {9, 0, 0, 0},
         true},
        {"no included text present", Texts::From({pravix::Str("ANDROID")}), nullptr, {3, 0, 0, 0}, {9, 0, 0, 0}, false},
        {"exclusion wins over inclusion",
         Texts::From({pravix::Str("TESSALY")}),
         Texts::From({pravix::Str("os 4")}),
         {3, 0, 0, 0},
         {9, 0, 0, 0},
         false},
        {"absent excluded text", nullptr, Texts::From({pravix::Str("WINDOWS")}), {3, 0, 0, 0}, {9, 0, 0, 0}, true},
        {"minimum is the engine's", nullptr, nullptr, {6, 0, 0, 0}, {9, 0, 0, 0}, true},
        {"maximum is the engine's", nullptr, nullptr, {3, 0, 0, 0}, {6, 0, 0, 0}, true},
        {"engine below the minimum", nullptr, nullptr, {6, 0, 0, 1}, {9, 0, 0, 0}, false},
        {"engine above the maximum", nullptr, nullptr, {3, 0, 0, 0}, {5, 9, 9, 0}, false},
    };
    for (const auto& c : cases)
    {
        HelmCustomProfile* profile = pravix::NewObject<HelmCustomProfile>();
        profile->SetIncludedPlatforms(c.included);
        profile->SetExcludedPlatforms(c.excluded);
        profile->SetMinEngineVersion(c.min);
        profile->SetMaxEngineVersion(c.max);
        EXPECT_EQ(profile->SuitsThisPlatform(), c.suits) << c.name;
    }
}

TEST_F(HelmProfileTest, AProfileStartsEmptyAndClampsItsDeadZones)
{
    HelmCustomProfile* profile = pravix::NewObject<HelmCustomProfile>();
    EXPECT_EQ(profile->AnalogCount(), 0);
    EXPECT_EQ(profile->ButtonCount(), 0);
    EXPECT_EQ(profile->IncludedPlatforms()->Length(), 3);
    EXPECT_TRUE(profile->IsKnown());
    EXPECT_TRUE(profile->IsNotJoystick());
    EXPECT_FALSE(profile->MatchesNameOrFallback(pravix::String::Empty()));
    profile->SetSensitivity(1.5f);
    profile->SetLowerDeadZone(-0.5f);
    profile->SetUpperDeadZone(2.0f);
    EXPECT_EQ(profile->Sensitivity(), 1.0f);
    EXPECT_EQ(profile->LowerDeadZone(), 0.0f);
    EXPECT_EQ(profile->UpperDeadZone(), 1.0f);
}

TEST_F(HelmProfileTest, OnlyProfileSubclassesCanBeHidden)
{
    HelmInputManager::HideProfileClass(TypeOf(HelmProfile::StaticClass()));
    HelmInputManager::HideProfileClass(TypeOf(HelmDevice::StaticClass()));
    HelmInputManager::HideProfileClass(nullptr);
    HelmInputManager::HideProfileClass(TypeOf(HiddenPadProfile::StaticClass()));
    EXPECT_TRUE(HelmProfile::IsProfileTypeHidden(pravix::NewObject<HiddenPadProfile>()));
    // The run-time class decides: neither the base nor a sibling is hidden with it.
    EXPECT_FALSE(HelmProfile::IsProfileTypeHidden(pravix::NewObject<ShownPadProfile>()));
    EXPECT_FALSE(HelmProfile::IsProfileTypeHidden(pravix::NewObject<HelmCustomProfile>()));
}

TEST_F(HelmProfileTest, KeyAndMouseButtonSourcesReadTheEngine)
{
    HelmKeySource* anyKey = HelmCustomProfile::AnyKey(pravix::Array<int32_t>::From({119, 273}));
    HelmKeysHeldSource* chord = HelmCustomProfile::KeysHeld(pravix::Array<int32_t>::From({308, 49}));
    EXPECT_FALSE(anyKey->GetState(nullptr));
    world.HoldKey(273, true);
    world.HoldKey(308, true);
    EXPECT_EQ(anyKey->GetValue(nullptr), 1.0f);
    EXPECT_FALSE(chord->GetState(nullptr));
    world.HoldKey(49, true);
    EXPECT_EQ(chord->GetValue(nullptr), 1.0f);

    EXPECT_FALSE(HelmCustomProfile::AnyKey(pravix::Array<int32_t>::New(0))->GetState(nullptr));
    EXPECT_TRUE(HelmCustomProfile::KeysHeld(pravix::Array<int32_t>::New(0))->GetState(nullptr));
    EXPECT_THROW(pravix::NewObject<HelmKeySource>()->GetState(nullptr), pravix::NullReferenceException*);

    // Mouse button b is engine key 323 + b.
    world.HoldKey(325, true);
    EXPECT_EQ(HelmProfile::MouseButton2()->GetValue(nullptr), 1.0f);
    EXPECT_FALSE(HelmProfile::MouseButton0()->GetState(nullptr));
    EXPECT_EQ(HelmProfile::MouseAxisX()->AxisName()->ToUTF8(), "helm mouse x");
}
} // namespace
} // namespace Game
