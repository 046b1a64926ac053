#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/MailOutcome.h"
#include "managed/game/content/MailPhases.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/MailTexts.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/EpisodeSelectScreen.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/world/tests/MailItems.h"

namespace Game
{
namespace
{
using pravix::Str;

class MailStores : public ::testing::Test
{
protected:
    MailStores()
    {
        MailStore::instance = nullptr;
        LoadEnglishTextTables();
        ContentDatabase::CompletedEntries()->Clear();
        AddMailItems();
    }
    ~MailStores() override
    {
        ContentDatabase::CompletedEntries()->Clear();
        MailStore::instance = nullptr;
    }

    // The fixture's table holds a mail whose slot does not read: every load of it skips that mail.
    static MailStore* TableStore()
    {
        ExpectLoggedLine(Utf8(MailTexts::BadConfigurationMessage()) + "mail007_slotMax");
        return MailStore::Instance();
    }

    static GameDataStore* Store() { return GameDataStore::Instance(); }
    static void SetSlot(int32_t slot) { Store()->SetInt(GameDataStore::StageIndexKey(), slot); }
    static void SetEntriesDone(int32_t done)
    {
        ContentDatabase::CompletedEntries()->Clear();
        for (int32_t i = 0; i < done; i++)
            ContentDatabase::CompletedEntries()->Add(Str("entry"));
    }

    // A store of hand-made mails with an empty inbox, standing in for the table's.
    MailStore* HandMadeStore(std::vector<pravix::Ref<MailRecord>> mails)
    {
        MailStore* store = pravix::NewObject<TessalyEngine::GameObject>(Str("mails"))->AddComponent<MailStore>();
        store->allMails = pravix::NewObject<MailStore::MailList>();
        for (MailRecord* mail : mails)
            store->allMails->Add(mail);
        store->inbox = pravix::NewObject<MailStore::MailList>();
        MailStore::instance = store;
        return store;
    }

    static MailRecord* Mail(const char* id, MailPhase phase, int32_t slotExact = 0, int32_t slotMin = 0)
    {
        auto* mail = pravix::NewObject<MailRecord>();
        mail->id = Str(id);
        mail->phase = phase;
        mail->slotExact = slotExact;
        mail->slotMin = slotMin;
        mail->slotName = pravix::String::Empty();
        mail->prerequisite = pravix::String::Empty();
        mail->branches = pravix::NewObject<MailRecord::BranchList>();
        return mail;
    }

    // Delivers into an empty inbox and names what arrived.
    static std::vector<std::string> Delivered(MailStore* store)
    {
        for (int32_t i = 0; i < store->allMails->Count(); i++)
            Store()->DeleteKey((*store->allMails)[i]->id);
        store->inbox->Clear();
        store->Refresh();
        std::vector<std::string> ids;
        for (int32_t i = 0; i < store->inbox->Count(); i++)
            ids.push_back(Utf8((*store->inbox)[i]->id));
        return ids;
    }

