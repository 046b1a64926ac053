#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/effects/DirectorStep.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/screens/NextArrow.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/SpeakerKind.h"

namespace Game
{
// Puts the units' spoken lines and the scene scripts' lines on screen in speech windows, and takes the
// player's skip and advance inputs.
class ReactionDirector : public TessalyEngine::PravixBehaviour, public ScriptDirector
{
    PRAVIX_OBJECT(ReactionDirector, TessalyEngine::PravixBehaviour)
public:
    ReactionDirector() = default;

    // The director, made on a new object of ObjectName when there is none.
    static ReactionDirector* Instance();
    static void SetInstance(ReactionDirector* director);

    // Finds the window template by name when none is set, and keeps it inactive.
    PRAVIX_MESSAGE(void, Start);
    void FindWindowTemplate();
    // A reaction line in its own window copy at the speaker: open, readable for about 1.6 s, then gone.
    pravix::Routine ShowLine(ScriptLine* line, TessalyEngine::Transform* speaker);

    // Types the text into the label one step a call, charDelay apart: a character, or a colour code
    // "[rrggbb]" at once; a blip at each word separator and at the end. A skip shows the rest at once.
    pravix::Routine TypeText(ReactionDirector* director, UILabel* label, pravix::String* text, ScriptLine* line);
    // The first next-line arrow under the bubble, inactive ones included; none without a bubble.
    NextArrow* FindNextArrow();
    void ShowNextArrow(bool show);
    // Sets the bubble trembling for good: a scale shake and a rotation shake, each cycle lasting the amount in
    // seconds.
    void StartBubbleTweens(float amount);

    // Sets the bubble's (or the label's) pivot and moves it to (x, y) locally, keeping z.
    void PlaceBubble(int32_t pivot, float x, float y);
    void PlaceLabel(int32_t pivot, float x, float y);
    // Sizes the bubble to the label's text by the speaker kind into bubbleWidth and bubbleHeight, and places
    // the bubble, the label and the next-line arrow.
    void LayoutBubble();

    // While typing: shows the rest at once, the first time with a hint on how to skip.
    void RequestSkip();
    // After the text is complete: goes on to the next line, only while a scene script runs.
    void RequestAdvance();
    // The choice popup's answer: 0 and 1 name the next slot and then the current one.
    PRAVIX_MESSAGE(void, OnChoice, int32_t answer);

    // Plays the queued scene scripts line by line; a finished script leaves the queue, and the next one
    // follows at once only inside a part of code 8 when its own part's code is not 9.
    pravix::Routine RunQueue();
    // One script line: its spoken text at the speaker (typed when the hub asks for it, waiting for the
    // player), then its commands in their fixed order. A command that fails is logged and skipped.
    pravix::Routine RunScript(ScriptLine* line, TessalyEngine::Transform* speaker);
    // Plays one line on the director: as a reaction line, or as a scene-script line.
    void PlayLine(ScriptLine* line, TessalyEngine::Transform* speaker, bool asReaction);
    // The code of the current entry's part that the line belongs to; 0 without one.
    static int32_t PartCodeOf(ScriptLine* line);
    void SetCharDelay(float delay) { charDelay = delay; }
    bool IsQueueBusy() const { return queueBusy; }
    TessalyEngine::Coroutine* StartQueue() override;
    void StartLine(ScriptLine* line, TessalyEngine::Transform* speaker) override;
    bool IsScriptRunning() override { return scriptRunning; }
    pravix::List<int32_t>* SilentEvents() override { return silentEvents; }

    static void PlayBlip(int32_t speakerKind);
    // One of the five roster kinds, uniformly drawn.
    static SpeakerKind RandomSpeakerKind();
    // The quote and ellipsis marks of the language in place of the tables' plain ones.
    static pravix::String* SetQuoteMarks(pravix::String* text, int32_t language);

    // The word separator the typing blips at.
    static constexpr char16_t kWordSeparator = u' ';

