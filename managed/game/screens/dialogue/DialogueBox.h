#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;
class ContinueIndicator;
class DialogueEffect;
class DialogueScript;
class UILabel;

namespace DialogueText
{
inline constexpr pravix::TextConstant<"Dialogue Box"> DialogueBoxObjectName{};
inline constexpr pravix::TextConstant<"Dialogue Root"> DialogueRootName{};
inline constexpr pravix::TextConstant<"Dialogue Picture"> DialoguePictureName{};
inline constexpr pravix::TextConstant<"Dialogue Portrait"> DialoguePortraitName{};
inline constexpr pravix::TextConstant<"Dialogue Bubble"> DialogueBubbleName{};
inline constexpr pravix::TextConstant<"Dialogue Frame"> DialogueFrameName{};
inline constexpr pravix::TextConstant<"Dialogue Label"> DialogueLabelName{};
inline constexpr pravix::TextConstant<"Dialogue Overlay"> DialogueOverlayName{};
inline constexpr pravix::TextConstant<"dialogue_type"> TypingSound{};
// The typewriter ticks at this character; labels also put it between a caption and its number.
inline constexpr pravix::TextConstant<" "> SeparatorText{};
} // namespace DialogueText

// The scene's one cutscene dialogue box. It binds itself to a tree of UI objects found by name, types
// one line at a time into its label, dims the scene behind it, and keeps the flags through which taps
// complete or advance a line; the playback drives it, and actor scenes hold it while their actors move.
// Main thread only.
class DialogueBox : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DialogueBox, TessalyEngine::PravixBehaviour)
public:
    DialogueBox() = default;

    static DialogueBox* Instance();
    // The first extra of the current stage's record that belongs to the current stage name, logging the
    // object name of each extra it looks at; null when none does or there is no record.
    static ContentEntry* FindCurrentSlotEntry();

    // Registers this box and starts binding its tree.
    PRAVIX_MESSAGE(void, Awake);
    void CompleteLine() { lineComplete = true; }
    void RequestAdvance() { advanceRequested = true; }
    void SetTypingDelay(float delay) { typingDelay = delay; }
    // A tap on the box's collider: completes a typing line, else asks for the next line and tells the
    // current effect's scene. Nothing while the collider is off, that is outside a dialogue.
    void HandleTap();

    ContinueIndicator* FindIndicator();
    void ShowIndicator(bool show);

    pravix::Routine MakeSetupRoutine();
    pravix::Routine MakeTypeTextRoutine(UILabel* label, pravix::String* text);
    pravix::Routine MakeOverlayInRoutine();
    pravix::Routine MakeOverlayOutRoutine();
    // The key of the current stage's dialogue line, counting from 1.
    static pravix::String* LineKey(int32_t line);
    // Reads the current slot's dialogue into the script's lists, then plays it and waits for the end.
    pravix::Routine MakeLoadScriptRoutine(DialogueScript* script);
    pravix::Routine MakePlayRoutine(DialogueScript* script);

    static constexpr float kDefaultTypingDelay = 0.01f;
    static constexpr float kOverlaySeconds = 0.5f;
    static constexpr float kBubblePulseSeconds = 0.5f;
    static constexpr float kLineGapSeconds = 0.1f;
    static constexpr float kEndPauseSeconds = 1.0f;

    PRAVIX_FIELD(rootObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pictureObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(portraitObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(bubbleObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(frameObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(overlayObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(textLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(effectTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(typingDelay, pravix::kFieldPublic, float) = kDefaultTypingDelay;
    PRAVIX_FIELD(lineComplete, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hold, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(advanceRequested, pravix::kFieldPublic, bool) = false;

    static inline pravix::Ref<DialogueBox> instance;

private:
    void BindTree();
    static void PlayTypingSound();
    void SetRootCollider(bool enabled);
    // Destroys every effect below the picture, each once it is no longer busy.
    pravix::Routine MakeClearEffectsRoutine();
    // A line's steps that take no time: its portrait and its effect.
    bool ShowPortrait(pravix::String* kind, pravix::String* parameter);
    DialogueEffect* ShowLineEffect(pravix::String* effectName, bool& playNow);
};
} // namespace Game
