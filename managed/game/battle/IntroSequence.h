#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.IntroSequence: a timed intro. It notes the music playing, fades it out under a jingle, switches
// its six objects in turn over 4.4 s, then starts the noted music again from its first part.
class IntroSequence : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(IntroSequence, TessalyEngine::PravixBehaviour)
public:
    IntroSequence() = default;

    PRAVIX_MESSAGE(void, Start);

    pravix::Routine MakeIntroRoutine();

    static constexpr pravix::TextConstant<"IntroJingle"> JingleName{};

    PRAVIX_FIELD(object0, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(object1, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(object2, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(object3, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(object4, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(object5, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(savedMusicName, pravix::kFieldPublic, pravix::Ref<pravix::String>) = pravix::Literal<"">();

private:
    void RestartMusic();
};
} // namespace Game
