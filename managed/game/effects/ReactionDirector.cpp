#include "managed/game/effects/ReactionDirector.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(ReactionDirector, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace reactiondirectordetail
{
// Every speaker kind in the enumeration's order.
constexpr SpeakerKind kKinds[] = {
    SpeakerKind::Vanguard,       SpeakerKind::Scout,      SpeakerKind::Sage,          SpeakerKind::Warden,
    SpeakerKind::Tinker,         SpeakerKind::Guest,      SpeakerKind::Stranger,      SpeakerKind::AnyRosterMember,
    SpeakerKind::AnySideOneUnit, SpeakerKind::ListedUnit, SpeakerKind::Narrator,      SpeakerKind::FirstMarker,
    SpeakerKind::SecondMarker,   SpeakerKind::Unplaced,   SpeakerKind::UnplacedOther, SpeakerKind::NamedUnit,
    SpeakerKind::GivenPlace,
};
constexpr const char* kRandomKindNames[] = {"Vanguard", "Scout", "Sage", "Warden", "Tinker"};
// The language whose text is sized by its character count rather than its printed size.
constexpr int32_t kCountSizedLanguage = 56;
// White as the windows write it; the toolkit shows it opaque.
constexpr TessalyEngine::Color kWhite{255.0f, 255.0f, 255.0f, 1.0f};
constexpr TessalyEngine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// The bubble trembles evenly (linear ease) and starts each cycle over.
constexpr int32_t kBubbleTweenEase = 21;
constexpr int32_t kBubbleTweenLoop = 1;

void Show(TessalyEngine::GameObject* part, bool shown)
{
    part->SetActive(shown);
}

void PlaceWidget(TessalyEngine::GameObject* part, KitePivot pivot, float x, float y)
{
    part->GetComponent<KiteWidget>()->SetPivot(pivot);
    TessalyEngine::Transform* transform = part->GetTransform();
    const TessalyEngine::Vector3 at = transform->GetLocalPosition();
    transform->SetLocalPosition(TessalyEngine::Vector3(x, y, at.z));
}
} // namespace reactiondirectordetail
using namespace reactiondirectordetail;

ReactionDirector* ReactionDirector::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<ReactionDirector>();
    return s_Instance;
}

void ReactionDirector::SetInstance(ReactionDirector* director)
{
    s_Instance = director;
}

// The folders below the director find it through the seam they declare.
[[maybe_unused]] const bool kFinderSet =
    (ScriptDirector::SetFinder([]() -> ScriptDirector* { return ReactionDirector::Instance(); }), true);

TessalyEngine::Coroutine* ReactionDirector::StartQueue()
{
    return StartCoroutine(RunQueue().Get());
}

void ReactionDirector::StartLine(ScriptLine* line, TessalyEngine::Transform* speaker)
{
    StartCoroutine(ShowLine(line, speaker));
}

void ReactionDirector::Start()
{
    FindWindowTemplate();
}

void ReactionDirector::FindWindowTemplate()
{
    if (TessalyEngine::Object::IsAlive(windowTemplate))
        return;
    windowTemplate = TessalyEngine::GameObject::Find(TemplateName());
    if (TessalyEngine::Object::IsAlive(windowTemplate))
        windowTemplate->SetActive(false);
}

TessalyEngine::GameObject* ReactionDirector::MakeWindow(ScriptLine* line)
{
    FindWindowTemplate();
    TessalyEngine::Transform* model = windowTemplate->GetTransform();
    auto* window = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(windowTemplate.Get()));
    TessalyEngine::Transform* placed = window->GetTransform();
    TessalyEngine::Transform* parent = model->GetParent();
    placed->SetParent(parent);
    placed->SetPosition(model->GetPosition());
    placed->SetRotation(model->GetRotation());
    placed->SetLocalScale(model->GetLocalScale());

    windowView = window->GetComponent<SpeechWindowView>();
    for (TessalyEngine::GameObject* panel :
         {windowView->panelNarrow.Get(), windowView->panelSmall.Get(), windowView->panelSmallExtra.Get(),
          windowView->panelDefault.Get(), windowView->panelDefaultExtra.Get(), windowView->panelUnused.Get(),
          windowView->panelWide.Get()})
        Show(panel, false);
    UILabel* label = windowView->label;
    Show(label->GetGameObject(), false);
    label->SetColor(kBlack);
    label->SetText(pravix::String::Empty());
    speakerIndex = line->speakerIndex;

    if (parent != nullptr && parent->GetName()->Equals(ScaledParentName()))
    {
        const TessalyEngine::Vector3 scale = placed->GetLocalScale();
        placed->SetLocalScale(TessalyEngine::Vector3(scale.x / 4.5f, scale.y / 4.5f, scale.z / 4.5f));
    }
    // Without the anchor the window stays beside its template.
    if (TessalyEngine::GameObject* anchor = TessalyEngine::GameObject::Find(AnchorName()))
        placed->SetParent(anchor->GetTransform());
    // The template stays inactive; its copies are what the player sees.
    window->SetActive(true);
    return window;
}

