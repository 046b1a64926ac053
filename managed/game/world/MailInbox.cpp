#include "managed/game/world/MailInbox.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(MailInbox, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;

namespace
{
const Color kInboxBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kInboxDimmed(0.0f, 0.0f, 0.0f, 0.5f);
const Color kInboxWhite(1.0f, 1.0f, 1.0f, 1.0f);

String* InboxCaption(const char* key)
{
    return LanguageManager::Get(pravix::Str(key), MailTexts::MailTable());
}

constexpr pravix::TextConstant<": "> InboxCaptionSeparator{};
constexpr pravix::TextConstant<"\n"> InboxLineBreak{};
constexpr pravix::TextConstant<"\n- "> InboxEffectLinePrefix{};

void SnapSprite(KiteSprite* sprite, String* name)
{
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
}

void SetRowColliderEnabled(TessalyEngine::Component* component, bool enabled)
{
    if (auto* collider = component->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(enabled);
}

UILabel* AnswerLabelOf(KiteWidget* button)
{
    TessalyEngine::Transform* child = button->GetTransform()->Find(MailInbox::AnswerTextChild());
    return child == nullptr ? nullptr : child->GetComponent<UILabel>();
}

} // namespace

namespace mailinboxdetail
{
// Keeps the screen's busy flag true for exactly as long as the answer routine runs, however it ends.
class BusyScope
{
public:
    explicit BusyScope(MailInbox* inbox) : m_Inbox(inbox) { m_Inbox->busy = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope()
    {
        if (Object::IsAlive(m_Inbox))
            m_Inbox->busy = false;
    }

private:
    pravix::Ref<MailInbox> m_Inbox;
};
} // namespace mailinboxdetail

void MailInbox::Start()
{
    RefreshPage();
    SelectRow(-1);
}

int32_t MailInbox::PageCount()
{
    MailStore::MailList* inbox = MailStore::Instance()->inbox;
    return static_cast<int32_t>(
        Mathf::CeilValue(static_cast<float>(inbox->Count()) / static_cast<float>(rows->Count())));
}

void MailInbox::RefreshPage()
{
    MailStore::MailList* inbox = MailStore::Instance()->inbox;
    const int32_t n = rows->Count();
    const int32_t start = page * n;
    const int32_t end = Mathf::MinOf(inbox->Count(), start + n);
    int32_t i = 0;
    for (; start + i < end; i++)
    {
        MailRecord* mail = (*inbox)[start + i];
        MailRowView* row = Row(i);
        row->GetGameObject()->SetActive(true);
        row->label->SetText(TextTemplate::ExpandNames(mail->title));
        row->label->SetColor(mail->IsAnswered() ? kInboxDimmed : kInboxBlack);
        row->mail = mail;
        SnapSprite(row->icon, mail->IsAnswered() ? AnsweredSprite()
                              : mail->IsOpened() ? OpenedSprite()
                                                 : UnopenedSprite());
    }
    for (; i < n; i++)
        Row(i)->GetGameObject()->SetActive(false);
    pageLabel->SetText(JoinTexts(
        {pravix::Int32::ToString(page + 1), PageSeparator(), pravix::Int32::ToString(Mathf::MaxOf(1, PageCount()))}));
}

bool MailInbox::IsValidRow(int32_t index)
{
    return index >= 0 && index < rows->Count() && Row(index)->mail.Get() != nullptr;
}

void MailInbox::PlayClick()
{
    GameAudio::Instance()->Play(ClickSound(), false, false, false, 0.7f, 1.0f, 0.0f);
}

void MailInbox::DestroyChoiceButtons()
{
    for (int32_t i = choiceParent->GetChildCount() - 1; i >= 0; i--)
        Object::Destroy(choiceParent->GetChild(i)->GetGameObject());
}

String* MailInbox::Heading(MailRecord* mail)
{
    String* text = String::Empty();
    if (!String::IsNullOrEmpty(mail->sender))
        text = JoinTexts({text, InboxCaption("inboxSender"), InboxCaptionSeparator(), mail->sender, InboxLineBreak()});
    return JoinTexts({text, InboxCaption("inboxDate"), InboxCaptionSeparator(),
                      mail->GetDate().ToString(pravix::Literal<"yyyy-MM-dd HH:mm">()), InboxLineBreak()});
}

void MailInbox::SelectRow(int32_t index)
{
    PlayClick();
    if (IsValidRow(selectedRow))
    {
        MailRowView* previous = Row(selectedRow);
        previous->buttonColor->SetDefaultColor(kInboxWhite);
        previous->background->SetColor(kInboxWhite);
        SetRowColliderEnabled(previous, true);
        previous->SendMessage(DeselectMessage(), nullptr, TessalyEngine::kDontRequireReceiver);
    }
    selectedRow = index;
    if (!IsValidRow(index))
    {
        bodyLabel->SetText(String::Empty());
        titleLabel->SetText(String::Empty());
        bodyIcon->GetGameObject()->SetActive(false);
        DestroyChoiceButtons();
        choiceButtons = pravix::NewObject<WidgetList>();
        ExpandNames();
        LayoutBody();
        return;
    }
    MailRowView* row = Row(index);
    MailRecord* mail = row->mail;
    if (mail->id->Contains(AchievementMarker()))
        AchievementReporter::Instance()->ReportAchievement20();

    bodyLabel->SetText(JoinTexts({Heading(mail), mail->body, InboxLineBreak()}));
    titleLabel->SetText(JoinTexts({InboxCaption("inboxTitle"), InboxCaptionSeparator(), mail->title}));
    bodyLabel->SetText(bodyLabel->GetText()
                           ->Replace(pravix::Literal<"[br]">(), InboxLineBreak())
                           ->Replace(pravix::Literal<"\\n">(), InboxLineBreak()));
    bodyIcon->GetGameObject()->SetActive(true);
    SnapSprite(bodyIcon, UnopenedSprite());

    DestroyChoiceButtons();
    choiceButtons = pravix::NewObject<WidgetList>();
    const bool answered = mail->IsAnswered();
    const int32_t choice = answered ? mail->GetChoice() : -1;
    for (int32_t k = 0; k < mail->branches->Count(); k++)
    {
        String* text = (*mail->branches)[k]->text;
        auto* button = pravix::Cast<GameObject>(Object::Instantiate(choiceButtonPrefab));
        button->GetTransform()->SetParent(choiceParent);
        button->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1.0f, 1.0f, 1.0f));
        button->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0.0f, 11.0f * static_cast<float>(k), 0.0f));
        auto* widget = button->GetComponent<KiteWidget>();
        UILabel* label = AnswerLabelOf(widget);
        label->SetText(text);
        if (TessalyEngine::Transform* longChild = button->GetTransform()->Find(LongAnswerChild()))
            longChild->GetGameObject()->SetActive(ScreenInfo::GetFormClass() == 0 &&
                                                  text->Length() > kLongAnswerLength);
        auto* message = button->GetComponent<MessageButton>();
        message->intArgument = k;
        message->messageName = ChoiceMessage();
        message->target = GetGameObject();
        // An answer is final: no button of an answered mail takes a press, the chosen one keeps its look.
        if (answered)
            SetRowColliderEnabled(widget, false);
        if (answered && k != choice)
        {
            widget->SetColor(kInboxWhite);
            label->SetColor(kInboxDimmed);
        }
        choiceButtons->Add(widget);
    }
    const Color first = row->buttonColor->hoverColor;
    row->buttonColor->SetDefaultColor(Color(first.r * 0.8f, first.g * 0.8f, first.b * 0.8f, first.a * 0.8f));
    SetRowColliderEnabled(row, false);
    if (mail->branches->Count() == 0)
    {
        mail->Resolve(-1);
        row->label->SetColor(kInboxDimmed);
    }
    else if (answered)
        ShowAnswer(choice);
    if (answered)
        choiceButtons = pravix::NewObject<WidgetList>();
    mail->MarkOpened();
    SnapSprite(row->icon, mail->IsAnswered() ? AnsweredSprite() : OpenedSprite());
    ExpandNames();
    LayoutBody();
}

