#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
namespace
{
constexpr std::array<int32_t, 145> MakeAllKeyCodes()
{
    std::array<int32_t, 145> codes{};
    size_t n = 0;
    const auto addRange = [&](int32_t first, int32_t last)
    {
        for (int32_t key = first; key <= last; key++)
            codes[n++] = key;
    };
    // Backspace, tab, clear, return, pause and escape; the printable keys; delete; the keypad, arrows,
    // editing and function keys; shifts, controls and alts (the lock keys toggle and are left out); the
    // mouse and the controller buttons.
    for (int32_t key : {8, 9, 12, 13, 19, 27})
        codes[n++] = key;
    addRange(32, 36);
    addRange(38, 64);
    addRange(91, 122);
    codes[n++] = 127;
    addRange(256, 296);
    addRange(303, 308);
    addRange(323, 349);
    return n == codes.size() ? codes : throw "the key table must fill its 145 entries";
}
} // namespace

const std::array<int32_t, 145> KiteTools::AllKeyCodes = MakeAllKeyCodes();
} // namespace Game
