#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/interaction/KiteTypewriterFade.h"

namespace Game
{
class KiteScrollView;
class UILabel;

// Reveals the processed text of the label on its object a few characters at a time on the unscaled
// clock, pausing after sentence ends and line breaks, optionally fading each piece in, and runs
// onFinished once the whole text shows. Enabling starts over; disabling mid-reveal shows everything.
class KiteTypewriterEffect : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteTypewriterEffect, TessalyEngine::PravixBehaviour)
public:
    KiteTypewriterEffect();

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable) { Finish(); }
    PRAVIX_MESSAGE(void, Update) { Step(); }

    bool IsActive() const { return m_Active; }
    // Finishes the running reveal, then starts over with the label's current text at once.
    void Restart();
    // Shows the whole text and runs the callbacks; nothing when no reveal runs.
    void Finish();
    void Step();

    // The effect whose finish callbacks are running.
    static inline pravix::Ref<KiteTypewriterEffect> current;

    PRAVIX_FIELD(charsPerSecond, pravix::kFieldPublic, int32_t) = 20;
    PRAVIX_FIELD(fadeInTime, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(delayOnPeriod, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(delayOnNewLine, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(scrollView, pravix::kFieldPublic, pravix::Ref<KiteScrollView>);
    PRAVIX_FIELD(keepFullDimensions, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(onFinished, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);

private:
    // Reveals what the clock allows; true when a fade piece was added or the label text changed.
    void RevealDue();
    void AdvanceFades();
    void ShowRevealed();
    void ShowFades();
    // The revealed text, followed by the invisible rest when the label keeps the full size.
    pravix::String* WithTail(pravix::String* revealed);
    void RunFinished();
    void UpdateScrollView();

    pravix::Ref<UILabel> m_Label;
    pravix::Ref<pravix::String> m_FullText = pravix::String::Empty();
    int32_t m_Offset = 0;
    float m_NextCharTime = 0.0f;
    bool m_ResetPending = true;
    bool m_Active = false;
    pravix::Ref<GameGenericList<pravix::Ref<KiteTypewriterFade>>> m_Fades;
};
} // namespace Game
