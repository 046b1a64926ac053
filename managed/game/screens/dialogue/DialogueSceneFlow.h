#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// In the dialogue's own scene, the flow around it: the current stage's dialogue loads and plays on the scene's
// box, then the scene it leads into loads. The way into a stage's battle passes through the scene only when
// the stage has a dialogue, so a stage without one goes on as before. Main thread only.
class DialogueSceneFlow : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DialogueSceneFlow, TessalyEngine::PravixBehaviour)
public:
    DialogueSceneFlow() = default;

    static constexpr pravix::TextConstant<"Dialogue"> SceneName{};
    static constexpr pravix::TextConstant<"DialogueSceneFlow: on to "> NextSceneLogPrefix{};
    // Whether the current stage's dialogue has a first line in the player's language, the one the loader reads.
    static bool CurrentStageHasDialogue();

    PRAVIX_MESSAGE(pravix::Routine, Start);

    PRAVIX_FIELD(nextScene, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