void MailInbox::ExpandNames()
{
    bodyLabel->SetText(TextTemplate::ExpandNames(bodyLabel->GetText()));
    titleLabel->SetText(TextTemplate::ExpandNames(titleLabel->GetText()));
    for (int32_t i = 0; i < choiceButtons->Count(); i++)
    {
        if (!Object::IsAlive((*choiceButtons)[i]))
            continue;
        if (UILabel* label = AnswerLabelOf((*choiceButtons)[i]))
            label->SetText(TextTemplate::ExpandNames(label->GetText()));
    }
}

void MailInbox::LayoutBody()
{
    const int32_t c = choiceButtons.Get() == nullptr ? 0 : choiceButtons->Count();
    TessalyEngine::Vector4 clip = bodyPanel->GetClipRegion();
    clip.w = 120.0f - 10.0f * static_cast<float>(c);
    bodyPanel->SetClipRegion(clip);
    TessalyEngine::Transform* transform = bodyPanel->GetTransform();
    const TessalyEngine::Vector3 position = transform->GetLocalPosition();
    transform->SetLocalPosition(TessalyEngine::Vector3(position.x, 0.0f, position.z));
    // Scrolling moves the panel and its clip offset together; undoing one alone would move the window off its place.
    bodyPanel->SetClipOffset(TessalyEngine::Vector2(bodyPanel->GetClipOffset().x, 0.0f));
    // The body's scroll view starts again only now: the window's height follows the answers and the move above
    // undoes any scrolling, so a reset before them would leave the first lines above the window or a gap above them.
    if (auto* drag = bodyLabel->GetComponent<KiteDragScrollView>();
        drag != nullptr && drag->scrollView.Get() != nullptr)
    {
        drag->scrollView->ResetPosition();
        drag->scrollView->UpdateScrollBars(false);
    }
}

