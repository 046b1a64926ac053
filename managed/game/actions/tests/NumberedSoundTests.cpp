#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "managed/game/actions/AreaSurgeAction.h"
#include "managed/game/actions/CleaveSweepAction.h"
#include "managed/game/actions/HeavyStrikeAction.h"
#include "managed/game/actions/ShoveStrikeAction.h"
#include "managed/game/actions/SnapStrikeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
class NumberedSounds : public StrikeFamily
{
public:
    NumberedSounds() : StrikeFamily({"@X...."}) {}

    // The numbers drawn after the prefix over the runs.
    std::set<int32_t> Drawn(ActionScriptBase* used, const std::string& prefix, int32_t runs)
    {
        std::set<int32_t> drawn;
        const std::string sound = " sound " + prefix;
        for (int32_t i = 0; i < runs; i++)
        {
            // Healed each run: a target that fell would take no more strikes.
            Info("X")->health = Info("X")->maxHealth;
            Unit("X")->PlaceOnCell(1, 0);
            for (const std::string& line : Transcript(used))
            {
                const size_t at = line.find(sound);
                if (at != std::string::npos && std::isdigit(static_cast<unsigned char>(line[at + sound.size()])))
                    drawn.insert(std::stoi(line.substr(at + sound.size())));
            }
            Settle(20);
        }
        return drawn;
    }
};

TEST_F(NumberedSounds, EachNumberedSoundDrawsFromItsOwnRange)
{
    const std::set<int32_t> four = {1, 2, 3, 4};
    const std::set<int32_t> three = {1, 2, 3};
    const struct
    {
        const char* what;
        std::function<ActionScriptBase*(NumberedSounds&)> use;
        const char* prefix;
        std::set<int32_t> range;
    } cases[] = {
        {"the snap's slash", [](NumberedSounds& f) { return f.Use<SnapStrikeAction>(1, 0); }, "slash_", four},
        {"the shove's grunt", [](NumberedSounds& f) { return f.Use<ShoveStrikeAction>(1, 0); }, "grunt_", four},
        {"the cleave's voice", [](NumberedSounds& f) { return f.Use<CleaveSweepAction>(1, 0); }, "voice_", four},
        {"the heavy strike's voice", [](NumberedSounds& f) { return f.Use<HeavyStrikeAction>(1, 0); }, "voice_", three},
        {"the area surge's voice", [](NumberedSounds& f) { return f.Use<AreaSurgeAction>(1, 0); }, "voice_", three},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range, Drawn(c.use(*this), c.prefix, 30)) << c.what;
}
} // namespace
} // namespace Game
