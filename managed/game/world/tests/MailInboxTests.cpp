#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/MailInbox.h"
#include "managed/game/world/MailRowView.h"
#include "managed/game/world/tests/ChildObjects.h"
#include "managed/game/world/tests/MailItems.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The inbox screen built as its prefab would hold it, over the store's inbox; the world has a main camera
// with the interface root, where the dialogs open.
class MailInboxes : public ::testing::Test
{
protected:
    MailInboxes()
    {
        MailStore::instance = nullptr;
        PointerPicker::FocusList = nullptr;
        LoadEnglishTextTables();
        MakeInterfaceCamera();
        AddMailItems();
    }
    ~MailInboxes() override { MailStore::instance = nullptr; }

    static GameDataStore* Store() { return GameDataStore::Instance(); }

    // Mails delivered a minute apart, the first the newest.
    static void DeliverInOrder(std::initializer_list<MailRecord*> mails)
    {
        int64_t ticks = pravix::DateTime::Now().ticks;
        for (MailRecord* mail : mails)
        {
            mail->SetDate(pravix::DateTime{ticks});
            ticks -= 60 * pravix::DateTime::kTicksPerSecond;
        }
    }

    // The fixture's table holds a mail whose slot does not read: every load of it skips that mail.
    static void DeliverTableMails()
    {
        ExpectLoggedLine(Utf8(MailTexts::BadConfigurationMessage()) + "mail007_slotMax");
        MailStore* store = MailStore::Instance();
        DeliverInOrder(
            {store->FindById(Str("mail000")), store->FindById(Str("mail001")), store->FindById(Str("mail005"))});
        MailStore::instance = nullptr;
        MailStore::Instance();
    }

    MailInbox* Build(int32_t rowCount)
    {
        GameObject* screen = pravix::NewObject<GameObject>(Str("Inbox"));
        screen->SetActive(false);
        inbox = screen->AddComponent<MailInbox>();
        inbox->rows = pravix::NewObject<MailInbox::RowList>();
        for (int32_t i = 0; i < rowCount; i++)
        {
            MailRowView* row = Child<MailRowView>(screen, "Row");
            GameObject* rowObject = row->GetGameObject();
            rowObject->AddComponent<TessalyEngine::BoxCollider>();
            row->label = Child<UILabel>(rowObject, "Label");
            row->icon = Child<KiteSprite>(rowObject, "Icon");
            row->background = Child<KiteSprite>(rowObject, "Back");
            row->buttonColor = rowObject->AddComponent<KiteButtonColor>();
            row->buttonColor->target = row->background->GetGameObject();
            inbox->rows->Add(row);
        }
        GameObject* prefab = pravix::NewObject<GameObject>(Str("Choice"));
        prefab->AddComponent<KiteSprite>();
        prefab->AddComponent<TessalyEngine::BoxCollider>();
        prefab->AddComponent<MessageButton>();
        Child<UILabel>(prefab, "Answer");
        Child<KiteSprite>(prefab, "Long");
        prefab->SetActive(false);
        inbox->choiceButtonPrefab = prefab;
        inbox->choiceParent = pravix::NewObject<GameObject>(Str("Choices"))->GetTransform();
        inbox->bodyPanel = Child<KitePanel>(screen, "Body");
        inbox->bodyPanel->SetClipRegion(TessalyEngine::Vector4(1.0f, 2.0f, 200.0f, 120.0f));
        inbox->bodyIcon = Child<KiteSprite>(screen, "BodyIcon");
        inbox->titleLabel = Child<UILabel>(screen, "Title");
        inbox->bodyLabel = Child<UILabel>(screen, "Text");
        inbox->pageLabel = Child<UILabel>(screen, "Page");
        screen->SetActive(true);
        world.Step();
        return inbox;
    }

