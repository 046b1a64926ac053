#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/PopupOptionButton.h"

namespace Game
{
// Keeps the answers it is sent.
class AnswerListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AnswerListener, TessalyEngine::PravixBehaviour)
public:
    AnswerListener() = default;

    PRAVIX_MESSAGE(void, OnAnswer, int32_t index) { Answers().push_back(index); }

    static std::vector<int32_t>& Answers()
    {
        static std::vector<int32_t> answers;
        return answers;
    }
};
} // namespace Game

GAME_CLASS(AnswerListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The fixture's dialog prefab has three option buttons; the world has a main camera with the interface
// root below it and a controller with the three answering buttons.
class PopupDialogs : public testing::Test
{
protected:
    PopupDialogs()
    {
        AnswerListener::Answers().clear();
        PointerPicker::FocusList = nullptr;
        GameObject* camera = pravix::NewObject<GameObject>(Str("Main Camera"));
        camera->AddComponent<TessalyEngine::Camera>();
        camera->SetTag(Str("MainCamera"));
        root = pravix::NewObject<GameObject>(PopupDialog::InterfaceRootPath());
        root->GetTransform()->SetParent(camera->GetTransform());
        asker = pravix::NewObject<GameObject>(Str("asker"));
        asker->AddComponent<AnswerListener>();
        device = pravix::NewObject<HelmDevice>(Str("Pad"));
        for (int32_t code : {15, 16, 18})
            device->AddControl(code, Str("face"));
        HelmInputManager::SetCurrentDevice(device);
    }
    ~PopupDialogs() override { pravix::CultureInfo::SetCurrentCulture(nullptr); }

    static pravix::Array<pravix::Ref<pravix::String>>* Options(std::initializer_list<const char*> texts)
    {
        auto* options = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int32_t>(texts.size()));
        int32_t i = 0;
        for (const char* text : texts)
            (*options)[i++] = Str(text);
        return options;
    }
    PopupDialog* Ask(int32_t options)
    {
        return PopupDialog::Show(asker, Str("title"), Str("Text"),
                                 options == 2 ? Options({"Yes", "No"}) : Options({"Yes", "No", "Later"}),
                                 Str("OnAnswer"));
    }
    // The control of the type code goes down for one tick of the input library.
    void Press(int32_t code)
    {
        for (bool down : {true, false})
        {
            tick++;
            for (int32_t each : {15, 16, 18})
            {
                device->ControlByType(each)->FeedState(down && each == code, tick, 0);
                device->ControlByType(each)->Commit();
            }
            world.Step();
        }
    }
    static std::vector<int32_t>& Answers() { return AnswerListener::Answers(); }

    GameTestWorld world;
    pravix::Ref<GameObject> root;
    pravix::Ref<GameObject> asker;
    pravix::Ref<HelmDevice> device;
    uint64_t tick = 10;
};

TEST_F(PopupDialogs, TwoOptionsOnThreeButtonsHideTheThirdAndTheTitleIsUpperCasedByTheCulture)
{
    pravix::CultureInfo::SetCurrentCulture(pravix::CultureInfo::FromLocaleName("tr_TR.UTF-8"));
    pravix::Ref<PopupDialog> dialog = Ask(2);
    EXPECT_EQ(root->GetTransform(), dialog->GetTransform()->GetParent());
    EXPECT_EQ("TİTLE", dialog->titleLabel->GetText()->ToUTF8());
    EXPECT_EQ("Text", dialog->textLabel->GetText()->ToUTF8());
    for (int32_t i = 0; i < 2; i++)
    {
        EXPECT_EQ(i == 0 ? "Yes" : "No", (*dialog->optionLabels)[i]->GetText()->ToUTF8());
        EXPECT_EQ(i == 0 ? "Yes" : "No", (*dialog->mirrorOptionLabels)[i]->GetText()->ToUTF8());
    }
    GameObject* third = (*dialog->optionLabels)[2]->GetTransform()->GetParent()->GetParent()->GetGameObject();
    EXPECT_FALSE(third->GetActiveSelf());
    EXPECT_TRUE((*dialog->optionLabels)[1]->GetTransform()->GetParent()->GetParent()->GetGameObject()->GetActiveSelf());
    world.Step();
    EXPECT_EQ(dialog.Get(), PointerPicker::GetFocus());

    // The third button's control names no shown option: the dialog stays and sends nothing.
    Press(18);
    EXPECT_TRUE(Object::IsAlive(dialog));
    EXPECT_TRUE(Answers().empty());
    Press(15);
    EXPECT_FALSE(Object::IsAlive(dialog));
    EXPECT_EQ(std::vector<int32_t>{0}, Answers());
    EXPECT_EQ(nullptr, PointerPicker::GetFocus());
}

