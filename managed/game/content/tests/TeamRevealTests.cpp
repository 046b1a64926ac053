#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/ParticleSystem.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/TeamRevealExit.h"
#include "managed/game/content/TeamRevealScreen.h"
#include "managed/game/content/tests/ScreenTestWorld.h"
#include "managed/game/screens/TeamGearRevealScreen.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

constexpr int32_t kNever = -1;

// The frame at which each watched object first became active, kNever for one that never did.
struct Appearances
{
    std::vector<int32_t> cards = std::vector<int32_t>(5, kNever);
    std::vector<int32_t> plates = std::vector<int32_t>(5, kNever);
    std::vector<int32_t> icons = std::vector<int32_t>(5, kNever);
    int32_t iconsHidden = kNever;
    int32_t title = kNever;
    int32_t final = kNever;
    int32_t gone = kNever;
};

// The screen's members on objects that never start, so their equipment is the test's.
class TeamReveal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Roster = pravix::NewObject<pravix::List<pravix::Ref<TeamMember>>>();
        PlayerProfile::Instance()->roster = m_Roster;
    }

    TeamMember* AddMember(int32_t id, Color colour)
    {
        GameObject* holder = New("Member");
        holder->SetActive(false);
        auto* member = holder->AddComponent<TeamMember>();
        member->id = id;
        member->colour = colour;
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        m_Roster->Add(member);
        return member;
    }

    void AddFiveMembers()
    {
        for (int32_t i = 0; i < 5; i++)
            AddMember(10 + i, Color(0.5f, 0.25f, 0.1f * static_cast<float>(i), 0.5f));
    }

    static MemberItem* MakeItem(const char* icon)
    {
        auto* item = New("Item")->AddComponent<MemberItem>();
        item->iconName = Str(icon);
        return item;
    }

    template <class Screen> Screen* Make(bool withIcons)
    {
        m_Holder = New("Reveal");
        m_Holder->SetActive(false);
        auto* screen = m_Holder->AddComponent<Screen>();
        screen->memberCards = pravix::NewObject<TeamRevealScreen::CardList>();
        screen->namePlates = pravix::NewObject<TeamRevealScreen::WidgetList>();
        screen->plateGlows = pravix::NewObject<TeamRevealScreen::WidgetList>();
        GameObject* group = New("Cards", m_Holder);
        // The cards' frames: the cheer they show and the bursts around them.
        auto* atlas = New("Card Atlas", m_Holder)->AddComponent<KiteAtlas>();
        for (const char* animation : {"cheer", "burst", "burstInner", "burstOuter"})
            for (const char* frame : {"_00", "_01"})
            {
                auto* data = pravix::NewObject<KiteSpriteData>();
                data->name = pravix::Str((std::string(animation) + frame).c_str());
                atlas->spriteList->Add(data);
            }
        for (int32_t i = 0; i < 5; i++)
        {
            GameObject* card = New("Card", group);
            auto* view = card->AddComponent<SpriteView>();
            view->defaultAtlas = atlas;
            view->sprite = card->AddComponent<KiteSprite>();
            view->animation = card->AddComponent<KiteSpriteAnimation>();
            screen->memberCards->Add(view);
            screen->namePlates->Add(New("Plate", m_Holder)->AddComponent<KiteSprite>());
            screen->plateGlows->Add(New("Glow", m_Holder)->AddComponent<KiteSprite>());
        }
        if constexpr (std::is_same_v<Screen, TeamGearRevealScreen>)
        {
            if (withIcons)
            {
                screen->itemIcons = pravix::NewObject<TeamGearRevealScreen::IconList>();
                for (int32_t i = 0; i < 5; i++)
                    screen->itemIcons->Add(New("Icon", m_Holder)->AddComponent<KiteSprite>());
            }
            screen->extraObject = New("Extra", m_Holder);
        }
        screen->sparkle = New("Sparkle", m_Holder)->AddComponent<TessalyEngine::ParticleSystem>();
        GameObject* title = New("Title", m_Holder);
        title->AddComponent<KiteSprite>();
        title->AddComponent<KiteSpriteAnimation>();
        screen->titleObject = title;
        screen->finalObject = New("Final", m_Holder);
        return screen;
    }

    // Starts the screen and plays it until its object is gone, at most 12 s.
    template <class Screen> Appearances Play(Screen* screen)
    {
        Appearances seen;
        pravix::Ref<GameObject> holder = m_Holder;
        auto note = [](int32_t& at, GameObject* object, int32_t frame)
        {
            if (at == kNever && object->GetActiveSelf())
                at = frame;
        };
        holder->SetActive(true);
        for (int32_t frame = 0; frame < 12 * GameTestWorld::kFramesPerSecond; frame++)
        {
            m_Screen.world.Step();
            if (!TessalyEngine::Object::IsAlive(holder.Get()))
            {
                seen.gone = frame;
                break;
            }
            for (int32_t i = 0; i < 5; i++)
            {
                note(seen.cards[i], (*screen->memberCards)[i]->GetGameObject(), frame);
                note(seen.plates[i], (*screen->namePlates)[i]->GetGameObject(), frame);
                if constexpr (std::is_same_v<Screen, TeamGearRevealScreen>)
                    note(seen.icons[i], (*screen->itemIcons)[i]->GetGameObject(), frame);
            }
            if constexpr (std::is_same_v<Screen, TeamGearRevealScreen>)
            {
                if (seen.icons[0] != kNever && seen.iconsHidden == kNever &&
                    !(*screen->itemIcons)[0]->GetGameObject()->GetActiveSelf())
                    seen.iconsHidden = frame;
            }
            note(seen.title, screen->titleObject, frame);
            note(seen.final, screen->finalObject, frame);
        }
        return seen;
    }

    static int32_t Frames(float seconds)
    {
        return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond + 0.5f);
    }
    // Each wait resumes on the first frame after its time, so a step comes up to a frame late for each
    // wait since the one before.
    static void ExpectAfter(int32_t earlier, int32_t later, float seconds, int32_t waits, const char* what)
    {
        ASSERT_NE(earlier, kNever) << what;
        ASSERT_NE(later, kNever) << what;
        EXPECT_GE(later - earlier, Frames(seconds)) << what;
        EXPECT_LE(later - earlier, Frames(seconds) + waits) << what;
    }

    ScreenTestWorld m_Screen;
    pravix::Ref<pravix::List<pravix::Ref<TeamMember>>> m_Roster;
    pravix::Ref<GameObject> m_Holder;
};