    MailRowView* Row(int32_t index) { return (*inbox->rows)[index]; }
    std::string Page() { return Utf8(inbox->pageLabel->GetText()); }
    float ClipHeight() { return inbox->bodyPanel->GetClipRegion().w; }
    static PopupDialog* OpenDialog() { return pravix::As<PopupDialog>(PointerPicker::GetFocus()); }
    std::vector<GameObject*> Buttons()
    {
        std::vector<GameObject*> buttons;
        for (int32_t i = 0; i < inbox->choiceParent->GetChildCount(); i++)
            buttons.push_back(inbox->choiceParent->GetChild(i)->GetGameObject());
        return buttons;
    }

    // Confirms the answer, sits out the courier and closes the delivery notice.
    void AnswerThroughTheDialogs(int32_t branch)
    {
        inbox->Choose(branch);
        world.Step();
        PopupDialog* confirm = OpenDialog();
        ASSERT_NE(nullptr, confirm);
        confirm->Choose(0);
        ASSERT_TRUE(inbox->busy);
        world.Step(GameTestWorld::kFramesPerSecond / 2);
        ASSERT_NE(nullptr, OpenDialog());
        EXPECT_EQ("On the way...", Utf8(OpenDialog()->textLabel->GetText()));
        world.Step(GameTestWorld::kFramesPerSecond / 2 + 2);
        ASSERT_NE(nullptr, OpenDialog());
        EXPECT_EQ("Delivered.", Utf8(OpenDialog()->textLabel->GetText()));
        EXPECT_TRUE(inbox->busy);
        OpenDialog()->Choose(0);
        world.Step(2);
        EXPECT_FALSE(inbox->busy);
    }

    GameTestWorld world;
    pravix::Ref<MailInbox> inbox;
};

