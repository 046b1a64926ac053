#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MessageTicker.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// The fixture's table holds two tips: "Mind the river" for 1 s and "Rest at the inn" for 2.5 s.
class Ticker : public ServicesTest
{
protected:
    Ticker()
    {
        LanguageSettings::Instance();
        auto* holder = pravix::NewObject<GameObject>(Str("Ticker"));
        holder->SetActive(false);
        ticker = holder->AddComponent<MessageTicker>();
        ticker->box = pravix::NewObject<GameObject>(Str("Box"));
        ticker->box->GetTransform()->SetPosition(Vector3(2.0f, 1.0f, 0.0f));
        ticker->box->SetActive(false);
        ticker->label = pravix::NewObject<GameObject>(Str("Text"))->AddComponent<UILabel>();
        holder->SetActive(true);
        world.Step();
    }

    pravix::Ref<MessageTicker> ticker;
};

TEST_F(Ticker, TwoRequestsInOneFrameShowTwoMessagesInTurnEachForItsTime)
{
    ASSERT_EQ(2, ticker->linesByGroup->Get(0)->Count());
    const std::map<std::string, float> seconds = {{"Mind the river", 1.0f}, {"Rest at the inn", 2.5f}};
    ticker->Enqueue(0);
    ticker->Enqueue(0);

    struct Showing
    {
        std::string text;
        int32_t frames = 0;
    };
    std::vector<Showing> shown;
    bool wasShown = false;
    float lowest = 1.0f;
    for (int32_t frame = 0; frame < 9 * GameTestWorld::kFramesPerSecond; frame++)
    {
        world.Step();
        const bool showing = ticker->box->GetActiveSelf();
        if (showing && !wasShown)
            shown.push_back({ticker->label->GetText()->ToUTF8()});
        if (showing)
        {
            shown.back().frames++;
        }
        else
        {
            const Vector3 at = ticker->box->GetTransform()->GetPosition();
            ASSERT_TRUE(at.x == 2.0f && at.y == 1.0f && at.z == 0.0f) << "frame " << frame << " at y " << at.y;
        }
        if (showing)
            lowest = std::min(lowest, ticker->box->GetTransform()->GetPosition().y);
        wasShown = showing;
    }
    ASSERT_EQ(2u, shown.size());
    EXPECT_NEAR(1.0f - MessageTicker::kSlide, lowest, 0.01f) << "the box slides down into view";
    for (const Showing& s : shown)
    {
        ASSERT_EQ(1u, seconds.count(s.text)) << s.text;
        const float expected = (seconds.at(s.text) + MessageTicker::kReturnSeconds) * GameTestWorld::kFramesPerSecond;
        EXPECT_LE(std::fabs(static_cast<float>(s.frames) - expected), 2.0f) << s.text << " for " << s.frames;
    }
    EXPECT_FALSE(ticker->busy);
}

TEST_F(Ticker, ARequestForAGroupWithoutMessagesQueuesNothing)
{
    ticker->Enqueue(1);
    ticker->linesByGroup->Get(0)->Clear();
    ticker->Enqueue(0);
    EXPECT_EQ(0, ticker->queue->Count());
    world.Step(5);
    EXPECT_FALSE(ticker->box->GetActiveSelf());
}
} // namespace
} // namespace Game
