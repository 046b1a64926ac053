#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// The ending panel of a play scene: hidden once the scene starts; shown, it fades to black while the music
// slows, then shows the stage's points and its line, takes the stage's penalty off the counter and offers the
// way on.
class EndingSequence : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EndingSequence, TessalyEngine::PravixBehaviour)
public:
    EndingSequence() = default;

    static constexpr float kRevealDelay = 4.0f;
    static constexpr float kMusicFade = 100.0f;
    static constexpr float kEndingMusicDelay = 0.8f;
    static constexpr pravix::TextConstant<"EndingTheme"> EndingClip{};
    static constexpr pravix::TextConstant<"Ending"> NextScene{};
    static constexpr pravix::TextConstant<"General"> TextTable{};
    static constexpr pravix::TextConstant<"+ "> PointsLead{};
    static constexpr pravix::TextConstant<" "> Separator{};
    static constexpr pravix::TextConstant<"endingPoints"> PointsWordKey{};
    static constexpr pravix::TextConstant<"endingStage"> StageWordKey{};
    static constexpr pravix::TextConstant<"endingEntry"> EntryWordKey{};
    static constexpr pravix::TextConstant<" - "> SecondLiteral{};
    // The first stage has no number: its line is a text of its own.
    static constexpr pravix::TextConstant<"endingFirstStage"> FirstStageKey{};

    // The stage's penalty raised by the bonus fraction, halves to even.
    static int32_t PointsFor(int32_t value, float bonus);
    // The current stage's penalty with the bonus block's counter per cent; a stage outside the list fails.
    static int32_t GetStagePoints();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    // Invoked by name after the fade.
    PRAVIX_MESSAGE(void, Reveal);
    // The panel's button.
    PRAVIX_MESSAGE(void, Leave);

    PRAVIX_FIELD(revealObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fadeWidget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(musicSource, pravix::kFieldPublic, pravix::Ref<TessalyEngine::AudioSource>);
    PRAVIX_FIELD(fadeValue, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(pointsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(slotLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(endingMusic, pravix::kFieldPublic, pravix::Ref<TessalyEngine::AudioSource>);

private:
    // Set once the start has hidden the panel: only later activations show it.
    bool m_SetUp = false;
};
} // namespace Game