void ReactionDirector::MeasureLabel(float& width, int32_t& lines)
{
    UILabel* label = windowView->label;
    if (static_cast<int32_t>(LanguageSettings::GetSavedLanguage()) == kCountSizedLanguage)
    {
        const int32_t count = label->GetText()->Length();
        width = static_cast<float>(TessalyEngine::Mathf::MinOf(85, 5 * count) + 10);
        lines = count / 15 + 1;
        return;
    }
    const TessalyEngine::Vector2 printed = label->GetPrintedSize();
    width = TessalyEngine::Mathf::ClampRange(printed.x + 10.0f, 25.0f, 120.0f);
    lines = static_cast<int32_t>(printed.y) / 6;
}

pravix::Routine ReactionDirector::ShowLine(ScriptLine* line, TessalyEngine::Transform* speaker)
{
    FindWindowTemplate();
    if (!TessalyEngine::Object::IsAlive(windowTemplate))
    {
        TessalyEngine::Debug::WriteError(NoTemplateText(), this);
        co_return;
    }
    TessalyEngine::GameObject* window = MakeWindow(line);
    if (!PlaceWindow(window, static_cast<int32_t>(SpeakerKind::GivenPlace), line, speaker))
        co_return;
    SpeechWindowView* view = windowView;
    Show(view->openingMarker, true);
    auto* opening = view->openingMarker->GetComponent<KiteSpriteAnimation>();
    opening->SetNamePrefix(SpeakerOpening());
    opening->SetLoop(false);
    opening->Restart(false);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.22f);
    Show(view->openingMarker, false);

    UILabel* label = view->label;
    label->SetColor(kBlack);
    Show(view->panelDefaultExtra, true);
    Show(view->panelDefault, true);
    pravix::String* text = TextTemplate::ExpandNames(line->text);
    label->SetText(text);
    label->SetWidth(labelMaxWidth);
    float w = 0;
    int32_t lines = 0;
    MeasureLabel(w, lines);
    bubble = view->panelDefault;
    PlaceWidget(bubble, KitePivot::kBottom, 0, -8);
    // The label sits as a unit's scripted line sits in the same bubble: centred on its height, so that the
    // first line's top stays inside the frame (4 units higher cut it off under the frame's top edge).
    constexpr float kLabelY[] = {0, 0, 3, 5, 9};
    constexpr float kFactor[] = {15, 15, 10, 8, 8};
    float height = static_cast<float>(lines);
    if (lines < 5)
    {
        PlaceWidget(label->GetGameObject(), KitePivot::kLeft, 5 - w / 2, kLabelY[lines]);
        height = static_cast<float>(lines) * kFactor[lines];
    }
    auto* frame = bubble->GetComponent<KiteWidget>();
    frame->SetWidth(static_cast<int32_t>(w));
    frame->SetHeight(static_cast<int32_t>(height));

    Show(label->GetGameObject(), true);
    TessalyEngine::Color shown = label->GetColor();
    shown.a = 1;
    KiteTweenColor::StartOn(label->GetGameObject(), 0, shown);
    KiteTweenColor::StartOn(view->panelDefault, 0, kWhite);
    KiteTweenColor::StartOn(view->panelDefaultExtra, 0, kWhite);
    TweenEngine::StartAmountTween(view->panelDefault, TessalyEngine::Vector3(0.1f, 0.1f, 0), 0.8f);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);

    label->SetText(text);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.5f);

    TessalyEngine::Color faded = kWhite;
    faded.a = 0;
    KiteTweenColor::StartOn(label->GetGameObject(), 0.1f, faded);
    KiteTweenColor::StartOn(view->panelDefault, 0.1f, faded);
    KiteTweenColor::StartOn(view->panelDefaultExtra, 0.1f, faded);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
    window->SetActive(false);
    TessalyEngine::Object::Destroy(window);
}