// Cards 0 and 4, then 1 and 3, then 2, 0.4 s apart; plates 2, then 1 and 3, then 0 and 4, 0.1 s apart after
// 2.5 s and 1 s; the title after the 1.5 s white fade, the final object 1 s later, and the object gone 1.1 s
// after that: 8.1 s of waits in all.
TEST_F(TeamReveal, CardsAndPlatesAppearInTheirSymmetricOrderAndTheScreenGoesAfterItsSteps)
{
    AddFiveMembers();
    TeamRevealScreen* screen = Make<TeamRevealScreen>(false);
    const Appearances seen = Play(screen);

    EXPECT_EQ(seen.cards[0], 0);
    EXPECT_EQ(seen.cards[4], seen.cards[0]);
    EXPECT_EQ(seen.cards[3], seen.cards[1]);
    EXPECT_EQ(seen.plates[3], seen.plates[1]);
    EXPECT_EQ(seen.plates[4], seen.plates[0]);
    ExpectAfter(seen.cards[0], seen.cards[1], 0.4f, 1, "cards 1 and 3");
    ExpectAfter(seen.cards[1], seen.cards[2], 0.4f, 1, "card 2");
    ExpectAfter(seen.cards[2], seen.plates[2], 3.5f, 2, "plate 2");
    ExpectAfter(seen.plates[2], seen.plates[1], 0.1f, 1, "plates 1 and 3");
    ExpectAfter(seen.plates[1], seen.plates[0], 0.1f, 1, "plates 0 and 4");
    ExpectAfter(seen.plates[0], seen.title, 1.5f, 1, "the title");
    ExpectAfter(seen.title, seen.final, 1.0f, 1, "the final object");
    ExpectAfter(seen.final, seen.gone, 1.1f, 6, "the screen's end");
    ExpectAfter(0, seen.gone, 8.1f, 12, "the whole reveal");
    EXPECT_TRUE(GameDataStore::Instance()->GetBool(
        TeamRevealScreen::ShownKey(PlayerProfile::GetCurrentSlot(), PlayerProfile::GetEntryCountStatic())));
}

