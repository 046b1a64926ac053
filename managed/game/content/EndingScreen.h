#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class KiteAtlas;

// Game.EndingScreen: the closing credits. At the start it reports the ending achievements of the recorded
// mode, plays its music and sends drifting pictures across the screen, one every 2.2 s through the
// atlases in turn; after a 3 s wait the text scrolls up, faster past y 850, and once it is past y 7450 the
// screen fades to black and the epilogue entry loads.
class EndingScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EndingScreen, TessalyEngine::PravixBehaviour)
public:
    using AtlasList = pravix::List<pravix::Ref<KiteAtlas>>;

    EndingScreen() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    pravix::Routine MakeMusicRoutine();
    pravix::Routine MakePictureRoutine(int32_t index);
    pravix::Routine MakeEndRoutine();

    static constexpr pravix::TextConstant<"EndingOpening"> FirstClipName{};
    static constexpr pravix::TextConstant<"EndingTheme"> SecondClipName{};
    // The looping music, played by its track name after its intro.
    static constexpr pravix::TextConstant<"CreditsLoop"> LoopingTrackName{};
    static constexpr pravix::TextConstant<"Epilogue"> EndEntryName{};
    static constexpr pravix::TextConstant<"Title"> EndSceneName{};
    // Set in the player preferences once an ending has been reached: the title's parade shows from then on.
    static constexpr pravix::TextConstant<"endingReached"> EndingReachedKey{};

    static constexpr float kStartDelay = 3.0f;
    static constexpr float kPictureSeconds = 2.2f;
    static constexpr float kFastScrollFrom = 850.0f;
    static constexpr float kScrollEnd = 7450.0f;
    static constexpr float kLowestMusicVolume = 0.4f;

    PRAVIX_FIELD(pictureAtlases, pravix::kFieldPublic, pravix::Ref<AtlasList>);
    PRAVIX_FIELD(pictureTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(scrollRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(finished, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(startDelay, pravix::kFieldPublic, float) = kStartDelay;
    PRAVIX_FIELD(scrollSpeed, pravix::kFieldPublic, float) = 0;

private:
    void ReportEndingAchievements();
};
} // namespace Game