void ReactionDirector::PlaceBubble(int32_t pivot, float x, float y)
{
    PlaceWidget(bubble, static_cast<KitePivot>(pivot), x, y);
}

void ReactionDirector::PlaceLabel(int32_t pivot, float x, float y)
{
    PlaceWidget(windowView->label->GetGameObject(), static_cast<KitePivot>(pivot), x, y);
}

void ReactionDirector::LayoutBubble()
{
    // Per kind: the label's limit, the bubble's place, the arrow's, and per line count 1-4 the height
    // factor and the label's place; x of the label relative to the half width where it follows it.
    struct Row
    {
        float factor;
        float labelX;
        float labelY;
    };
    struct Layout
    {
        float bubbleY;
        float arrowX;
        bool arrowFollowsWidth;
        float arrowY;
        bool labelFollowsWidth;
        Row rows[4];
    };
    static constexpr Layout kUnit{-8, -5, true, 2, true, {{15, 5, 0}, {10, 5, 3}, {8, 5, 5}, {8, 5, 9}}};
    static constexpr Layout kNarrator{-65, 65,    false,
                                      2,   false, {{20, -59, -54}, {12, -59, -52}, {10, -59, -49}, {9, -59, -46}}};
    static constexpr Layout kFirstMarker{-8, -5, true, 3, true, {{28, 9, 3}, {14, 9, 3}, {12, 9, 7}, {10, 9, 9}}};
    static constexpr Layout kSecondMarker{-8, 0, true, 1, true, {{19, 5, 0}, {11, 5, 1}, {9, 5, 4}, {8, 5, 6}}};

    const int32_t kind = speakerKind;
    UILabel* label = windowView->label;
    label->SetWidth(kind == 12 ? 70 : kind == 10 ? 120 : kind == 11 ? 60 : labelMaxWidth);
    float w = 0;
    int32_t lines = 0;
    MeasureLabel(w, lines);
    bubbleWidth = kind == 10 ? 140.0f : (kind == 11 || kind == 12) ? TessalyEngine::Mathf::CeilValue(w) + 12.0f : w;
    bubbleHeight = static_cast<float>(lines);
    if (kind == 13 || kind == 14)
        return;

    const Layout& layout = kind == 10 ? kNarrator : kind == 11 ? kFirstMarker : kind == 12 ? kSecondMarker : kUnit;
    auto placeFrame = [&]
    {
        PlaceBubble(static_cast<int32_t>(KitePivot::kBottom), 0, layout.bubbleY);
        if (NextArrow* arrow = FindNextArrow())
        {
            TessalyEngine::Transform* at = arrow->GetTransform();
            const float x = layout.arrowFollowsWidth ? w / 2 + layout.arrowX : layout.arrowX;
            at->SetLocalPosition(TessalyEngine::Vector3(x, layout.arrowY, at->GetLocalPosition().z));
        }
    };
    // The narrator's frame moves with its row; everyone else's before the line count is looked at.
    if (kind != 10)
        placeFrame();
    if (lines >= 5)
        return;
    if (kind == 10)
        placeFrame();
    const Row& row = layout.rows[lines <= 1 ? 0 : lines - 1];
    PlaceLabel(static_cast<int32_t>(KitePivot::kLeft), layout.labelFollowsWidth ? row.labelX - w / 2 : row.labelX,
               row.labelY);
    bubbleHeight = static_cast<float>(lines) * row.factor;
}