    static constexpr pravix::TextConstant<"ReactionDirector"> ObjectName{};
    static constexpr pravix::TextConstant<"SpeechWindow"> TemplateName{};
    // Windows move under the anchor; a template under the scaled parent has its scale divided by 4.5.
    static constexpr pravix::TextConstant<"SpeechAnchor"> AnchorName{};
    static constexpr pravix::TextConstant<"WorldCanvas"> ScaledParentName{};
    // The opening animation's frame prefixes: the first marker's, the second marker's, everyone else's.
    static constexpr pravix::TextConstant<"OpenMarkerA"> FirstMarkerOpening{};
    static constexpr pravix::TextConstant<"OpenMarkerB"> SecondMarkerOpening{};
    static constexpr pravix::TextConstant<"OpenSpeech"> SpeakerOpening{};
    // The hints' table and keys for mobile, console and other platforms.
    static constexpr pravix::TextConstant<"General"> HintTable{};
    static constexpr pravix::TextConstant<"skipHintTouch"> MobileHintKey{};
    static constexpr pravix::TextConstant<"skipHintPad"> ConsoleHintKey{};
    static constexpr pravix::TextConstant<"skipHintKeys"> KeysHintKey{};
    // The slot names the choice popup's two answers store.
    static constexpr pravix::TextConstant<"Brightwater"> FirstSlotName{};
    static constexpr pravix::TextConstant<"Stonemere"> SecondSlotName{};
    // The choice popup answers under this message name.
    static constexpr pravix::TextConstant<"OnChoice"> ChoiceMessage{};
    static constexpr pravix::TextConstant<"ReactionDirector: skipped a command of part "> FailedCommandText{};
    static constexpr pravix::TextConstant<
        "ReactionDirector: a typed line waits for a skip button, and the scene has none">
        NoSkipButtonText{};
    static pravix::String* NoTemplateText()
    {
        return pravix::Literal<
            "ReactionDirector: no speech window template in the scene; a line's text is not shown">();
    }
    static constexpr pravix::TextConstant<"ReactionDirector: the scene has no speaker for a line of speaker kind ">
        MissingSpeakerText{};
    static constexpr pravix::TextConstant<"ReactionDirector: the choice popup closed without an answer">
        LostChoiceText{};
    static constexpr pravix::TextConstant<"ReactionDirector: the choice's answer names the stage "> ChoiceStoredText{};
    static constexpr pravix::TextConstant<"ReactionDirector: gave up waiting for the choice popup's answer">
        UnansweredChoiceText{};
    static constexpr pravix::TextConstant<"ReactionDirector: gave up waiting for the player to read a typed line">
        UnansweredLineText{};
    // A minute at 30 frames a second.
    static constexpr int32_t kChoiceWaitFrames = 1800;
    static constexpr int32_t kLineWaitFrames = 1800;
    static constexpr pravix::TextConstant<"ReactionDirector: the named list "> NamedListText{};
    static constexpr pravix::TextConstant<"ReactionDirector: no talk effect: "> TalkFailedText{};
    // Blips of the units, of the side-one and listed units, of the narrator and of the second marker.
    static constexpr pravix::TextConstant<"BlipUnit"> UnitBlip{};
    static constexpr pravix::TextConstant<"BlipCrowd"> CrowdBlip{};
    static constexpr pravix::TextConstant<"BlipNarrator"> NarratorBlip{};
    static constexpr pravix::TextConstant<"BlipMarker"> MarkerBlip{};

