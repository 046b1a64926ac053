#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteAtlas;

// The title screen: on start it makes the music audible and plays the two-part intro before the title
// track, and sends one animated copy of its template sprite after another across the screen, each with the
// next atlas of its list. The copies stay. Main thread only.
class TitleScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TitleScreen, TessalyEngine::PravixBehaviour)
public:
    TitleScreen();

    static constexpr float kLeastMusicVolume = 0.4f;
    static constexpr pravix::TextConstant<"TitleIntroA"> FirstIntroClip{};
    static constexpr pravix::TextConstant<"TitleIntroB"> SecondIntroClip{};
    static constexpr pravix::TextConstant<"TitleTheme"> TitleTrack{};

    PRAVIX_MESSAGE(void, Start);
    static pravix::Routine MakeIntroMusicRoutine();
    pravix::Routine MakeSpriteParadeRoutine(int32_t index);

    // Set, the screen starts nothing until an ending has been reached (the ending screen's preference).
    PRAVIX_FIELD(afterEnding, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(templateSprite, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(atlases, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteAtlas>>>);
};
} // namespace Game