pravix::Routine ReactionDirector::TypeText(ReactionDirector* director, UILabel* label, pravix::String* text,
                                           ScriptLine* line)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(director->charDelay);
    if (director->textComplete)
    {
        PlayBlip(line->speakerKind);
        label->SetText(pravix::String::Concat(label->GetText(), text));
        director->ShowNextArrow(true);
        co_return;
    }
    if (text->Length() == 0)
    {
        PlayBlip(line->speakerKind);
        director->textComplete = true;
        director->ShowNextArrow(true);
        co_return;
    }
    if ((*text)[0] == kWordSeparator)
        PlayBlip(line->speakerKind);
    const bool colourCode = text->Length() > 7 && (*text)[0] == u'[' && (*text)[7] == u']';
    const int32_t step = colourCode ? 8 : 1;
    pravix::String* wrapped = nullptr;
    label->WrapText(pravix::String::Concat(label->GetText(), text->Substring(0, step)), wrapped);
    label->SetText(wrapped);
    co_yield director->StartCoroutine(TypeText(director, label, text->Substring(step, text->Length() - step), line));
}

NextArrow* ReactionDirector::FindNextArrow()
{
    if (!TessalyEngine::Object::IsAlive(bubble))
        return nullptr;
    return bubble->GetComponentInChildren<NextArrow>(true);
}

void ReactionDirector::ShowNextArrow(bool show)
{
    NextArrow* arrow = FindNextArrow();
    if (arrow == nullptr)
        return;
    if (show)
        arrow->Show();
    else
        arrow->Hide();
}

void ReactionDirector::StartBubbleTweens(float amount)
{
    auto shakeArgs = [amount](TessalyEngine::Vector3 shake)
    {
        auto* args = pravix::NewObject<pravix::Hashtable>();
        args->SetItem(TweenText::Amount(), pravix::BoxValue(shake));
        args->SetItem(TweenText::Duration(), pravix::BoxValue(amount));
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kBubbleTweenEase));
        args->SetItem(TweenText::LoopKind(), pravix::BoxValue(kBubbleTweenLoop));
        return args;
    };
    TweenEngine::StartShakeScale(bubble, shakeArgs(TessalyEngine::Vector3(5, 5, 0)));
    TweenEngine::StartShakeRotation(bubble, shakeArgs(TessalyEngine::Vector3(0, 0, 10)));
}

void ReactionDirector::RequestSkip()
{
    // A scene without a message feed gets no hint; the skip still counts.
    if (!skipHintShown && TessalyEngine::Object::IsAlive(MessageFeed::Instance()))
    {
        pravix::String* key = TessalyEngine::Application::GetIsMobilePlatform()    ? MobileHintKey()
                              : TessalyEngine::Application::GetIsConsolePlatform() ? ConsoleHintKey()
                                                                                   : KeysHintKey();
        MessageFeed::Instance()->ShowText(
            LanguageSettings::Instance()->GetTextOr(key, HintTable(), pravix::String::Empty()), false);
        skipHintShown = true;
    }
    textComplete = true;
}

void ReactionDirector::RequestAdvance()
{
    if (scriptRunning)
        advanceRequested = true;
}

void ReactionDirector::OnChoice(int32_t answer)
{
    if (answer == 0 || answer == 1)
    {
        pravix::String* name = answer == 0 ? FirstSlotName() : SecondSlotName();
        StageProgress::SetName(name, StageProgress::GetCurrentIndex() + 1);
        StageProgress::SetName(name, StageProgress::GetCurrentIndex());
        // The answer changes where the story goes; a replay reads which one it took from the log.
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(ChoiceStoredText(), name));
    }
    choiceMade = true;
}

void ReactionDirector::PlayBlip(int32_t kind)
{
    pravix::String* blip = UnitBlip();
    if (kind == 8 || kind == 9)
        blip = CrowdBlip();
    else if (kind == 10)
        blip = NarratorBlip();
    else if (kind == 12)
        blip = MarkerBlip();
    GameAudio::Instance()->Play(blip, false, false, false, 0.45f, 1.0f, 0.0f);
}

SpeakerKind ReactionDirector::RandomSpeakerKind()
{
    auto* names = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    for (SpeakerKind kind : kKinds)
    {
        pravix::String* name = pravix::Enum::GetName(kind);
        for (const char* wanted : kRandomKindNames)
            if (name->Equals(pravix::Str(wanted)))
                names->Add(name);
    }
    SpeakerKind drawn = SpeakerKind::Vanguard;
    pravix::Enum::TryParse((*names)[TessalyEngine::Random::Range(0, 5)], drawn);
    return drawn;
}
} // namespace Game
