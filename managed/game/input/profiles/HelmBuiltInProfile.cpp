#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmPlatformTexts.h"
#include "managed/game/input/profiles/HelmBuiltInProfile.h"

GAME_CLASS(HelmBuiltInProfile, Game::HelmJoystickProfile) {}

namespace Game
{
namespace
{
// Platform texts: five that many rows share, then those of one row each.
enum Platform : int8_t
{
    None,
    P1,
    P2,
    P3,
    P4,
    P5,
    Own1,
    Own2,
    Own3,
    Own4,
    Own5,
    Own6,
    Own7,
    Own8,
    Own9,
    Own10,
    Own11,
    Own12,
    Own13,
};

const char* PlatformText(Platform platform)
{
    static constexpr const char* kTexts[] = {
        "",           "Windows", "Macintosh", "iPhone",   "Apple TV", "Android",  "Linux",
        "Web Player", "WebGL",   "Smart TV",  "Console",  "Portable", "Handheld", "Set-Top Box",
        "Tablet",     "Arcade",  "Kiosk",     "Car Dash", "Cabinet",
    };
    static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == Own13 + 1);
    return kTexts[platform];
}

enum class Fallback : int8_t
{
    None,
    Pattern,
    Everything,
};

enum class Limit : int8_t
{
    None,
    UpTo4_9,
    From5_0,
};

// An analog entry: the factory pairs on two axes, a factory on one axis, or a mapping made inline.
enum class Piece : int8_t
{
    LeftStick,
    RightStick,
    Pad,
    PadFlipped,
    Triggers,
    LeftStickLeft,
    LeftStickRight,
    RightStickLeft,
    RightStickRight,
    Axis,
    MouseX,
    MouseY,
};

// Source and target range of an inline mapping.
enum class Ranges : int8_t
{
    Whole,                // symmetric onto symmetric
    PositiveHalf,         // positive onto positive
    NegativeHalf,         // negative onto positive
    Stretched,            // symmetric onto positive
    NegativeOntoNegative, // negative onto negative
};

enum Flag : int8_t
{
    kInvert = 1,
    kSkipZero = 2,
    kRaw = 4,
};

struct AnalogEntry
{
    Piece piece;
    int8_t first;  // horizontal axis of a pair, the axis otherwise
    int8_t second; // vertical axis of a pair, the target code of an inline mapping
    Ranges ranges = Ranges::Whole;
    int8_t flags = 0;
};

constexpr AnalogEntry LeftStick(int8_t horizontal, int8_t vertical)
{
    return {Piece::LeftStick, horizontal, vertical};
}
constexpr AnalogEntry RightStick(int8_t horizontal, int8_t vertical)
{
    return {Piece::RightStick, horizontal, vertical};
}
constexpr AnalogEntry Pad(int8_t horizontal, int8_t vertical)
{
    return {Piece::Pad, horizontal, vertical};
}
constexpr AnalogEntry PadFlipped(int8_t horizontal, int8_t vertical)
{
    return {Piece::PadFlipped, horizontal, vertical};
}
constexpr AnalogEntry Triggers(int8_t left, int8_t right)
{
    return {Piece::Triggers, left, right};
}
constexpr AnalogEntry LeftStickLeft(int8_t axis)
{
    return {Piece::LeftStickLeft, axis, 0};
}
constexpr AnalogEntry LeftStickRight(int8_t axis)
{
    return {Piece::LeftStickRight, axis, 0};
}
constexpr AnalogEntry RightStickLeft(int8_t axis)
{
    return {Piece::RightStickLeft, axis, 0};
}
constexpr AnalogEntry RightStickRight(int8_t axis)
{
    return {Piece::RightStickRight, axis, 0};
}
constexpr AnalogEntry Axis(int8_t code, int8_t axis, Ranges ranges, int flags)
{
    return {Piece::Axis, axis, code, ranges, static_cast<int8_t>(flags)};
}
constexpr AnalogEntry Mouse(int8_t code, Piece axis, int flags)
{
    return {axis, 0, code, Ranges::Whole, static_cast<int8_t>(flags)};
}

// A button entry's source: a joystick button 0 to 19, or one of these.
constexpr int8_t kEscapeKey = -1;
constexpr int8_t kMenuKey = -2;
constexpr int8_t kMouseButton0 = -3;

struct ButtonEntry
{
    int8_t code;
    int8_t source;
};

// Button sets that many rows begin with.
enum ButtonSet : int8_t
{
    kNoButtonSet,
    kButtonSet1,
    kButtonSet2,
    kButtonSet3,
    kButtonSet4,
};

std::initializer_list<ButtonEntry> ButtonSetEntries(ButtonSet set)
{
    static constexpr std::initializer_list<ButtonEntry> kSets[] = {
        {},
        {{15, 0}, {16, 1}, {17, 2}, {18, 3}, {21, 4}, {22, 5}, {5, 8}, {10, 9}},
        {{15, 1}, {16, 2}, {17, 0}, {18, 3}, {21, 4}, {22, 5}, {19, 6}, {20, 7}, {5, 10}, {10, 11}},
        {{15, 16},
         {16, 17},
         {17, 18},
         {18, 19},
         {11, 5},
         {12, 6},
         {13, 7},
         {14, 8},
         {21, 13},
         {22, 14},
         {5, 11},
         {10, 12}},
        {{15, 14},
         {16, 13},
         {17, 15},
         {18, 12},
         {11, 4},
         {12, 6},
         {13, 7},
         {14, 5},
         {21, 10},
         {22, 11},
         {19, 8},
         {20, 9},
         {5, 1},
         {10, 2}},
    };
    return kSets[set];
}

// One built-in profile. Joystick names are made from the position: "Gamepad NN", or "Gamepad NN Model k"
// for rows of several, the empty name last where a row lists it.
struct Row
{
    int8_t family; // rows of one family share a display name
    std::initializer_list<Platform> included;
    Platform excluded = None;
    int8_t names = 0;
    bool emptyName = false;
    int8_t patterns = 0;
    Fallback fallback = Fallback::None;
    Limit limit = Limit::None;
    float lowerDeadZone = -1.0f; // negative: the joystick default
    float upperDeadZone = -1.0f;
    std::initializer_list<AnalogEntry> analog;
    ButtonSet buttonSet = kNoButtonSet;
    std::initializer_list<ButtonEntry> buttons;
};

using enum Ranges;

const Row kRows[] = {
#include "managed/game/input/profiles/HelmBuiltInProfileRows.inc"
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kHelmBuiltInProfileCount);

using Texts = HelmProfile::TextArray;

pravix::String* Numbered(const char* prefix, int32_t number, const char* suffix = "")
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s%02d%s", prefix, number, suffix);
    return pravix::Str(text);
}

