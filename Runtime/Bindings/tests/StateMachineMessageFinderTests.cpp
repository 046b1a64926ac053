#include <gtest/gtest.h>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "managed/engine/StateMachineBehaviour.h"

namespace Game
{
using TessalyEngine::Animator;
using TessalyEngine::AnimatorStateInfo;
using ControllerPlayable = TessalyEngine::StateMachineBehaviour::ControllerPlayable;

// One behaviour per form: the accepted ones, one of a wrong type and one of an unchecked count.
class EnterThree : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(EnterThree, TessalyEngine::StateMachineBehaviour)
public:
    PRAVIX_MESSAGE(void, OnStateEnter, Animator*, AnimatorStateInfo, int32_t) {}
    PRAVIX_MESSAGE(void, OnStateMachineEnter, Animator*, int32_t) {}
};
class EnterFour : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(EnterFour, TessalyEngine::StateMachineBehaviour)
public:
    PRAVIX_MESSAGE(void, OnStateEnter, Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    PRAVIX_MESSAGE(void, OnStateMachineExit, Animator*, int32_t, ControllerPlayable) {}
};
class EnterWithFloat : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(EnterWithFloat, TessalyEngine::StateMachineBehaviour)
public:
    PRAVIX_MESSAGE(void, OnStateEnter, Animator*, AnimatorStateInfo, float) {}
    PRAVIX_MESSAGE(void, OnStateMachineEnter, Animator*, float) {}
    PRAVIX_MESSAGE(void, OnStateMove) {}
};
} // namespace Game
PRAVIX_DEFINE_CLASS(Game::EnterThree, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "EnterThree") {}
PRAVIX_DEFINE_CLASS(Game::EnterFour, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "EnterFour") {}
PRAVIX_DEFINE_CLASS(Game::EnterWithFloat, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "EnterWithFloat") {}

namespace
{
constexpr int32_t kEnterSlot = kFirstAnimationStateSlot;
constexpr int32_t kMoveSlot = kFirstAnimationStateSlot + 3;
constexpr int32_t kMachineEnterSlot = kFirstAnimationStateSlot + 5;
constexpr int32_t kMachineExitSlot = kFirstAnimationStateSlot + 6;

using StateMachineMessageFinders = EngineApiTest;

TEST_F(StateMachineMessageFinders, OnlyTheBehavioursOwnFormsOfTheRightTypesAreFound)
{
    EXPECT_STREQ(ScriptMessageSlotName(kEnterSlot), "OnStateEnter");
    EXPECT_STREQ(ScriptMessageSlotName(kLastAnimationStateSlot), "OnStateMachineExit");
    struct Case
    {
        pravix::Class* klass;
        int32_t slot;
        bool found;
    };
    const Case cases[] = {
        {Game::EnterThree::StaticClass(), kEnterSlot, true},
        {Game::EnterThree::StaticClass(), kMachineEnterSlot, true},
        {Game::EnterThree::StaticClass(), kMoveSlot, false},
        {Game::EnterFour::StaticClass(), kEnterSlot, true},
        {Game::EnterFour::StaticClass(), kMachineExitSlot, true},
        {Game::EnterWithFloat::StaticClass(), kEnterSlot, false},
        {Game::EnterWithFloat::StaticClass(), kMachineEnterSlot, false},
        {Game::EnterWithFloat::StaticClass(), kMoveSlot, true},
        {TessalyEngine::StateMachineBehaviour::StaticClass(), kEnterSlot, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << ManagedClassGetName(c.klass) << " " << c.slot);
        PravixScriptCache* cache = GetOrBuildScriptCache(c.klass, nullptr, 0);
        EXPECT_EQ(static_cast<bool>(cache->GetMethod(size_t(c.slot))), c.found);
        cache->Release();
    }
}
} // namespace
