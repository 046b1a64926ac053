#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/effects/DirectorSkipButton.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GameStateHubWaits.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace reactiondirectorscriptdetail
{
using TessalyEngine::GameObject;

constexpr TessalyEngine::Color kOpaqueWhite{255.0f, 255.0f, 255.0f, 1.0f};
constexpr TessalyEngine::Color kLabelBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr TessalyEngine::Color kFadedWhite{255.0f, 255.0f, 255.0f, 0.0f};

pravix::Object* WaitFor(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

bool PlaysOpening(int32_t kind)
{
    return kind <= 9 || kind == 11 || kind == 12 || kind == 15 || kind == 99;
}

// The frame of the kind, shown with its extra part; the label's colour. Kinds 13 and 14 keep everything.
GameObject* ShowFrame(SpeechWindowView* view, int32_t kind)
{
    if (kind == 13 || kind == 14)
        return nullptr;
    UILabel* label = view->label;
    if (kind == 10)
    {
        view->panelWide->SetActive(true);
        label->SetColor(kLabelBlack);
        return view->panelWide;
    }
    if (kind == 11)
    {
        view->panelSmall->SetActive(true);
        view->panelSmallExtra->SetActive(true);
        label->SetColor(kOpaqueWhite);
        return view->panelSmall;
    }
    if (kind == 12)
    {
        view->panelNarrow->SetActive(true);
        label->SetColor(kOpaqueWhite);
        return view->panelNarrow;
    }
    view->panelDefault->SetActive(true);
    view->panelDefaultExtra->SetActive(true);
    label->SetColor(kLabelBlack);
    return view->panelDefault;
}

void FadeParts(SpeechWindowView* view, GameObject* bubble, float duration, TessalyEngine::Color colour)
{
    if (TessalyEngine::Object::IsAlive(bubble))
        KiteTweenColor::StartOn(bubble, duration, colour);
    KiteTweenColor::StartOn(view->panelDefaultExtra, duration, colour);
    KiteTweenColor::StartOn(view->panelSmallExtra, duration, colour);
}

// The transform of the board's cell at the line's place; none without a board or such a cell.
TessalyEngine::Transform* CellAt(ScriptLine* line)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (!TessalyEngine::Object::IsAlive(board) || board->cells.Get() == nullptr ||
        !board->cells->TryGetValue(TessalyEngine::Vector2(line->cellX, line->cellY), cell))
        return nullptr;
    return cell->GetTransform();
}

// The coming wave takes the kind of the sub-entry whose script starts.
void StartSubEntry(ScriptLine* line)
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t index = line->partNumber - 1;
    if (entry == nullptr || entry->subEntryKinds.Get() == nullptr || index < 0 ||
        index >= entry->subEntryKinds->Count())
        return;
    ContentDatabase::currentSubEntryKind = (*entry->subEntryKinds)[index];
    entry->lastStartedPart = TessalyEngine::Mathf::MaxOf(entry->lastStartedPart, line->partNumber);
}

// With no script queued, the coming wave is the sub-entry after the last one started, and kind 9 when
// none follows, so that the wave check ends the battle. An entry none of whose scripts has started keeps
// the kind it was made current with.
void FollowWithoutScript()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (entry == nullptr || entry->subEntryKinds.Get() == nullptr || entry->lastStartedPart == 0)
        return;
    if (entry->lastStartedPart >= entry->subEntryKinds->Count())
    {
        ContentDatabase::currentSubEntryKind = static_cast<int32_t>(SubEntryKind::Battle);
        return;
    }
    ContentDatabase::currentSubEntryKind = (*entry->subEntryKinds)[entry->lastStartedPart];
    entry->lastStartedPart++;
}
} // namespace reactiondirectorscriptdetail
using namespace reactiondirectorscriptdetail;

int32_t ReactionDirector::PartCodeOf(ScriptLine* line)
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    const int32_t index = line->partNumber - 1;
    if (entry == nullptr || entry->subEntryKinds.Get() == nullptr || index < 0 ||
        index >= entry->subEntryKinds->Count())
        return 0;
    return (*entry->subEntryKinds)[index];
}

