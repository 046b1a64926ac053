#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Application.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/interaction/KitePropertyBinding.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
// Members to bind: a float, an int, a text and an int property.
class Thermostat : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Thermostat, TessalyEngine::PravixBehaviour)
public:
    Thermostat() = default;

    float reading = 0;
    int32_t setting = 0;
    pravix::Ref<pravix::String> caption;
    int32_t level = 0;
    PRAVIX_GETTER(int32_t, Level, GetLevel) { return level; }
    PRAVIX_SETTER(Level, SetLevel, int32_t value) { level = value; }
};
} // namespace Game

GAME_CLASS(Thermostat, TessalyEngine::PravixBehaviour)
{
    c.Field("reading", &Game::Thermostat::reading);
    c.Field("setting", &Game::Thermostat::setting);
    c.Field("caption", &Game::Thermostat::caption);
}

namespace Game
{
namespace
{
using pravix::Str;

class KitePropertyBindingTest : public UiToolkitTest
{
protected:
    KitePropertyBindingTest()
        : source(MakeWith<Thermostat>("Source")), target(MakeWith<Thermostat>("Target")),
          binding(MakeWith<KitePropertyBinding>("Binding"))
    {
    }

    void Bind(const char* from, const char* to, int32_t direction = KitePropertyBinding::kSourceToTarget)
    {
        binding->sourceRef->SetTarget(source);
        binding->sourceRef->SetName(Str(from));
        binding->targetRef->SetTarget(target);
        binding->targetRef->SetName(Str(to));
        binding->direction = direction;
    }

    Thermostat* source;
    Thermostat* target;
    KitePropertyBinding* binding;
};

TEST_F(KitePropertyBindingTest, AFloatBoundToAnIntRoundsHalvesToEven)
{
    Bind("reading", "setting");
    for (const auto& [reading, setting] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{-1.2f, -1}})
    {
        source->reading = reading;
        binding->UpdateTarget();
        EXPECT_EQ(target->setting, setting) << reading;
    }
    Bind("reading", "Level");
    source->reading = 6.5f;
    binding->UpdateTarget();
    EXPECT_EQ(target->level, 6) << "through the property";
}

TEST_F(KitePropertyBindingTest, TextReadsAsANumberOrFailsLeavingTheMember)
{
    Bind("caption", "setting");
    source->caption = Str("12");
    binding->UpdateTarget();
    EXPECT_EQ(target->setting, 12);

    if (TessalyEngine::Application::GetIsPlaying())
        ExpectLoggedLine("KitePropertyReference cannot convert System.String to System.Int32");
    LogCapture log;
    source->caption = Str("x");
    binding->UpdateTarget();
    EXPECT_EQ(target->setting, 12);
    EXPECT_EQ(log.Contains("KitePropertyReference cannot convert System.String to System.Int32"),
              TessalyEngine::Application::GetIsPlaying());

    Bind("setting", "caption");
    source->setting = 12;
    binding->UpdateTarget();
    EXPECT_EQ(target->caption->ToUTF8(), "12") << "anything reads as text";
}

TEST_F(KitePropertyBindingTest, BothWaysAChangeOnTheTargetSideFlowsBack)
{
    Bind("reading", "reading", KitePropertyBinding::kBothWays);
    source->reading = 1.5f;
    binding->UpdateTarget();
    EXPECT_EQ(target->reading, 1.5f);
    target->reading = 4.0f;
    binding->UpdateTarget();
    EXPECT_EQ(source->reading, 4.0f);
    source->reading = 2.0f;
    binding->UpdateTarget();
    EXPECT_EQ(target->reading, 2.0f);

    Bind("reading", "setting", KitePropertyBinding::kBothWays);
    source->reading = 9.0f;
    binding->UpdateTarget();
    EXPECT_EQ(target->setting, 0) << "members of two types are not bound both ways";
}

TEST_F(KitePropertyBindingTest, AnUnknownMemberReadsNoneAndRefusesToSet)
{
    KitePropertyReference* missing = pravix::NewObject<KitePropertyReference>(source, Str("humidity"));
    EXPECT_TRUE(missing->IsValid());
    EXPECT_FALSE(missing->Cache());
    EXPECT_EQ(missing->Get(), nullptr);
    EXPECT_FALSE(missing->Set(pravix::BoxValue(3.0f)));
    EXPECT_EQ(missing->GetPropertyType(), pravix::ClassOf<void>());
    EXPECT_EQ(missing->ToString()->ToUTF8(), "Thermostat.humidity");

    KitePropertyReference* same = pravix::NewObject<KitePropertyReference>(source, Str("humidity"));
    EXPECT_TRUE(missing->Equals(same));
    EXPECT_FALSE(missing->Equals(pravix::NewObject<KitePropertyReference>(target, Str("humidity"))));
    EXPECT_TRUE(pravix::NewObject<KitePropertyReference>()->Equals(nullptr)) << "an invalid reference is null";
}

TEST_F(KitePropertyBindingTest, ABindingOnStartOnlyCopiesOnceAndSwitchesItselfOff)
{
    Bind("setting", "setting");
    binding->updateCondition = KitePropertyBinding::kOnStart;
    source->setting = 5;
    binding->Start();
    EXPECT_EQ(target->setting, 5);
    EXPECT_FALSE(binding->GetEnabled());
    source->setting = 6;
    binding->Update();
    EXPECT_EQ(target->setting, 5);
}
} // namespace
} // namespace Game
