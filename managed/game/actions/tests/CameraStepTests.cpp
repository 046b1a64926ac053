#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AmbushSummonAction.h"
#include "managed/game/actions/BarrageAction.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/RampageAction.h"
#include "managed/game/actions/SplashBlastAction.h"
#include "managed/game/actions/TransformAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::Vector2;

class WithoutCamera;

// An action that pans, shakes, zooms or sets the camera's mode, on its own board, and what it must still
// have done on that board once the camera controller is gone.
struct CameraCase
{
    const char* name;
    std::vector<std::string> rows;
    std::function<ActionScriptBase*(WithoutCamera&)> use;
    std::function<void(WithoutCamera&)> expect;
};
void PrintTo(const CameraCase& c, std::ostream* out)
{
    *out << c.name;
}

// The sample's battles have no camera controller: each board here has none, every listed unit is the
// fixture's "Grunt", and the summons stand under the unit holder.
class WithoutCamera : public StrikeFamily, public testing::WithParamInterface<CameraCase>
{
public:
    WithoutCamera() : StrikeFamily(GetParam().rows)
    {
        PrepareBossSummons(*this, {"summon_pose", "transform"});
        TessalyEngine::Object::DestroyImmediate(camera->GetGameObject());
    }
    ~WithoutCamera() override { GameContentLists::Instance()->markedUnits = nullptr; }

    int32_t Grunts()
    {
        int32_t found = 0;
        for (int32_t i = 0; i < hub->units->Count(); i++)
            found += (*hub->units)[i]->GetGameObject()->GetName()->ToUTF8() == "Grunt";
        return found;
    }
    // The acting unit made a boss of side 1 with its anchors at (0, 0) and (6, 0), standing at the first.
    void MakeBoss()
    {
        Info("Owner")->group = 1;
        GameContentLists::Instance()->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        GameContentLists::Instance()->markedUnits->Add(owner);
        BossState* boss = owner->GetGameObject()->AddComponent<BossState>();
        boss->anchorPoints = pravix::Array<Vector2>::From({Vector2(0, 0), Vector2(6, 0)});
        owner->GetGameObject()->AddComponent<UnitAI>();
    }
};

TEST_P(WithoutCamera, TheActionGoesOnWithoutItsCameraMove)
{
    ASSERT_EQ(nullptr, CameraController::Instance());
    LogCapture log;
    const Lines lines = Transcript(GetParam().use(*this), 5000);
    Settle();
    EXPECT_EQ(0, log.Count("NullReferenceException"));
    for (const std::string& line : lines)
        for (const char* move : {" pan to ", " quake ", " zoom pulse "})
            EXPECT_EQ(std::string::npos, line.find(move)) << line;
    GetParam().expect(*this);
    ExpectConsistentBoard(*this);
}

INSTANTIATE_TEST_SUITE_P(
    CameraSteps, WithoutCamera,
    testing::Values(CameraCase{"AmbushSummon",
                               {".......", ".......", "...x...", "..a....", ".......", "...@..."},
                               [](WithoutCamera& f) { return f.Use<AmbushSummonAction>(3, 2); },
                               [](WithoutCamera& f) { EXPECT_EQ(8, f.Grunts()); }},
                    CameraCase{"SplashBlast",
                               {"@X.", "..."},
                               [](WithoutCamera& f) { return f.Use<SplashBlastAction>(1, 0); },
                               [](WithoutCamera& f) { EXPECT_LT(f.Info("X")->health, 50); }},
                    CameraCase{"Barrage",
                               {"@...", ".X..", "..Y.", "...Z"},
                               [](WithoutCamera& f)
                               {
                                   f.Targets({{1, 1}, {3, 3}});
                                   return f.Use<BarrageAction>(1, 1);
                               },
                               [](WithoutCamera& f)
                               {
                                   EXPECT_LT(f.Info("X")->health, 50);
                                   EXPECT_EQ(50, f.Info("Y")->health);
                                   EXPECT_LT(f.Info("Z")->health, 50);
                               }},
                    CameraCase{"Rampage",
                               {"#@X"},
                               [](WithoutCamera& f)
                               {
                                   f.Targets({{2, 0}});
                                   return f.Use<RampageAction>(2, 0);
                               },
                               [](WithoutCamera& f) { EXPECT_LT(f.Info("X")->health, 50); }},
                    // At its first anchor the boss moves to the other one first, a relocation that pans to it.
                    CameraCase{"TransformAfterRelocating",
                               {"@......", "......."},
                               [](WithoutCamera& f)
                               {
                                   f.MakeBoss();
                                   return f.Use<TransformAction>(0, 0);
                               },
                               [](WithoutCamera& f)
                               {
                                   ASSERT_EQ(1, f.hub->units->Count());
                                   GridUnit* form = (*f.hub->units)[0];
                                   EXPECT_EQ(TransformAction::kSecondForm, form->contentIndex);
                                   EXPECT_EQ(6, form->cellX);
                                   EXPECT_EQ(0, form->cellY);
                               }}),
    [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Game
