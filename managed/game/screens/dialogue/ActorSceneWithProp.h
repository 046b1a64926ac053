#pragma once
#include "managed/game/screens/dialogue/ActorScene.h"

namespace Game
{
namespace ActorScenePropText
{
inline pravix::String* ActorNameA()
{
    return pravix::Literal<"Tinker">();
}
inline pravix::String* ActorNameB()
{
    return pravix::Literal<"Sage">();
}
inline pravix::String* ActionPrefixA()
{
    return pravix::Literal<"actor_tinker_strike_">();
}
inline pravix::String* ActionSpriteB()
{
    return pravix::Literal<"actor_sage_cast_00">();
}
inline pravix::String* ActionPrefixB()
{
    return pravix::Literal<"actor_sage_cast_">();
}
inline pravix::String* PropPrefixA()
{
    return pravix::Literal<"prop_open_">();
}
inline pravix::String* PropPrefixB()
{
    return pravix::Literal<"prop_glow_">();
}
inline pravix::String* FixedLoopPrefix()
{
    return pravix::Literal<"actor_fixed_">();
}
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
