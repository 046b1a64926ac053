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
    static pravix::String* EndingClip() { return pravix::Literal<"EndingTheme">(); }
    static pravix::String* NextScene() { return pravix::Literal<"Ending">(); }
    static pravix::String* TextTable() { return pravix::Literal<"General">(); }
    static pravix::String* PointsLead() { return pravix::Literal<"+ ">(); }
    static pravix::String* Separator() { return pravix::Literal<" ">(); }
    static pravix::String* PointsWordKey() { return pravix::Literal<"endingPoints">(); }
    static pravix::String* StageWordKey() { return pravix::Literal<"endingStage">(); }
    static pravix::String* EntryWordKey() { return pravix::Literal<"endingEntry">(); }
    static pravix::String* SecondLiteral() { return pravix::Literal<" - ">(); }
    // The first stage has no number: its line is a text of its own.
    static pravix::String* FirstStageKey() { return pravix::Literal<"endingFirstStage">(); }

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
    void Leave();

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