Texts* PlatformTexts(std::initializer_list<Platform> platforms)
{
    Texts* texts = Texts::New(static_cast<int32_t>(platforms.size()));
    int32_t i = 0;
    for (Platform platform : platforms)
        (*texts)[i++] = pravix::Str(PlatformText(platform));
    return texts;
}

Texts* JoystickNames(const Row& row, int32_t number)
{
    Texts* names = Texts::New(row.names);
    for (int32_t i = 0; i < row.names; i++)
    {
        const bool empty = row.emptyName && i == row.names - 1;
        (*names)[i] = empty            ? pravix::String::Empty()
                      : row.names == 1 ? Numbered("Gamepad ", number)
                                       : Numbered("Gamepad ", number, (" Model " + std::to_string(i + 1)).c_str());
    }
    return names;
}

HelmInputSource* ButtonSource(int8_t source)
{
    switch (source)
    {
    case kEscapeKey:
        return HelmJoystickProfile::EscapeKeySource();
    case kMenuKey:
        return HelmJoystickProfile::MenuKeySource();
    case kMouseButton0:
        return HelmProfile::MouseButton0();
    default:
        return HelmJoystickProfile::SharedButton(source);
    }
}

HelmMapping* PlainMapping(HelmInputSource* source, int32_t code)
{
    HelmMapping* mapping = pravix::NewObject<HelmMapping>();
    mapping->SetSource(source);
    mapping->SetTargetCode(code);
    return mapping;
}

void AddInline(std::vector<HelmMapping*>& mappings, const AnalogEntry& entry, HelmInputSource* source)
{
    static constexpr HelmRangeKind kFrom[] = {HelmRangeKind::Symmetric, HelmRangeKind::Positive,
                                              HelmRangeKind::Negative, HelmRangeKind::Symmetric,
                                              HelmRangeKind::Negative};
    static constexpr HelmRangeKind kTo[] = {HelmRangeKind::Symmetric, HelmRangeKind::Positive, HelmRangeKind::Positive,
                                            HelmRangeKind::Positive, HelmRangeKind::Negative};
    HelmMapping* mapping = PlainMapping(source, entry.second);
    const auto ranges = static_cast<int32_t>(entry.ranges);
    mapping->SetFromRange(HelmRange::ForKind(static_cast<int32_t>(kFrom[ranges])));
    mapping->SetToRange(HelmRange::ForKind(static_cast<int32_t>(kTo[ranges])));
    mapping->SetInvert((entry.flags & kInvert) != 0);
    mapping->SetIgnoreZeroUntilMoved((entry.flags & kSkipZero) != 0);
    mapping->SetRaw((entry.flags & kRaw) != 0);
    mappings.push_back(mapping);
}