void ReactionDirector::PlayLine(ScriptLine* line, TessalyEngine::Transform* speaker, bool asReaction)
{
    StartCoroutine(asReaction ? ShowLine(line, speaker) : RunScript(line, speaker));
}

pravix::Routine ReactionDirector::RunQueue()
{
    // One line at a time; a script's lines go until it is empty, then it leaves the queue.
    pravix::List<pravix::Ref<Script>>* queue = ScriptQueue();
    if (queue->Count() == 0)
        FollowWithoutScript();
    while (queue->Count() > 0)
    {
        pravix::Ref<Script> script = (*queue)[0];
        if (script->Count() > 0)
        {
            queueBusy = true;
            pravix::Ref<ScriptLine> line = (*script)[0];
            ContentDatabase::currentPartCode = PartCodeOf(line);
            StartSubEntry(line);
            lineNumber++;
            co_yield StartCoroutine(RunScript(line, nullptr));
            if (script->Count() > 0 && (*script)[0] == line)
                script->RemoveAt(0);
            continue;
        }
        queueBusy = false;
        lineNumber = 0;
        queue->RemoveAt(0);
        const bool goOn = queue->Count() > 0 && ContentDatabase::currentPartCode == 8 && (*queue)[0]->Count() > 0 &&
                          PartCodeOf((*(*queue)[0])[0]) != 9;
        if (!goOn)
            co_return;
    }
}

pravix::Routine ReactionDirector::RunScript(ScriptLine* line, TessalyEngine::Transform* speaker)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<TessalyEngine::Transform> heldSpeaker = speaker;
    scriptRunning = true;
    pravix::Ref<GameObject> window;
    bool spoken = !pravix::String::IsNullOrEmpty(held->text);
    if (spoken)
        FindWindowTemplate();
    if (spoken && !TessalyEngine::Object::IsAlive(windowTemplate))
    {
        // A scene without the template cannot show the text; the line's commands still run.
        TessalyEngine::Debug::WriteError(NoTemplateText(), this);
        spoken = false;
    }
    if (spoken)
    {
        int32_t kind = held->speakerKind;
        if (kind == static_cast<int32_t>(SpeakerKind::AnyRosterMember))
            kind = static_cast<int32_t>(RandomSpeakerKind());
        if (speaker != nullptr)
            kind = static_cast<int32_t>(SpeakerKind::GivenPlace);
        else if (kind == static_cast<int32_t>(SpeakerKind::GivenPlace))
            heldSpeaker = CellAt(held);
        speakerKind = kind;
        if (MovesCameraFor(kind))
            co_yield RunGuarded(FocusSpeaker(held, kind).Get(), held, 0);
        window = MakeWindow(held);
        // Without its speaker the line is not spoken; its commands still run, and the copy stays.
        if (PlaceWindow(window, kind, held, heldSpeaker))
            co_yield SpeakLine(held, window);
        else
        {
            window = nullptr;
            spoken = false;
        }
    }
    if (held->panCamera)
        co_yield RunGuarded(PanCamera(held).Get(), held, 0);
    co_yield RunCommands(held);

    scriptRunning = false;
    if (spoken)
    {
        PlaceBubble(7, 0, 0);
        PlaceLabel(3, 0, 0);
        co_yield WaitFor(0.05f);
    }
    if (TessalyEngine::Object::IsAlive(window))
        TessalyEngine::Object::Destroy(window);
}

