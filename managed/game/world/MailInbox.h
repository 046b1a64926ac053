#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/MailOutcome.h"
#include "managed/game/content/MailRecord.h"
#include "managed/game/world/MailRowView.h"

namespace Game
{
class KitePanel;
class KiteSprite;
class KiteWidget;
class UILabel;

// The screen of delivered mails, a page of rows at a time: opening a mail shows it with its answers as
// buttons; an answer is confirmed, waited for, then shows its result or the follow-up mail. Answering is
// final, and a page change waits until an answer has played.
class MailInbox : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MailInbox, TessalyEngine::PravixBehaviour)
public:
    using RowList = pravix::List<pravix::Ref<MailRowView>>;
    using WidgetList = pravix::List<pravix::Ref<KiteWidget>>;

    MailInbox() = default;

    static constexpr pravix::TextConstant<"Click"> ClickSound{};
    static constexpr pravix::TextConstant<"mailAnswered"> AnsweredSprite{};
    static constexpr pravix::TextConstant<"mailOpened"> OpenedSprite{};
    static constexpr pravix::TextConstant<"mailNew"> UnopenedSprite{};
    static constexpr pravix::TextConstant<" / "> PageSeparator{};
    // Opening a mail whose id holds it reports the mail achievement.
    static constexpr pravix::TextConstant<"mail9"> AchievementMarker{};
    static constexpr pravix::TextConstant<"OnRowDeselected"> DeselectMessage{};
    static constexpr pravix::TextConstant<"Choose"> ChoiceMessage{};
    static constexpr pravix::TextConstant<"OnChoiceAnswer"> ConfirmAnswerMessage{};
    static constexpr pravix::TextConstant<"Answer"> AnswerTextChild{};
    static constexpr pravix::TextConstant<"Long"> LongAnswerChild{};
    static constexpr int32_t kLongAnswerLength = 46;

    PRAVIX_MESSAGE(void, Start);
    // Rows send their index; -1 clears the selection.
    PRAVIX_MESSAGE(void, SelectRow, int32_t index);
    PRAVIX_MESSAGE(void, ChangePage, int32_t delta);
    // A choice button's message: asks to confirm that answer.
    PRAVIX_MESSAGE(void, Choose, int32_t index);
    // The confirmation's answer: 0 plays the pending answer.
    PRAVIX_MESSAGE(void, OnChoiceAnswer, int32_t option);
    PRAVIX_MESSAGE(void, ShowAnswer, int32_t branch);
    pravix::Routine MakeAnswerRoutine(int32_t branch);

    void RefreshPage();
    void ExpandNames();
    void LayoutBody();
    int32_t PageCount();

    PRAVIX_FIELD(choiceButtonPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(choiceParent, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(rows, pravix::kFieldPublic, pravix::Ref<RowList>);
    PRAVIX_FIELD(choiceButtons, pravix::kFieldPublic, pravix::Ref<WidgetList>);
    PRAVIX_FIELD(selectedRow, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(bodyPanel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
    PRAVIX_FIELD(bodyIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(bodyLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pageLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(busy, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(answeringMail, pravix::kFieldPublic, pravix::Ref<MailRecord>);
    PRAVIX_FIELD(pendingChoice, pravix::kFieldPublic, int32_t) = -1;

private:
    bool IsValidRow(int32_t index);
    MailRowView* Row(int32_t index) { return (*rows)[index]; }
    void PlayClick();
    void DestroyChoiceButtons();
    // The sender and date lines the body starts with.
    pravix::String* Heading(MailRecord* mail);
    pravix::String* ResultText(MailRecord* mail, MailOutcome* outcome);
    void ShowRowAnswered(MailRowView* row);
};
} // namespace Game
