#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "managed/game/actions/BurstStrikeAction.h"
#include "managed/game/actions/SplashBlastAction.h"
#include "managed/game/actions/SplashStrikeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// A side-0 target c in the middle of a square with side-0 units a, e, d and side-1 units B, F around it.
class AreaStrikes : public StrikeFamily
{
protected:
    AreaStrikes() : StrikeFamily({".a.B.", "@.cd.", ".e.F."}) {}
};

TEST_F(AreaStrikes, TheTargetFirstThenTheSideZeroUnitsColumnByColumnTheCentreOnce)
{
    const struct
    {
        const char* what;
        std::function<ActionScriptBase*(AreaStrikes&)> use;
    } cases[] = {
        {"a splash", [](AreaStrikes& f) { return f.Use<SplashStrikeAction>(2, 1); }},
        {"a burst", [](AreaStrikes& f) { return f.Use<BurstStrikeAction>(2, 1); }},
        {"a splash blast", [](AreaStrikes& f) { return f.Use<SplashBlastAction>(2, 1); }},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ((std::vector<std::string>{"c", "a", "e", "d"}), StruckIn(Transcript(c.use(*this)))) << c.what;
        Settle();
    }
}
} // namespace
} // namespace Game