pravix::Routine ReactionDirector::SpeakLine(ScriptLine* line, GameObject* window)
{
    pravix::Ref<GameObject> heldWindow = window;
    pravix::Ref<SpeechWindowView> view = windowView;
    const int32_t kind = speakerKind;
    if (PlaysOpening(kind))
    {
        view->openingMarker->SetActive(true);
        auto* opening = view->openingMarker->GetComponent<KiteSpriteAnimation>();
        opening->SetNamePrefix(kind == 11   ? FirstMarkerOpening()
                               : kind == 12 ? SecondMarkerOpening()
                                            : SpeakerOpening());
        opening->SetLoop(false);
        opening->Restart(false);
        co_yield WaitFor(0.22f);
        view->openingMarker->SetActive(false);
    }
    if (GameObject* frame = ShowFrame(view, kind))
        bubble = frame;
    PlayTalkEffect(kind, false);

    pravix::Ref<UILabel> label = view->label;
    pravix::Ref<pravix::String> text = SetQuoteMarks(TextTemplate::ExpandNames(line->text),
                                                     static_cast<int32_t>(LanguageSettings::GetSavedLanguage()));
    label->SetText(text);
    LayoutBubble();
    label->SetText(pravix::String::Empty());
    if (GameObject* frame = ShowFrame(view, kind))
    {
        auto* widget = frame->GetComponent<KiteWidget>();
        widget->SetWidth(static_cast<int32_t>(bubbleWidth));
        widget->SetHeight(static_cast<int32_t>(bubbleHeight));
    }
    label->GetGameObject()->SetActive(true);

    TessalyEngine::Color shown = label->GetColor();
    shown.a = 1;
    KiteTweenColor::StartOn(label->GetGameObject(), 0, shown);
    FadeParts(view, bubble, 0, kOpaqueWhite);
    if (TessalyEngine::Object::IsAlive(bubble))
        TweenEngine::StartAmountTween(bubble, TessalyEngine::Vector3(0.1f, 0.1f, 0), 0.8f);
    co_yield WaitFor(0.1f);

    GameStateHub* hub = GameStateHub::Instance();
    if (hub->typedText)
    {
        if (!skipButtonMissingLogged && TessalyEngine::Object::FindOneOfType<DirectorSkipButton>() == nullptr)
        {
            // Without a skip button nothing can complete or advance the line: it waits out its bound, said once.
            TessalyEngine::Debug::WriteError(NoSkipButtonText(), this);
            skipButtonMissingLogged = true;
        }
        StartCoroutine(TypeText(this, label, text, line));
        co_yield WaitFor(0.1f);
        // A line nobody completes or advances goes on after a bound, so that a lost input never stops the scene.
        int32_t frames = 0;
        while (!textComplete && frames < kLineWaitFrames)
        {
            frames++;
            co_yield nullptr;
        }
        while (!advanceRequested && frames < kLineWaitFrames)
        {
            frames++;
            co_yield nullptr;
        }
        if (frames >= kLineWaitFrames)
            ReportAbandonedWait(UnansweredLineText(), frames, this);
    }
    else
    {
        label->SetText(text);
        co_yield WaitFor(1.5f);
    }

    textComplete = false;
    advanceRequested = false;
    ShowNextArrow(false);
    PlayTalkEffect(kind, true);
    KiteTweenColor::StartOn(label->GetGameObject(), 0.1f, kFadedWhite);
    FadeParts(view, bubble, 0.1f, kFadedWhite);
    co_yield WaitFor(0.1f);
    heldWindow->SetActive(false);
    label->SetText(pravix::String::Empty());
    label->GetGameObject()->SetActive(false);
}

pravix::Routine ReactionDirector::RunGuarded(pravix::IEnumerator* routine, ScriptLine* line, int32_t step)
{
    pravix::Ref<pravix::IEnumerator> held = routine;
    pravix::Ref<ScriptLine> heldLine = line;
    while (true)
    {
        bool more = false;
        try
        {
            more = held->MoveNext();
        }
        catch (pravix::Exception* error)
        {
            // Scripts come from bundles: a command that cannot run is skipped, and the queue goes on.
            const std::string text = FailedCommandText()->ToUTF8() + std::to_string(heldLine->partNumber) + ", line " +
                                     std::to_string(lineNumber) + ", step " + std::to_string(step) + ": " +
                                     error->GetMessage()->ToUTF8();
            TessalyEngine::Debug::WriteError(pravix::Str(text.c_str()), this);
            co_return;
        }
        if (!more)
            co_return;
        pravix::Object* current = held->GetCurrent();
        if (auto* nested = dynamic_cast<pravix::IEnumerator*>(current))
            co_yield RunGuarded(nested, heldLine, step);
        else
            co_yield current;
    }
}
} // namespace Game