void AddAnalog(std::vector<HelmMapping*>& mappings, const AnalogEntry& entry)
{
    using P = HelmJoystickProfile;
    HelmInputSource* first = P::SharedAnalog(entry.first);
    auto pair = [&](HelmMapping* (*a)(HelmInputSource*), HelmMapping* (*b)(HelmInputSource*),
                    HelmMapping* (*c)(HelmInputSource*), HelmMapping* (*d)(HelmInputSource*))
    {
        HelmInputSource* second = P::SharedAnalog(entry.second);
        mappings.insert(mappings.end(), {a(first), b(first), c(second), d(second)});
    };
    switch (entry.piece)
    {
    case Piece::LeftStick:
        return pair(&P::MapLeftStickLeft, &P::MapLeftStickRight, &P::MapLeftStickUp, &P::MapLeftStickDown);
    case Piece::RightStick:
        return pair(&P::MapRightStickLeft, &P::MapRightStickRight, &P::MapRightStickUp, &P::MapRightStickDown);
    case Piece::Pad:
        return pair(&P::MapDPadLeft, &P::MapDPadRight, &P::MapDPadUp, &P::MapDPadDown);
    case Piece::PadFlipped:
        return pair(&P::MapDPadLeft, &P::MapDPadRight, &P::MapDPadUpFlipped, &P::MapDPadDownFlipped);
    case Piece::Triggers:
        mappings.insert(mappings.end(), {P::MapLeftTrigger(first), P::MapRightTrigger(P::SharedAnalog(entry.second))});
        return;
    case Piece::LeftStickLeft:
        return mappings.push_back(P::MapLeftStickLeft(first));
    case Piece::LeftStickRight:
        return mappings.push_back(P::MapLeftStickRight(first));
    case Piece::RightStickLeft:
        return mappings.push_back(P::MapRightStickLeft(first));
    case Piece::RightStickRight:
        return mappings.push_back(P::MapRightStickRight(first));
    case Piece::Axis:
        return AddInline(mappings, entry, first);
    case Piece::MouseX:
        return AddInline(mappings, entry, HelmProfile::MouseAxisX());
    case Piece::MouseY:
        return AddInline(mappings, entry, HelmProfile::MouseAxisY());
    }
}

HelmProfile::MappingArray* ToArray(const std::vector<HelmMapping*>& mappings)
{
    HelmProfile::MappingArray* array = HelmProfile::MappingArray::New(static_cast<int32_t>(mappings.size()));
    for (size_t i = 0; i < mappings.size(); i++)
        (*array)[static_cast<int32_t>(i)] = mappings[i];
    return array;
}

struct ClassNames
{
    std::array<std::array<char, 24>, kHelmBuiltInProfileCount> names{};
    ClassNames()
    {
        for (int32_t i = 0; i < kHelmBuiltInProfileCount; i++)
            std::snprintf(names[i].data(), names[i].size(), "HelmGamepadProfile%02d", i + 1);
    }
};
} // namespace

const char* HelmBuiltInProfileClassName(int32_t position)
{
    static const ClassNames s_Names;
    return s_Names.names.at(static_cast<size_t>(position)).data();
}

HelmBuiltInProfile::HelmBuiltInProfile(int32_t position)
{
    const Row& row = kRows[position];
    const int32_t number = position + 1;
    pravix::String* family = Numbered("Gamepad Family ", row.family);
    SetDisplayName(family);
    SetMetaText(pravix::String::Concat(pravix::String::Concat(family, pravix::Literal<" on ">()),
                                       pravix::Str(PlatformText(*row.included.begin()))));
    SetIncludedPlatforms(PlatformTexts(row.included));
    if (row.excluded != None)
        SetExcludedPlatforms(PlatformTexts({row.excluded}));
    if (row.names > 0)
        SetJoystickNameList(JoystickNames(row, number));
    if (row.patterns > 0)
    {
        Texts* patterns = Texts::New(1);
        (*patterns)[0] = Numbered("Gamepad ", number, " Series");
        SetJoystickNamePatterns(patterns);
    }
    if (row.fallback != Fallback::None)
        SetFallbackNamePattern(row.fallback == Fallback::Everything ? pravix::String::Empty()
                                                                    : Numbered("Gamepad Family ", row.family));
    if (row.limit == Limit::UpTo4_9)
        SetMaxEngineVersion(HelmVersion(4, 9, 0, 0));
    if (row.limit == Limit::From5_0)
        SetMinEngineVersion(HelmVersion(5, 0, 0, 0));
    if (row.lowerDeadZone >= 0.0f)
        SetLowerDeadZone(row.lowerDeadZone);
    if (row.upperDeadZone >= 0.0f)
        SetUpperDeadZone(row.upperDeadZone);

    std::vector<HelmMapping*> buttons;
    for (std::initializer_list<ButtonEntry> list : {ButtonSetEntries(row.buttonSet), row.buttons})
        for (const ButtonEntry& entry : list)
            buttons.push_back(PlainMapping(ButtonSource(entry.source), entry.code));
    SetButtonMappingList(ToArray(buttons));
    std::vector<HelmMapping*> analogs;
    for (const AnalogEntry& entry : row.analog)
        AddAnalog(analogs, entry);
    SetAnalogMappingList(ToArray(analogs));
}
} // namespace Game