// The toolkit's click reaches the button's object by message, as a tap on its collider does.
TEST_F(PopupDialogs, AClickedOptionButtonAnswersItsIndexAndAHiddenOptionsButtonNothing)
{
    pravix::Ref<PopupDialog> dialog = Ask(2);
    GameObject* buttons[3];
    for (int32_t i = 0; i < 3; i++)
    {
        buttons[i] = (*dialog->optionLabels)[i]->GetTransform()->GetParent()->GetParent()->GetGameObject();
        buttons[i]->AddComponent<PopupOptionButton>()->index = i;
    }
    buttons[2]->SendMessage(Str("OnClick"), TessalyEngine::kRequireReceiver);
    EXPECT_TRUE(Object::IsAlive(dialog));
    buttons[1]->SendMessage(Str("OnClick"), TessalyEngine::kRequireReceiver);
    world.Step();
    EXPECT_FALSE(Object::IsAlive(dialog));
    EXPECT_EQ(std::vector<int32_t>{1}, Answers());
}

TEST_F(PopupDialogs, TheBackControlClosesOnlyTheTopDialogAndTheOneBelowAnswersFromTheNextFrame)
{
    pravix::Ref<PopupDialog> lower = Ask(3);
    world.Step();
    pravix::Ref<PopupDialog> upper = Ask(3);
    world.Step();
    ASSERT_EQ(upper.Get(), PointerPicker::GetFocus());

    // The back control answers as the escape key does.
    Press(16);
    EXPECT_FALSE(Object::IsAlive(upper));
    EXPECT_TRUE(Object::IsAlive(lower));
    EXPECT_EQ(std::vector<int32_t>{1}, Answers());
    EXPECT_EQ(lower.Get(), PointerPicker::GetFocus());

    Press(18);
    EXPECT_FALSE(Object::IsAlive(lower));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Answers());
}

TEST_F(PopupDialogs, ANoticeClosesOnEachInputAndAnswersNobody)
{
    LoadEnglishTextTables();
    for (int32_t code : {15, 16, 18})
    {
        pravix::Ref<PopupDialog> notice = PopupDialog::ShowNotice();
        EXPECT_EQ("NOTICE", notice->titleLabel->GetText()->ToUTF8());
        EXPECT_EQ("Not enough coins.", notice->textLabel->GetText()->ToUTF8());
        EXPECT_EQ("OK", (*notice->optionLabels)[0]->GetText()->ToUTF8());
        world.Step();
        Press(code);
        EXPECT_FALSE(Object::IsAlive(notice)) << code;
    }

    // A destroyed asker or an empty message name: nothing is sent and the dialog still closes.
    pravix::Ref<PopupDialog> unnamed = PopupDialog::Show(asker, Str("t"), Str("x"), Options({"a", "b"}), Str(""));
    pravix::Ref<PopupDialog> orphan = Ask(2);
    Object::DestroyImmediate(asker);
    unnamed->Choose(1);
    orphan->Choose(0);
    world.Step();
    EXPECT_FALSE(Object::IsAlive(unnamed));
    EXPECT_FALSE(Object::IsAlive(orphan));
    EXPECT_TRUE(Answers().empty());
}
} // namespace
} // namespace Game
