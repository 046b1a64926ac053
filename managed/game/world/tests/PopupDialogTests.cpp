#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/world/PopupDialog.h"

namespace Game
{
// Keeps the answers it is sent.
class AnswerListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AnswerListener, TessalyEngine::PravixBehaviour)
public:
    AnswerListener() = default;

    void OnAnswer(int32_t index) { Answers().push_back(index); }

    static std::vector<int32_t>& Answers()
    {
        static std::vector<int32_t> answers;
        return answers;
    }
};
} // namespace Game

GAME_CLASS(AnswerListener, TessalyEngine::PravixBehaviour)
{
    c.Method("OnAnswer", &Game::AnswerListener::OnAnswer);
}

namespace Game
{
namespace
{
TEST(PopupDialogs, TheChosenIndexReachesTheAskingObjectUnderTheAnswerName)
{
    GameTestWorld world;
    AnswerListener::Answers().clear();
    auto* asker = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("asker"));
    asker->AddComponent<AnswerListener>();
    auto* options = pravix::Array<pravix::Ref<pravix::String>>::New(2);
    options->Data()[0] = pravix::Str("Yes");
    options->Data()[1] = pravix::Str("No");

    pravix::Ref<PopupDialog> dialog =
        PopupDialog::Show(asker, pravix::Str("Title"), pravix::Str("Text"), options, pravix::Str("OnAnswer"));
    EXPECT_EQ(asker, dialog->parent.Get());
    EXPECT_EQ(2, dialog->options->Length());
    dialog->Choose(1);
    world.Step();
    EXPECT_EQ((std::vector<int32_t>{1}), AnswerListener::Answers());
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(dialog));

    pravix::Ref<PopupDialog> silent =
        PopupDialog::Show(asker, pravix::Str("Title"), pravix::Str("Text"), options, pravix::String::Empty());
    silent->Choose(0);
    world.Step();
    EXPECT_EQ((std::vector<int32_t>{1}), AnswerListener::Answers()) << "an empty answer name sends nothing";
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(silent));
}
} // namespace
} // namespace Game
