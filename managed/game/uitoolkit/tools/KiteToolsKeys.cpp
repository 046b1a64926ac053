#include "managed/game/uitoolkit/tools/KiteTools.h"

#include <cstdio>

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
namespace
{
const char* const kFunctionKeys[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7", "F8",
                                     "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
const char* const kControllerButtons[] = {"(A)",  "(B)",    "(X)",     "(Y)",  "(RB)",
                                          "(LB)", "(Back)", "(Start)", "(LS)", "(RS)"};

// Printable keys caption themselves; the letter keys' lower-case codes show their capitals.
const char* PrintableCaption(int32_t key)
{
    static char printable[128][2];
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    printable[key][0] = static_cast<char>(key);
    return printable[key];
}

const char* CaptionText(int32_t key)
{
    static char numbered[8];
    switch (key)
    {
    case 8:
        return "BS";
    case 9:
        return "Tab";
    case 12:
        return "Clr";
    case 13:
    case 271:
        return "Enter";
    case 19:
        return "Pause";
    case 27:
        return "Esc";
    case 32:
        return "Space";
    case 127:
        return "Del";
    case 266:
        return ".";
    case 267:
        return "/";
    case 268:
        return "*";
    case 269:
        return "-";
    case 270:
        return "+";
    case 272:
        return "=";
    case 273:
        return "Up";
    case 274:
        return "Down";
    case 275:
        return "Right";
    case 276:
        return "Left";
    case 277:
        return "Ins";
    case 278:
        return "Home";
    case 279:
        return "End";
    case 280:
        return "PgUp";
    case 281:
        return "PgDn";
    case 300:
        return "Num";
    case 301:
        return "Caps";
    case 302:
        return "Scroll";
    case 303:
        return "RShift";
    case 304:
        return "LShift";
    case 305:
        return "RCtrl";
    case 306:
        return "LCtrl";
    case 307:
        return "RAlt";
    case 308:
        return "LAlt";
    default:
        break;
    }
    if ((key >= 33 && key <= 36) || (key >= 38 && key <= 64) || (key >= 91 && key <= 122))
        return PrintableCaption(key);
    if (key >= 256 && key <= 265)
    {
        std::snprintf(numbered, sizeof(numbered), "K%d", key - 256);
        return numbered;
    }
    if (key >= 282 && key <= 296)
        return kFunctionKeys[key - 282];
    if (key >= 323 && key <= 329)
    {
        std::snprintf(numbered, sizeof(numbered), "M%d", key - 323);
        return numbered;
    }
    if (key >= 330 && key <= 339)
        return kControllerButtons[key - 330];
    if (key >= 340 && key <= 349)
    {
        std::snprintf(numbered, sizeof(numbered), "J%d", key - 330);
        return numbered;
    }
    return nullptr;
}
} // namespace

pravix::String* KiteTools::KeyCaption(int32_t key)
{
    const char* text = CaptionText(key);
    return text == nullptr ? nullptr : pravix::Str(text);
}
} // namespace Game