void MailInbox::ChangePage(int32_t delta)
{
    if (busy)
        return;
    const int32_t pages = PageCount();
    // An empty inbox has no page to go to.
    if (pages == 0)
        return;
    const float t = static_cast<float>(page + delta);
    const float length = static_cast<float>(pages);
    const int32_t next = Mathf::RoundToInteger(t - Mathf::FloorValue(t / length) * length);
    if (next == page)
        return;
    page = next;
    RefreshPage();
    SelectRow(-1);
}

void MailInbox::Choose(int32_t index)
{
    if (index < 0 || choiceButtons.Get() == nullptr || index >= choiceButtons->Count())
        return;
    pendingChoice = index;
    UILabel* answer = AnswerLabelOf((*choiceButtons)[index]);
    String* body = InboxCaption("inboxConfirmBody")->Replace(pravix::Literal<"{answer}">(), answer->GetText());
    auto* options = pravix::Array<pravix::Ref<String>>::New(2);
    options->Data()[0] = InboxCaption("inboxYes");
    options->Data()[1] = InboxCaption("inboxNo");
    PopupDialog::Show(GetGameObject(), InboxCaption("inboxConfirmTitle"), body, options, ConfirmAnswerMessage());
}

void MailInbox::OnChoiceAnswer(int32_t option)
{
    if (option == 1 || busy)
        return;
    PlayClick();
    StartCoroutine(MakeAnswerRoutine(pendingChoice));
    pendingChoice = -1;
}

void MailInbox::ShowAnswer(int32_t branch)
{
    if (busy)
        return;
    PlayClick();
    StartCoroutine(MakeAnswerRoutine(branch));
}

String* MailInbox::ResultText(MailRecord* mail, MailOutcome* outcome)
{
    String* text = JoinTexts({Heading(mail), outcome->text, InboxLineBreak()});
    struct Effect
    {
        int32_t value;
        const char* caption;
        const char* sign;
    };
    for (const Effect& effect :
         {Effect{outcome->tallyGain, "inboxTallyGain", " +"}, Effect{outcome->tallyLoss, "inboxTallyLoss", " -"},
          Effect{outcome->maskedGain, "inboxCoinsGain", " +"}, Effect{outcome->maskedLoss, "inboxCoinsLoss", " -"}})
    {
        if (effect.value >= 1)
            text = JoinTexts({text, InboxEffectLinePrefix(), InboxCaption(effect.caption), pravix::Str(effect.sign),
                              pravix::Int32::ToString(effect.value)});
    }
    // An item given is named as the player reads it: its display name is the catalogue's key ("Material-Ore").
    for (int32_t i = 0; outcome->items.Get() != nullptr && i < outcome->items->Count(); i++)
    {
        if (GameItem* item = ItemCatalog::Instance()->GetItem((*outcome->items)[i]))
            text = JoinTexts({text, InboxEffectLinePrefix(), InboxCaption("inboxItem"), InboxCaptionSeparator(),
                              item->GetLocalizedName()});
    }
    return JoinTexts({text, pravix::Literal<"\n\n">(), InboxCaption("inboxQuoted"), pravix::Literal<"\n> ">(),
                      mail->body->Replace(InboxLineBreak(), pravix::Literal<"\n> ">())});
}

void MailInbox::ShowRowAnswered(MailRowView* row)
{
    row->label->SetColor(kInboxDimmed);
    SnapSprite(row->icon, AnsweredSprite());
}

pravix::Routine MailInbox::MakeAnswerRoutine(int32_t branch)
{
    mailinboxdetail::BusyScope scope(this);
    if (IsValidRow(selectedRow))
    {
        MailRowView* row = Row(selectedRow);
        answeringMail = row->mail;
        const bool fresh = !answeringMail->IsAnswered();
        if (fresh && answeringMail->branches->Count() > 0)
        {
            PopupDialog* waiting =
                PopupDialog::Show(GetGameObject(), InboxCaption("inboxWaitTitle"), InboxCaption("inboxWaitText"),
                                  pravix::Array<pravix::Ref<String>>::New(0), String::Empty());
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.0f);
            if (Object::IsAlive(waiting))
                Object::Destroy(waiting->GetGameObject());
            auto* ok = pravix::Array<pravix::Ref<String>>::New(1);
            ok->Data()[0] = pravix::Literal<"OK">();
            pravix::Ref<PopupDialog> done = PopupDialog::Show(GetGameObject(), InboxCaption("inboxWaitTitle"),
                                                              InboxCaption("inboxDoneText"), ok, String::Empty());
            while (Object::IsAlive(done))
                co_yield nullptr;
        }
        MailOutcome* outcome = answeringMail->Resolve(branch);
        if (MailRecord* next = outcome->FollowUpMail())
        {
            row->mail = next;
            next->SetDate(pravix::DateTime::Now());
            SelectRow(selectedRow);
        }
        else
        {
            bodyLabel->SetText(ResultText(answeringMail, outcome));
            // A replayed answer leaves the buttons of the answered mail on show.
            if (fresh)
                DestroyChoiceButtons();
            ShowRowAnswered(row);
            ExpandNames();
        }
    }
    choiceButtons = pravix::NewObject<WidgetList>();
    LayoutBody();
}
} // namespace Game
