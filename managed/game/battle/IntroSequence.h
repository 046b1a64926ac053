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

    static pravix::String* JingleName() { return pravix::Literal<"IntroJingle">(); }

    pravix::Ref<TessalyEngine::GameObject> object0;
    pravix::Ref<TessalyEngine::GameObject> object1;
    pravix::Ref<TessalyEngine::GameObject> object2;
    pravix::Ref<TessalyEngine::GameObject> object3;
    pravix::Ref<TessalyEngine::GameObject> object4;
    pravix::Ref<TessalyEngine::GameObject> object5;
    pravix::Ref<pravix::String> savedMusicName = pravix::Literal<"">();

private:
    void RestartMusic();
};
} // namespace Game
