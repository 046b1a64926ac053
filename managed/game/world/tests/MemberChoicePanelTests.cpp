#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/world/MemberChoicePanel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// The choice panel shown and the next one hidden, for the second of two roster members.
class MemberChoice : public testing::Test
{
protected:
    MemberChoice()
    {
        auto* root = pravix::NewObject<GameObject>(PanelRegistry::RootName());
        for (pravix::String* name : {MemberChoicePanel::ChoicePanelName(), MemberChoicePanel::NextPanelName()})
        {
            auto* panel = pravix::NewObject<GameObject>(name);
            panel->GetTransform()->SetParent(root->GetTransform());
            panel->AddComponent<KitePanel>();
        }
        auto* holder = pravix::NewObject<GameObject>(Str("Registry"));
        holder->SetActive(false);
        registry = holder->AddComponent<PanelRegistry>();
        registry->initiallyVisible = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        registry->initiallyVisible->Add(MemberChoicePanel::ChoicePanelName());
        holder->SetActive(true);

        PlayerProfile* profile = PlayerProfile::Instance();
        for (int32_t id : {0, 1})
        {
            auto* member = pravix::NewObject<GameObject>(Str("member"))->AddComponent<TeamMember>();
            member->id = id;
            profile->roster->Add(member);
        }
        profile->selectedMember = 1;
        chooser = pravix::NewObject<GameObject>(Str("Chooser"))->AddComponent<MemberChoicePanel>();
    }

    static TeamMember* Member(int32_t index) { return (*PlayerProfile::Instance()->roster)[index]; }
    bool Shown(pravix::String* name) { return registry->panels->Get(name)->GetActiveSelf(); }

    GameTestWorld world;
    pravix::Ref<PanelRegistry> registry;
    pravix::Ref<MemberChoicePanel> chooser;
};

TEST_F(MemberChoice, AChoiceWritesTheShownMembersTextAndEveryAnswerAdvancesThePanels)
{
    struct Case
    {
        int32_t index;
        const char* text;
    };
    for (Case c : {Case{0, "bold"}, Case{1, "careful"}, Case{2, "swift"}, Case{3, "steady"}, Case{4, nullptr},
                   Case{-1, nullptr}})
    {
        Member(1)->choiceText = nullptr;
        registry->Show(MemberChoicePanel::ChoicePanelName());
        registry->panels->Get(MemberChoicePanel::NextPanelName())->SetActive(false);
        chooser->Choose(c.index);
        EXPECT_EQ(Member(1)->choiceText.Get() == nullptr ? std::string("none") : Member(1)->choiceText->ToUTF8(),
                  c.text == nullptr ? "none" : c.text)
            << c.index;
        EXPECT_EQ(Member(0)->choiceText.Get(), nullptr);
        EXPECT_FALSE(Shown(MemberChoicePanel::ChoicePanelName())) << c.index;
        EXPECT_TRUE(Shown(MemberChoicePanel::NextPanelName())) << c.index;
    }
}

TEST_F(MemberChoice, AMissingPanelIsALookupError)
{
    registry->panels->Remove(MemberChoicePanel::NextPanelName());
    EXPECT_THROW(MemberChoicePanel::AdvancePanels(), pravix::KeyNotFoundException*);
}
} // namespace
} // namespace Game
