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

    // The units struck, in order.
    std::vector<std::string> Struck(ActionScriptBase* used)
    {
        std::vector<std::string> struck;
        for (const std::string& line : Transcript(used))
            if (line.find(" hit ") != std::string::npos)
                struck.push_back(line.substr(line.find(" hit ") + 5, 1));
        return struck;
    }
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
        EXPECT_EQ((std::vector<std::string>{"c", "a", "e", "d"}), Struck(c.use(*this))) << c.what;
        Settle();
    }
}
} // namespace
} // namespace Game