    PRAVIX_FIELD(windowTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(windowView, pravix::kFieldPublic, pravix::Ref<SpeechWindowView>);
    PRAVIX_FIELD(speakerIndex, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(speakerKind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(charDelay, pravix::kFieldPublic, float) = 0.01f;
    PRAVIX_FIELD(textComplete, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(choiceMade, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(bubble, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(labelMaxWidth, pravix::kFieldPublic, int32_t) = 80;
    PRAVIX_FIELD(bubbleHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(bubbleWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(advanceRequested, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(scriptRunning, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(queueBusy, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(skipHintShown, pravix::kFieldPublic, bool) = false;

    // The literals and content indices of the director's unit commands.
    static constexpr pravix::TextConstant<"side_vanish_"> VanishEffectPrefix{};
    static constexpr pravix::TextConstant<"fallen"> FallenEffect{};
    static constexpr int32_t kUnitEffectRate = 10;
    static constexpr pravix::TextConstant<"Elder"> DuoFirstName{};
    static constexpr pravix::TextConstant<"Apprentice"> DuoSecondName{};
    static constexpr pravix::TextConstant<"call"> DuoCall{};
    static constexpr pravix::TextConstant<"answer"> DuoAnswer{};
    static constexpr pravix::TextConstant<"bow"> DuoFarewell{};
    static constexpr int32_t kDuoLeaverIndex = 74;
    static constexpr int32_t kOrdinaryIndex = 6;
    static constexpr int32_t kSpecialIndex = 15;
    static constexpr pravix::TextConstant<"Units/Awakened"> SpecialPrefab{};
    static constexpr pravix::TextConstant<"Units/Restored"> OrdinaryPrefab{};
    static constexpr pravix::TextConstant<"Awakened"> SpecialName{};
    static constexpr pravix::TextConstant<"Restored"> OrdinaryName{};
    static constexpr pravix::TextConstant<"gather"> ExchangeWindUp{};
    static constexpr pravix::TextConstant<"burst"> ExchangeBurst{};
    static constexpr pravix::TextConstant<"settle"> ExchangeSettle{};
    static constexpr const char* kLeaderStartItems[] = {"Equipment-Vanguard-Blade", "Equipment-Vanguard-Helm",
                                                        "Equipment-Vanguard-Mail", "Equipment-Vanguard-Greaves"};
    static constexpr const char* kMemberStartItems[] = {"Equipment-AnyMember-Cap", "Equipment-AnyMember-Coat",
                                                        "Equipment-AnyMember-Charm", "Equipment-AnyMember-Boots"};

    // The events that fired with no line in the reaction table while this director ran, each warned of once;
    // the director lives with its scene, so a scene loaded again warns afresh.
    pravix::Ref<pravix::List<int32_t>> silentEvents = pravix::NewObject<pravix::List<int32_t>>();

private:
    // Copies the template into a window of its own, parts hidden, under the anchor; windowView names it.
    TessalyEngine::GameObject* MakeWindow(ScriptLine* line);
    // Moves the window to where a line of the kind is spoken from; false, logged, when the scene lacks the
    // speaker (the window then stays where it is).
    bool PlaceWindow(TessalyEngine::GameObject* window, int32_t kind, ScriptLine* line,
                     TessalyEngine::Transform* speaker);
    // The transform the kind speaks from and the height above it; none when the scene has no such speaker.
    TessalyEngine::Transform* FindSpeaker(int32_t kind, ScriptLine* line, TessalyEngine::Transform* speaker,
                                          float& rise);
    // The printed width w (plus margin) and the line count of the label's text.
    void MeasureLabel(float& width, int32_t& lines);
    // The speech of a line with text, in its window: opening, frame, text, the wait for the player, closing.
    pravix::Routine SpeakLine(ScriptLine* line, TessalyEngine::GameObject* window);
    pravix::Routine PanCamera(ScriptLine* line);
    // The line's commands in step order, each step guarded and played by its runner.
    pravix::Routine RunCommands(ScriptLine* line);
    pravix::Routine RunStep(ScriptLine* line, DirectorStep step);
    // Steps the routine here so that a failure at any depth is logged with the line's place and ends only it.
    pravix::Routine RunGuarded(pravix::IEnumerator* routine, ScriptLine* line, int32_t step);
    pravix::Routine AskChoice(ScriptLine* line);
    // The commands on the board's units, each through the hub's routine for it: the routine of the step's
    // family, made and not yet started.
    pravix::Routine RunUnitStep(ScriptLine* line, DirectorStep step);
    // The unit commands that make one routine each.
    pravix::Routine RunSingleUnitStep(ScriptLine* line, DirectorStep step);
    // The commands on the board and its objects: sprites, board animations, the switchable object, the camera
    // to the focus point, the first marker's fade.
    pravix::Routine RunBoardStep(ScriptLine* line, DirectorStep step);
    // Parts of the board-switch and object-toggle steps, each guarded apart so that a missing object skips only its
    // part: the board switch on the switchable object turned on or off; the first flag of the named object's component
    // cleared.
    pravix::Routine SwitchBoardObject(ScriptLine* line);
    pravix::Routine ClearNamedFlag(ScriptLine* line);
    // The speaking roster unit's talk effect as its line opens or closes, through the hub; other kinds have
    // nobody to talk.
    void PlayTalkEffect(int32_t kind, bool closing);
    // Every active side-one unit outside the content lists fades, vanishes in a puff and frees its cell.
    void VanishSideOne();
    // The two named units' exchange: the second calls, the first answers, then the listed unit of
    // kDuoLeaverIndex leaves quietly while the second bows out.
    pravix::Routine PlayDuo();
    // The roster's starting equipment: the leader's four items, and four others for each of the next four
    // members; what an item replaces leaves the inventory.
    static void GiveStartItems();
    // Speech: the camera on the speaker of the kind before its window shows, when the scene has the battle
    // camera and the speaker is not the narrator.
    static bool MovesCameraFor(int32_t kind);
    pravix::Routine FocusSpeaker(ScriptLine* line, int32_t kind);
    // The unit of one content index gives way to a new unit of the other on its cell and in its turn place.
    pravix::Routine ExchangeUnit(bool toSpecial);

    // The line of the current script being played, from 1, for the logs.
    int32_t lineNumber = 0;
    bool skipButtonMissingLogged = false;

    static inline pravix::Ref<ReactionDirector> s_Instance;
};
} // namespace Game
