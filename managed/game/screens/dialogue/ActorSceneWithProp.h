#pragma once
#include "managed/game/screens/dialogue/ActorScene.h"

namespace Game
{
namespace ActorScenePropText
{
inline constexpr pravix::TextConstant<"Tinker"> ActorNameA{};
inline constexpr pravix::TextConstant<"Sage"> ActorNameB{};
inline constexpr pravix::TextConstant<"actor_tinker_strike_"> ActionPrefixA{};
inline constexpr pravix::TextConstant<"actor_sage_cast_00"> ActionSpriteB{};
inline constexpr pravix::TextConstant<"actor_sage_cast_"> ActionPrefixB{};
inline constexpr pravix::TextConstant<"prop_open_"> PropPrefixA{};
inline constexpr pravix::TextConstant<"prop_glow_"> PropPrefixB{};
inline constexpr pravix::TextConstant<"actor_fixed_"> FixedLoopPrefix{};
} // namespace ActorScenePropText

// The scene with a prop: the actors walk straight in, then two of them step forward in turn and act on
// the prop, holding the dialogue's next portrait while they do, and all walk out at the end.
class ActorSceneWithProp : public ActorScene
{
    PRAVIX_OBJECT(ActorSceneWithProp, ActorScene)
public:
    ActorSceneWithProp() = default;

    static void StartFixedLoop(TessalyEngine::GameObject* actor);

    PRAVIX_FIELD(spotA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(spotB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(prop, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

protected:
    pravix::Routine MakeMainRoutine() override;

private:
    TessalyEngine::GameObject* ActorNamed(pravix::String* name);
};
} // namespace Game