TEST_F(MailInboxes, PagesShowTheRowsOfTheirMails)
{
    std::vector<pravix::Ref<MailRecord>> mails;
    MailStore* store = pravix::NewObject<GameObject>(Str("mails"))->AddComponent<MailStore>();
    store->allMails = pravix::NewObject<MailStore::MailList>();
    for (int32_t i = 0; i < 10; i++)
    {
        auto* mail = pravix::NewObject<MailRecord>();
        mail->id = Str(("hand" + std::to_string(i)).c_str());
        mail->title = Str(("Mail " + std::to_string(i)).c_str());
        mail->branches = pravix::NewObject<MailRecord::BranchList>();
        DeliverInOrder({mail});
        store->allMails->Add(mail);
    }
    MailStore::instance = store;
    store->ActivateKnown();
    Build(4);

    EXPECT_EQ("1 / 3", Page());
    for (const char* expected : {"2 / 3", "3 / 3"})
    {
        inbox->ChangePage(1);
        EXPECT_EQ(expected, Page());
    }
    EXPECT_TRUE(Row(0)->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(Row(1)->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(Row(2)->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(Row(3)->GetGameObject()->GetActiveSelf());
    inbox->ChangePage(1);
    EXPECT_EQ("1 / 3", Page());
    inbox->ChangePage(-1);
    EXPECT_EQ(2, inbox->page);
    EXPECT_EQ("3 / 3", Page());

    store->inbox->Clear();
    inbox->page = 0;
    inbox->ChangePage(-1);
    EXPECT_EQ(0, inbox->page);
}

TEST_F(MailInboxes, OpeningShowsTheMailAndItsAnswers)
{
    DeliverTableMails();
    Build(4);
    EXPECT_EQ(120.0f, ClipHeight());

    inbox->SelectRow(0);
    EXPECT_EQ("Subject: Supplies", Utf8(inbox->titleLabel->GetText()));
    const std::string body = Utf8(inbox->bodyLabel->GetText());
    EXPECT_NE(std::string::npos, body.find("From: Quartermaster\n")) << body;
    EXPECT_NE(std::string::npos, body.find("The carts are here.")) << body;
    EXPECT_EQ(100.0f, ClipHeight());
    EXPECT_TRUE((*MailStore::Instance()->inbox)[0]->IsOpened());
    EXPECT_EQ("mailOpened", Utf8(Row(0)->icon->GetSpriteName()));
    EXPECT_FALSE(Row(0)->GetComponent<TessalyEngine::Collider>()->GetEnabled());

    // A mail without answers is answered by reading it.
    inbox->SelectRow(2);
    EXPECT_TRUE(Row(2)->mail->IsAnswered());
    EXPECT_EQ(-1, Row(2)->mail->GetChoice());
    EXPECT_EQ(0.5f, Row(2)->label->GetColor().a);
    EXPECT_EQ("mailAnswered", Utf8(Row(2)->icon->GetSpriteName()));
    EXPECT_TRUE(Row(0)->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_EQ(120.0f, ClipHeight());
}

// The body scrolls in its clipped window, whose height the answers set: whichever mail was open before, the window
// stands where its clip region puts it on the screen and an opened mail's first line at its top, not cut off above it
// or sunk below it. An answer's own layout does the same.
TEST_F(MailInboxes, AnOpenedMailsBodyStartsAtTheTopOfItsWindow)
{
    DeliverTableMails();
    Build(4);
    inbox->bodyPanel->clipping = KitePanel::kSoftClip;
    TessalyEngine::Transform* panel = inbox->bodyPanel->GetTransform();
    auto* scrollView = panel->GetGameObject()->AddComponent<KiteScrollView>();
    scrollView->movement = KiteScrollView::kVertical;
    inbox->bodyLabel->GetTransform()->SetParent(panel);
    inbox->bodyLabel->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(-90.0f, 58.0f, 0.0f));
    inbox->bodyLabel->SetPivot(KitePivot::kTopLeft);
    inbox->bodyLabel->SetWidth(180);
    inbox->bodyLabel->SetHeight(100);
    inbox->bodyLabel->GetGameObject()->AddComponent<KiteDragScrollView>()->scrollView = scrollView;
    world.Step();

    const auto expectTheFirstLineAtTheWindowsTop = [&](const std::string& when)
    {
        const TessalyEngine::Vector4 window = inbox->bodyPanel->GetFinalClipRegion();
        const TessalyEngine::Vector4 region = inbox->bodyPanel->GetClipRegion();
        const float top = window.y + window.w * 0.5f;
        EXPECT_NEAR(top, KiteMath::RelativeWidgetBounds(panel, panel).GetMax().y, 0.01f) << when;
        EXPECT_NEAR(region.y + region.w * 0.5f, panel->GetLocalPosition().y + top, 0.01f) << when;
    };
    // Two answers leave a window of 100, none one of 120.
    for (int32_t row : {2, 0, 2, 0, 0})
    {
        inbox->SelectRow(row);
        expectTheFirstLineAtTheWindowsTop("row " + std::to_string(row));
    }
    AnswerThroughTheDialogs(0);
    expectTheFirstLineAtTheWindowsTop("the answer shown");
}

TEST_F(MailInboxes, ThreeAnswersLeaveTheBodyNinety)
{
    auto* mail = pravix::NewObject<MailRecord>();
    mail->id = Str("three");
    mail->title = Str("Three ways");
    mail->body = Str("Pick.");
    mail->branches = pravix::NewObject<MailRecord::BranchList>();
    for (const char* text : {"Left", "Right", "Back"})
    {
        auto* branch = pravix::NewObject<MailBranch>();
        branch->text = Str(text);
        branch->outcomes = pravix::NewObject<MailBranch::OutcomeList>();
        mail->branches->Add(branch);
    }
    MailStore* store = pravix::NewObject<GameObject>(Str("mails"))->AddComponent<MailStore>();
    store->allMails = pravix::NewObject<MailStore::MailList>();
    store->allMails->Add(mail);
    DeliverInOrder({mail});
    MailStore::instance = store;
    store->ActivateKnown();
    Build(4);
    inbox->SelectRow(0);
    EXPECT_EQ(90.0f, ClipHeight());
    EXPECT_EQ(3, inbox->choiceButtons->Count());
}

TEST_F(MailInboxes, AnAnswerPlaysThroughItsDialogsAndIsFinal)
{
    DeliverTableMails();
    // The answer's outcome adds a unit the fixture has no prefab of.
    ExpectLoggedLine(Utf8(MailTexts::MissingUnitMessage()) + "Ghost");
    Build(2);
    inbox->SelectRow(1);
    ASSERT_EQ("Orders", Utf8(Row(1)->mail->title));
    inbox->Choose(0);
    world.Step();
    ASSERT_NE(nullptr, OpenDialog());
    EXPECT_EQ("Answer \"Agreed\"?", Utf8(OpenDialog()->textLabel->GetText()));
    // No: nothing is answered.
    OpenDialog()->Choose(1);
    world.Step();
    EXPECT_FALSE(inbox->busy);
    EXPECT_FALSE(Row(1)->mail->IsAnswered());

    inbox->Choose(0);
    world.Step();
    OpenDialog()->Choose(0);
    inbox->ChangePage(1);
    EXPECT_EQ(0, inbox->page);
    world.Step(GameTestWorld::kFramesPerSecond + 2);
    ASSERT_NE(nullptr, OpenDialog());
    OpenDialog()->Choose(0);
    world.Step(2);
    EXPECT_FALSE(inbox->busy);
    EXPECT_TRUE(Row(1)->mail->IsAnswered());
    EXPECT_EQ(25, PlayerProfile::Instance()->GetMaskedValue());
    const std::string result = Utf8(inbox->bodyLabel->GetText());
    EXPECT_NE(std::string::npos, result.find("Done\n")) << result;
    EXPECT_NE(std::string::npos, result.find("- Coins +30")) << result;
    EXPECT_NE(std::string::npos, result.find("- Renown -1")) << result;
    EXPECT_NE(std::string::npos, result.find("You wrote\n> March at dawn.")) << result;
    // The items given are named as the player reads them, not by their catalogue keys.
    EXPECT_NE(std::string::npos, result.find("Herb\n")) << result;
    EXPECT_NE(std::string::npos, result.find("Blade\n")) << result;
    EXPECT_EQ(std::string::npos, result.find("Material-")) << result;
    EXPECT_EQ(0.5f, Row(1)->label->GetColor().a);

    // Opened again: the result at once, no dialog, the chosen button as it was and none to press.
    inbox->SelectRow(-1);
    inbox->SelectRow(1);
    world.Step();
    EXPECT_EQ(nullptr, OpenDialog());
    EXPECT_NE(std::string::npos, Utf8(inbox->bodyLabel->GetText()).find("Done\n"));
    const std::vector<GameObject*> buttons = Buttons();
    ASSERT_EQ(2u, buttons.size());
    EXPECT_EQ(1.0f, buttons[0]->GetComponentInChildren<UILabel>()->GetColor().a);
    EXPECT_EQ(0.5f, buttons[1]->GetComponentInChildren<UILabel>()->GetColor().a);
    for (GameObject* button : buttons)
        EXPECT_FALSE(button->GetComponent<TessalyEngine::Collider>()->GetEnabled());
    EXPECT_EQ(120.0f, ClipHeight());
    inbox->Choose(1);
    world.Step();
    EXPECT_EQ(nullptr, OpenDialog());
}

TEST_F(MailInboxes, AFollowUpMailTakesTheRowsPlace)
{
    DeliverTableMails();
    Build(4);
    inbox->SelectRow(0);
    AnswerThroughTheDialogs(1);
    EXPECT_EQ("mail005", Utf8(Row(0)->mail->id));
    EXPECT_EQ("Subject: Reply", Utf8(inbox->titleLabel->GetText()));
    EXPECT_TRUE(MailStore::Instance()->FindById(Str("mail000"))->IsAnswered());
    EXPECT_TRUE(Row(0)->mail->IsAnswered());
}
} // namespace
} // namespace Game