TEST_F(TeamReveal, PlatesAndGlowsTakeTheMembersColourBrightenedInEveryChannel)
{
    AddFiveMembers();
    TeamRevealScreen* screen = Make<TeamRevealScreen>(false);
    m_Holder->SetActive(true);
    m_Screen.world.Step();
    for (int32_t i = 0; i < 5; i++)
    {
        const Color plate = Color::MulScalar((*m_Roster)[i]->GetDisplayColor(), 1.2f);
        EXPECT_TRUE(Color::Equal((*screen->namePlates)[i]->GetColor(), plate)) << i;
        EXPECT_TRUE(Color::Equal((*screen->plateGlows)[i]->GetColor(), Color::MulScalar(plate, 1.2f))) << i;
        EXPECT_FALSE((*screen->namePlates)[i]->GetGameObject()->GetActiveSelf()) << i;
    }
    EXPECT_FALSE(screen->titleObject->GetActiveSelf());
    EXPECT_FALSE(screen->finalObject->GetActiveSelf());
}

TEST_F(TeamReveal, FewerThanFiveMembersStopTheSetUpWithTheIndexError)
{
    ExpectLoggedLine("ArgumentOutOfRangeException: Specified argument was out of the range of valid values.");
    for (int32_t i = 0; i < 4; i++)
        AddMember(10 + i, Color(1, 1, 1, 1));
    TeamRevealScreen* screen = Make<TeamRevealScreen>(false);
    m_Holder->SetActive(true);
    m_Screen.world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_TRUE(m_Screen.log.Contains("ArgumentOutOfRangeException")) << "the roster list's index error";
    EXPECT_FALSE((*screen->memberCards)[0]->GetGameObject()->GetActiveSelf()) << "hidden, and no routine raises it";
    EXPECT_TRUE((*screen->namePlates)[4]->GetGameObject()->GetActiveSelf()) << "the set-up stops at its colour";
    EXPECT_TRUE(screen->titleObject->GetActiveSelf()) << "the set-up never reaches the title";
}

// Icons are set up hidden; a member with nothing in slot 2
// shows the default item's icon, one with an item there that item's.
TEST_F(TeamReveal, GearIconsShowEachMembersSlotTwoItemOrTheDefaultOne)
{
    AddFiveMembers();
    (*m_Roster)[1]->equipment->Set(TeamGearRevealScreen::kIconSlot, MakeItem("icon-lantern"));
    (*m_Roster)[3]->equipment->Set(0, MakeItem("icon-cap"));
    ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    ItemCatalog::Instance()->items->Set(TeamGearRevealScreen::DefaultIconItem(), MakeItem("icon-plain"));

    TeamGearRevealScreen* screen = Make<TeamGearRevealScreen>(true);
    m_Holder->SetActive(true);
    m_Screen.world.Step();
    const char* icons[5] = {"icon-plain", "icon-lantern", "icon-plain", "icon-plain", "icon-plain"};
    for (int32_t i = 0; i < 5; i++)
    {
        KiteSprite* icon = (*screen->itemIcons)[i];
        EXPECT_EQ(icon->GetSpriteName()->ToUTF8(), icons[i]) << i;
        EXPECT_TRUE(Color::Equal(icon->GetColor(), (*screen->namePlates)[i]->GetColor())) << i;
        EXPECT_FALSE(icon->GetGameObject()->GetActiveSelf()) << i;
    }
}

