#include "managed/game/input/actions/HelmKeyEntry.h"

#include <array>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Input.h"

namespace Game
{
namespace
{
struct KeyRows
{
    std::array<HelmKeyEntry, kHelmKeyCount> rows{};
    // Labels built from a number ("F1", "Pad 0") are kept here for the process.
    std::array<std::string, kHelmKeyCount> ownLabels{};

    void Set(int32_t id, const char* label, std::initializer_list<int32_t> codes, const char* alternative = nullptr)
    {
        HelmKeyEntry& row = rows[static_cast<size_t>(id)];
        row.Id = static_cast<HelmKeyId>(id);
        row.Label = label;
        row.AlternativeLabel = alternative != nullptr ? alternative : label;
        row.KeyCodeCount = 0;
        for (int32_t code : codes)
            row.KeyCodes[row.KeyCodeCount++] = code;
    }
    void SetNumbered(int32_t id, const std::string& label, int32_t code)
    {
        ownLabels[static_cast<size_t>(id)] = label;
        Set(id, ownLabels[static_cast<size_t>(id)].c_str(), {code});
    }

    KeyRows()
    {
        Set(0, "None", {0});
        Set(1, "Shift", {304, 303});
        Set(2, "Alt", {308, 307}, "Option");
        Set(3, "Meta", {310, 309});
        Set(4, "Control", {306, 305});
        Set(5, "Left Shift", {304});
        Set(6, "Left Alt", {308}, "Left Option");
        Set(7, "Left Meta", {310});
        Set(8, "Left Control", {306});
        Set(9, "Right Shift", {303});
        Set(10, "Right Alt", {307}, "Right Option");
        Set(11, "Right Meta", {309});
        Set(12, "Right Control", {305});
        Set(13, "Escape", {27});
        for (int32_t id = 14; id <= 25; id++)
            SetNumbered(id, "F" + std::to_string(id - 13), id + 268);
        for (int32_t id = 26; id <= 35; id++)
            SetNumbered(id, std::to_string(id - 26), id + 22);
        for (int32_t id = 36; id <= 61; id++)
            SetNumbered(id, std::string(1, static_cast<char>('A' + id - 36)), id + 61);
        Set(62, "`", {96});
        Set(63, "-", {45});
        Set(64, "=", {61});
        Set(65, "Backspace", {8}, "Delete");
        Set(66, "Tab", {9});
        Set(67, "[", {91});
        Set(68, "]", {93});
        Set(69, "\\", {92});
        Set(70, ";", {59});
        Set(71, "'", {39});
        Set(72, "Return", {13});
        Set(73, ",", {44});
        Set(74, ".", {46});
        Set(75, "/", {47});
        Set(76, "Space", {32});
        Set(77, "Insert", {277});
        Set(78, "Delete", {127}, "Forward Delete");
        Set(79, "Home", {278});
        Set(80, "End", {279});
        Set(81, "Page Up", {280});
        Set(82, "Page Down", {281});
        Set(83, "Left", {276});
        Set(84, "Right", {275});
        Set(85, "Up", {273});
        Set(86, "Down", {274});
        for (int32_t id = 87; id <= 96; id++)
            SetNumbered(id, "Pad " + std::to_string(id - 87), id + 169);
        Set(97, "Num Lock", {300});
        Set(98, "Pad /", {267});
        Set(99, "Pad *", {268});
        Set(100, "Pad -", {269});
        Set(101, "Pad +", {270});
        Set(102, "Pad Enter", {271});
        Set(103, "Pad .", {266});
        Set(104, "Clear", {12});
        Set(105, "Pad =", {272});
        for (int32_t id = 106; id <= 108; id++)
            SetNumbered(id, "F" + std::to_string(id - 93), id + 188);
    }
};

const KeyRows& Rows()
{
    static const KeyRows s_Rows;
    return s_Rows;
}

pravix::String* LabelText(const char* label)
{
    return pravix::Str(label);
}
} // namespace

bool HelmKeyEntry::IsHeld() const
{
    for (int32_t i = 0; i < KeyCodeCount; i++)
        if (TessalyEngine::Input::GetKey(KeyCodes[i]))
            return true;
    return false;
}

const char* HelmKeyEntry::LabelOn(int32_t platform) const
{
    const bool alternative = platform == 0 || platform == 1 || platform == 3 || platform == 4;
    return alternative ? AlternativeLabel : Label;
}

pravix::String* HelmKeyEntry::DisplayLabel() const
{
    return LabelText(LabelOn(TessalyEngine::Application::GetPlatform()));
}

const HelmKeyEntry& HelmKeyEntry::Row(int32_t id)
{
    if (id < 0 || id >= kHelmKeyCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return Rows().rows[static_cast<size_t>(id)];
}
} // namespace Game