    static bool Has(const std::vector<std::string>& ids, const char* id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    GameTestWorld world;
};

TEST_F(MailStores, LoadsTheTableSkippingGapsAndMailsThatDoNotRead)
{
    MailStore* store = TableStore();
    std::vector<std::string> ids;
    for (int32_t i = 0; i < store->allMails->Count(); i++)
        ids.push_back(Utf8((*store->allMails)[i]->id));
    EXPECT_EQ((std::vector<std::string>{"mail000", "mail001", "mail005"}), ids);

    MailRecord* supplies = store->FindById(Str("mail000"));
    EXPECT_EQ("Quartermaster", Utf8(supplies->sender));
    EXPECT_EQ("The carts are here.", Utf8(supplies->body));
    EXPECT_EQ(MailPhase::Any, supplies->phase);
    EXPECT_EQ(10, supplies->slotMax);
    EXPECT_FALSE(supplies->followUp);

    MailRecord* orders = store->FindById(Str("mail001"));
    EXPECT_EQ("", Utf8(orders->sender));
    EXPECT_EQ(3, orders->slotMax);
    EXPECT_EQ(MailPhase::Early, orders->phase);
    EXPECT_EQ("", Utf8(orders->prerequisite));
    ASSERT_EQ(2, orders->branches->Count());
    EXPECT_EQ(0, (*orders->branches)[1]->outcomes->Count());

    MailRecord* reply = store->FindById(Str("mail005"));
    EXPECT_TRUE(reply->followUp);
    EXPECT_EQ(0, reply->branches->Count());
    EXPECT_EQ(reply, (*(*supplies->branches)[1]->outcomes)[0]->FollowUpMail());
    EXPECT_EQ(0, store->inbox->Count());
}

TEST_F(MailStores, EachOutcomeHasOnlyItsOwnEffects)
{
    MailRecord* supplies = TableStore()->FindById(Str("mail000"));
    MailBranch* take = (*supplies->branches)[0];
    ASSERT_EQ(2, take->outcomes->Count());
    MailOutcome* thanks = (*take->outcomes)[0];
    MailOutcome* lucky = (*take->outcomes)[1];
    EXPECT_EQ(10, thanks->maskedGain);
    EXPECT_EQ(nullptr, thanks->items.Get());
    EXPECT_EQ("Lucky find", Utf8(lucky->text));
    EXPECT_EQ(0, lucky->maskedGain);
    ASSERT_NE(nullptr, lucky->items.Get());
    EXPECT_EQ(1, lucky->items->Count());
    EXPECT_EQ("Herb", Utf8((*lucky->items)[0]));
}

TEST_F(MailStores, ALoadEndsInTheLanguageItStartedIn)
{
    ExpectLoggedLine(Utf8(MailTexts::BadConfigurationMessage()) + "mail007_slotMax");
    for (LanguageId language : {LanguageId::English, LanguageId::French})
    {
        MailStore::instance = nullptr;
        ASSERT_TRUE(LanguageManager::SetLanguage(language));
        MailStore* store = MailStore::Instance();
        EXPECT_EQ(language, LanguageManager::GetLanguage());
        EXPECT_EQ(language == LanguageId::French ? "Provisions" : "Supplies",
                  Utf8(store->FindById(Str("mail000"))->title));
        // The words of a language that lacks them are English's; the configuration is the same.
        EXPECT_EQ("Orders", Utf8(store->FindById(Str("mail001"))->title));
        EXPECT_EQ(MailPhase::Early, store->FindById(Str("mail001"))->phase);
    }
}

TEST_F(MailStores, ProgressPhasesFollowTheDoneEntries)
{
    struct Case
    {
        int32_t done;
        MailPhase phase;
    };
    for (const Case& c :
         {Case{0, MailPhase::Any}, Case{1, MailPhase::Early}, Case{5, MailPhase::Early}, Case{6, MailPhase::Late},
          Case{9, MailPhase::Late}, Case{10, MailPhase::Finished}, Case{12, MailPhase::Finished}})
        EXPECT_EQ(c.phase, MailPhases::FromProgress(c.done, 10)) << c.done;
}

TEST_F(MailStores, SlotsDecideDelivery)
{
    MailStore* store = HandMadeStore({Mail("never", MailPhase::Any, 3, 5), Mail("onlyThree", MailPhase::Any, 3, 0)});
    for (int32_t slot = 0; slot <= 6; slot++)
    {
        SetSlot(slot);
        const std::vector<std::string> ids = Delivered(store);
        EXPECT_FALSE(Has(ids, "never")) << slot;
        EXPECT_EQ(slot == 3, Has(ids, "onlyThree")) << slot;
    }
}

TEST_F(MailStores, ExtraMailsComeOnlyFromTheExtraPhaseAndOnlyWhenFewRegularOnesArrive)
{
    SetSlot(2);
    SetEntriesDone(1);
    // Slot 2 with one entry done is early progress: the late mail is no regular mail and no extra one.
    MailStore* lonely = HandMadeStore({Mail("late", MailPhase::Late), Mail("extra", MailPhase::Extra)});
    int32_t extras = 0;
    for (int32_t run = 0; run < 20; run++)
    {
        const std::vector<std::string> ids = Delivered(lonely);
        EXPECT_FALSE(Has(ids, "late"));
        extras += Has(ids, "extra") ? 1 : 0;
    }
    EXPECT_GT(extras, 0);
    EXPECT_LT(extras, 20);

    MailStore* busy = HandMadeStore(
        {Mail("first", MailPhase::Any), Mail("second", MailPhase::Early), Mail("extra", MailPhase::Extra)});
    for (int32_t run = 0; run < 20; run++)
        EXPECT_EQ((std::vector<std::string>{"first", "second"}).size(), Delivered(busy).size());

    // A new game's first slot draws no extra mail.
    SetSlot(1);
    SetEntriesDone(0);
    for (int32_t run = 0; run < 20; run++)
        EXPECT_TRUE(Delivered(lonely).empty());
}

TEST_F(MailStores, PrerequisitesAndFollowUpsHoldMailsBack)
{
    MailRecord* first = Mail("first", MailPhase::Any);
    MailRecord* second = Mail("second", MailPhase::Any);
    second->prerequisite = Str("first");
    MailRecord* orphan = Mail("orphan", MailPhase::Any);
    orphan->prerequisite = Str("nobody");
    MailRecord* answer = Mail("answer", MailPhase::Any);
    answer->followUp = true;
    MailStore* store = HandMadeStore({first, second, orphan, answer});

    ExpectLoggedLine(Utf8(MailTexts::MissingPrerequisiteMessage()) + "orphan after nobody");
    LogCapture log;
    EXPECT_EQ((std::vector<std::string>{"first"}), Delivered(store));
    first->Resolve(-1);
    const std::vector<std::string> ids = Delivered(store);
    EXPECT_TRUE(Has(ids, "second"));
    EXPECT_FALSE(Has(ids, "orphan"));
    EXPECT_FALSE(Has(ids, "answer"));
    EXPECT_EQ(1, log.Count(Utf8(MailTexts::MissingPrerequisiteMessage()) + "orphan"));
}

TEST_F(MailStores, DeliveryDatesAreRecentAndTheInboxIsNewestFirst)
{
    MailStore* store = HandMadeStore({Mail("a", MailPhase::Any), Mail("b", MailPhase::Any), Mail("c", MailPhase::Any)});
    const int64_t now = pravix::DateTime::Now().ticks / pravix::DateTime::kTicksPerSecond;
    Delivered(store);
    ASSERT_EQ(3, store->inbox->Count());
    int64_t previous = now + 1;
    for (int32_t i = 0; i < 3; i++)
    {
        const int64_t date = (*store->inbox)[i]->GetDate().ticks / pravix::DateTime::kTicksPerSecond;
        EXPECT_LE(date, previous);
        EXPECT_GE(date, now - 90000);
        previous = date;
    }
    EXPECT_EQ(3, store->CountUnanswered());
    (*store->inbox)[1]->Resolve(-1);
    EXPECT_EQ(2, store->CountUnanswered());
}

TEST_F(MailStores, StoredDatesReadInEitherFormAndOneThatDoesNotSortsLast)
{
    Store()->SetString(Str("mail005"), Str("not a date"));
    Store()->SetString(Str("mail001"), Str("12/31/2025 23:59:59"));
    Store()->SetString(Str("mail000"), Str("2026-01-02T08:00:00"));
    ExpectLoggedLine(Utf8(MailTexts::BadDateMessage()) + "mail005 \"not a date\"");
    LogCapture log;
    MailStore* store = TableStore();
    ASSERT_EQ(3, store->inbox->Count());
    EXPECT_EQ("mail000", Utf8((*store->inbox)[0]->id));
    EXPECT_EQ("mail001", Utf8((*store->inbox)[1]->id));
    EXPECT_EQ("mail005", Utf8((*store->inbox)[2]->id));
    EXPECT_TRUE(log.Contains(Utf8(MailTexts::BadDateMessage()) + "mail005"));

    pravix::DateTime date{};
    ASSERT_TRUE(pravix::DateTime::TryParseExact(Str("2026-03-04 05:06:07"), GameDataStore::DateFormat(), date));
    (*store->inbox)[0]->SetDate(date);
    EXPECT_EQ("2026-03-04T05:06:07", Utf8(Store()->GetString(Str("mail000"))));
}

// The episodes' screen reads the inbox of its own scene, where no mail screen made a store: a letter delivered
// and not yet opened shows the unread badge.
TEST_F(MailStores, TheEpisodesFindTheUnreadLetterWithoutAStoreOfTheirScene)
{
    Store()->SetString(Str("mail001"), Str("2026-01-02T08:00:00"));
    ExpectLoggedLine(Utf8(MailTexts::BadConfigurationMessage()) + "mail007_slotMax");
    ASSERT_EQ(nullptr, MailStore::instance.Get());
    TessalyEngine::GameObject* holder = New("Episodes");
    holder->SetActive(false);
    auto* screen = holder->AddComponent<EpisodeSelectScreen>();
    screen->unreadBadge = New("Unread");
    // Nothing is on offer without a flow controller: the screen says so and would go back.
    ExpectLoggedLine(Utf8(EpisodeSelectScreen::NoOfferText()) + Utf8(StageProgress::GetCurrentName()) +
                     Utf8(EpisodeSelectScreen::NoOfferNextText()) +
                     Utf8(StageProgress::GetName(StageProgress::GetCurrentIndex() + 1)));
    holder->SetActive(true);
    world.Step();
    EXPECT_TRUE(screen->unreadBadge->GetActiveSelf());
}

TEST_F(MailStores, AnAnswerAppliesEveryEffectOnceAndIsFinal)
{
    SetSlot(2);
    MailRecord* orders = TableStore()->FindById(Str("mail001"));
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetMaskedValue(100);
    profile->SetCounter(7);

    ExpectLoggedLine(Utf8(MailTexts::MissingUnitMessage()) + "Ghost");
    LogCapture log;
    MailOutcome* done = orders->Resolve(0);
    EXPECT_EQ("Done", Utf8(done->text));
    EXPECT_EQ(125, profile->GetMaskedValue());
    EXPECT_EQ(10, profile->GetCounter());
    int32_t tally = 0;
    EXPECT_TRUE(
        Store()->GetIntMap(FlowController::CounterGainMapKey())->TryGetValue(FlowController::GetCurrentKey(), tally));
    EXPECT_EQ(3, tally);
    EXPECT_TRUE(log.Contains(Utf8(MailTexts::ItemMessage()) + "Herb"));
    EXPECT_TRUE(log.Contains(Utf8(MailTexts::ItemMessage()) + "Blade"));
    EXPECT_TRUE(log.Contains(Utf8(MailTexts::MissingUnitMessage()) + "Ghost"));
    EXPECT_TRUE(Store()->GetBool(MailTexts::NewUnitFlagKey()));
    EXPECT_EQ("Harbour", Utf8(StageProgress::GetName(3)));
    EXPECT_EQ("Brinmoor", Utf8(Store()->GetString(MailTexts::TripleKeyX())));
    EXPECT_EQ("Coldwater", Utf8(Store()->GetString(MailTexts::TripleKeyY())));
    EXPECT_EQ("Ashford", Utf8(Store()->GetString(MailTexts::TripleKeyZ())));
    EXPECT_EQ(2, Store()->GetInt(MailTexts::TripleNumberKey()));
    EXPECT_EQ(0, orders->GetChoice());
    EXPECT_EQ(0, Store()->GetInt(Str("mail001_outcome")));

    // Again, and with another branch: the same outcome, nothing applied twice.
    for (int32_t branch : {0, 1, -1})
    {
        EXPECT_EQ(done, orders->Resolve(branch));
        EXPECT_EQ(125, profile->GetMaskedValue());
        EXPECT_EQ(10, profile->GetCounter());
    }
}

TEST_F(MailStores, AnswersWithoutAnOutcomeGiveAnEmptyOneEveryTime)
{
    ExpectLoggedLine(std::string("mail000") + Utf8(MailTexts::OutOfRangeMessage()) + "5");
    MailStore* store = TableStore();
    struct Case
    {
        const char* id;
        int32_t branch;
        int32_t storedChoice;
    };
    // Out of range, a branch without outcomes, no branch on a mail that has some, a mail without branches.
    for (const Case& c :
         {Case{"mail000", 5, -1}, Case{"mail001", 1, 1}, Case{"mail000", -1, -1}, Case{"mail005", -1, -1}})
    {
        MailRecord* mail = store->FindById(Str(c.id));
        Store()->DeleteKey(Str((std::string(c.id) + "_answered").c_str()));
        for (int32_t time = 0; time < 2; time++)
        {
            MailOutcome* outcome = mail->Resolve(c.branch);
            ASSERT_NE(nullptr, outcome) << c.id << " " << c.branch;
            EXPECT_EQ("", Utf8(outcome->text)) << c.id << " " << c.branch;
            EXPECT_EQ(0, outcome->maskedGain);
            EXPECT_TRUE(mail->IsAnswered());
            EXPECT_EQ(c.storedChoice, mail->GetChoice()) << c.id << " " << c.branch;
        }
    }
    EXPECT_EQ(0, PlayerProfile::Instance()->GetMaskedValue());
}
} // namespace
} // namespace Game