// Icons show over the burst cards at 2.3 s and go with the drop 2.5 s later; plates 2 s after that, then the
// white fade, the title, the final object, and the object gone at 10.9 s.
TEST_F(TeamReveal, GearRevealShowsIconsThenPlatesThenTitleAndGoesAfterItsSteps)
{
    AddFiveMembers();
    ItemCatalog::Instance()->items = pravix::NewObject<ItemCatalog::ItemTable>();
    ItemCatalog::Instance()->items->Set(TeamGearRevealScreen::DefaultIconItem(), MakeItem("icon-plain"));
    TeamGearRevealScreen* screen = Make<TeamGearRevealScreen>(true);
    const Appearances seen = Play(screen);

    for (int32_t i = 0; i < 5; i++)
    {
        EXPECT_EQ(seen.icons[i], seen.icons[0]) << "icon " << i;
        EXPECT_EQ(seen.plates[i], seen.plates[0]) << "plate " << i;
    }
    ExpectAfter(seen.cards[0], seen.cards[2], 0.8f, 2, "card 2");
    ExpectAfter(seen.cards[2], seen.icons[0], 1.5f, 1, "the icons");
    ExpectAfter(seen.icons[0], seen.iconsHidden, 2.5f, 2, "the icons' drop");
    ExpectAfter(seen.iconsHidden, seen.plates[0], 2.0f, 1, "the plates");
    ExpectAfter(seen.plates[0], seen.title, 2.0f, 2, "the title");
    ExpectAfter(seen.title, seen.final, 1.0f, 1, "the final object");
    ExpectAfter(seen.final, seen.gone, 1.1f, 2, "the screen's end");
}

// The reveal's way on asks for the battle once the reveal has removed itself; a reveal whose set-up failed
// never does, and the battle is asked for after the longest a reveal may take, with a warning.
TEST_F(TeamReveal, TheExitAsksForTheBattleOnceTheRevealIsGoneOrWhenItNeverGoes)
{
    struct Case
    {
        int32_t members;
        bool warned;
        float fromSeconds;
        float toSeconds;
    } const cases[] = {{5, false, 8.1f, 8.5f}, {4, true, TeamRevealExit::kLongestRevealSeconds, 20.2f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members);
        if (c.members < 5)
            ExpectLoggedLine("ArgumentOutOfRangeException: Specified argument was out of the range of valid values.");
        m_Roster->Clear();
        for (int32_t i = 0; i < c.members; i++)
            AddMember(10 + i, Color(1, 1, 1, 1));
        TeamRevealScreen* screen = Make<TeamRevealScreen>(false);
        auto* exit = New("Reveal Exit")->AddComponent<TeamRevealExit>();
        exit->reveal = screen;
        m_Holder->SetActive(true);
        int32_t asked = kNever;
        for (int32_t frame = 0; frame < 25 * GameTestWorld::kFramesPerSecond && asked == kNever; frame++)
        {
            m_Screen.world.Step();
            if (m_Screen.log.Contains("SceneLoader: loading Battle"))
                asked = frame;
        }
        ASSERT_NE(asked, kNever);
        EXPECT_GE(asked, Frames(c.fromSeconds));
        EXPECT_LE(asked, Frames(c.toSeconds));
        EXPECT_EQ(m_Screen.log.Contains(TeamRevealExit::StuckText()->ToUTF8()), c.warned);
        m_Screen.log.Clear();
        TessalyEngine::Object::Destroy(exit->GetGameObject());
        if (TessalyEngine::Object::IsAlive(m_Holder.Get()))
            TessalyEngine::Object::Destroy(m_Holder.Get());
        m_Screen.world.Step();
    }
}
} // namespace
} // namespace Game
