#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmJoystickProfile.h"
#include "managed/game/input/profiles/HelmBuiltInProfile.h"
#include "managed/game/input/profiles/HelmProfileList.h"
#include "managed/game/input/profiles/HelmProfileRegistry.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
// The built-in profiles as the design table writes them: family, platforms, names and limits, analog and
// button mappings in its notation (see ExpectedAnalogs and ExpectedButtons).
struct DesignRow
{
    int family;
    const char* platforms;
    const char* names;
    const char* analogs;
    const char* buttons;
};

const DesignRow kDesign[] = {
    {1, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5", "L2 26:8 25:9 32:12"},
    {1, "P1", "1n", "LS 0,1 RS 2,3 DPf 4,5", "L2 26:8 25:9 32:12"},
    {2, "P4 P3", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 30:K319"},
    {3, "P4", "2n+e", "DP 4,5", "15:0 24:K27 30:K319"},
    {4, "P4", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27"},
    {4, "P3 not P4", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A6 20=A7", "L1 25:12 24:K27"},
    {5, "P3", "3n+e", "DP 4,5", "15:0 24:K27"},
    {6, "own", "fe ldz 0.05 udz 0.95", "LS 0,1 RS 2,3",
     "15:14 16:13 17:15 18:12 11:4 12:6 13:7 14:5 21:8 22:9 29:0 19:10 20:11"},
    {7, "P4", "1n", "DP 0,1", "16:15 15:16 18:17 17:18 21:19"},
    {7, "P2", "1n", "DP 0,1", "16:0 15:1 18:2 17:3 21:4 22:5 26:6 25:7"},
    {7, "P1", "1n", "DP 0,1", "16:0 15:1 18:2 17:3 21:4 22:5 26:6 25:7"},
    {8, "P1 P2", "2n", "LS 0,1 RS 2,3 DP 6,7", "15:2 16:1 17:3 18:0 21:6 22:7 25:11 28:8 19:4 20:5 5:9 10:10"},
    {9, "P1", "1n", "LS 0,1 RS 5,2", "15:1 16:2 17:0 18:3 25:9 22:7 19:4 20:5 11:12 12:14 13:15 14:13"},
    {10, "P5", "1n max 4.9.0.0", "LS 0,1 RS 2,3 DP 6,7", "15:0 16:1 17:3 18:4 21:6 22:7 5:13 10:14 25:11"},
    {10, "own", "4n", "LS 0,1 RS 2,3 DP 4,5", "L1 25:10"},
    {11, "P3", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 26:11 25:10"},
    {12, "own", "1n", "LS 0,1 RS 3,4 DP 5,6 19=A8− 20=A9−", "L1 26:6 25:7"},
    {11, "P5", "1p min 5.0.0.0", "LS 0,1 RS 3,4 DP 6,7 19=A2 20=A5",
     "15:0 16:1 17:2 18:3 21:4 22:5 24:6 25:7 30:8 5:9 10:10 13:11 14:12 11:13 12:14"},
    {13, "P3", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 25:10"},
    {14, "P3", "1n", "DP 4,5", "15:0 24:K27"},
    {15, "P3", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 25:10"},
    {16, "P1", "1n", "LS 0,1 RS 2,4 DP 5,6", "15:2 16:1 17:3 18:0 21:4 22:5 19:6 20:7 26:8 5:10 10:11 25:9"},
    {17, "P3", "1n", "LS 0,1 RS 2,3 DP 4,5", "15:0 16:1 17:2 18:3 26:11 25:10 21:4 19:6 22:5 20:7"},
    {18, "P5", "1n max 4.9.0.0", "LS 0,1 RS 3,4 DP 6,7 19=A2 20=A5",
     "15:0 16:1 17:2 18:3 21:4 22:5 5:9 10:10 25:7 26:6"},
    {18, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5", "L2 24:8 25:9"},
    {18, "P1", "1n", "LS 0,1 RS 2,3 DPf 4,5", "L2 24:8 25:9"},
    {18, "P2", "1n", "LS 0,1 RS 2,3 TZ 4,5", "L3 25:9 24:10 27:15"},
    {18, "P1", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A2+ 20=A2−", "L1 26:6 25:7"},
    {19, "P5", "1n max 4.9.0.0", "LS 0,1 RS 3,4 DP 6,7 19=A2 20=A5",
     "15:0 16:1 17:2 18:3 21:4 22:5 5:9 10:10 25:7 26:6"},
    {19, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5", "L2 24:8 25:9"},
    {19, "P1", "1n", "LS 0,1 RS 2,3 DPf 4,5", "L2 24:8 25:9"},
    {19, "P2", "1n", "LS 0,1 RS 2,3 TZ 4,5", "L3 25:9 24:10 27:15"},
    {19, "P1", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A2+ 20=A2−", "L1 26:6 25:7"},
    {20, "P5", "1n", "LS 0,1 RS 3,4 19=A2 20=A5 DP 6,7", "15:0 16:1 17:2 18:3 21:4 22:5 5:9 10:10 25:7 26:6"},
    {20, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5", "L2 24:8 25:9"},
    {20, "P1", "1n", "LS 0,1 RS 2,3 DPf 4,5", "L2 24:8 25:9"},
    {20, "P1", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A8 20=A9", "L1 24:6 25:7"},
    {21, "P4", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 25:K319"},
    {22, "P1", "1n", "LS 0,1 RS 3,4 DP 5,6 42=A2", "15:1 16:2 62:2 17:4 18:5 63:6 21:7 22:8 19:10 20:11 25:9"},
    {23, "P4", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 25:K319"},
    {24, "P4", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 25:K319"},
    {25, "P1", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A8+ 20=A9+", "L1 25:7 26:6"},
    {26, "P3", "1n", "19=A12+ z 20=A11+ z LS 0,1 RS 2,3 DP 4,5", "L1 25:10"},
    {27, "P5", "1n max 4.9.0.0", "LS 0,1 RS 2,3 DP 6,7 19=A5 20=A4", "15:0 16:1 17:2 18:3 21:4 22:5 5:7 10:8 25:6"},
    {27, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A9+ 20=A9−", "L1 26:6 25:7"},
    {28, "P1", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A9+ 20=A9−", "L1 26:6 25:7"},
    {29, "P1", "1n", "LS 0,1 RS 2,3 DP 4,5", "L2 26:8 25:9 30:12"},
    {30, "P3", "1n 1p", "LS 0,1 RS 2,3 DP 4,5 19=A6 20=A7", "L1 25:10"},
    {30, "P1", "1p", "LS 0,1 RS 3,4 DPf 5,6 19=A2+ 20=A2− 19=A8 20=A9", "L1 24:6 25:7"},
    {31, "P4", "1n ldz 0.3", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1"},
    {31, "P5", "1n max 4.9.0.0 ldz 0.3", "LS 0,1 RS 3,4 19=A2 20=A5 40=X1 raw 41=X2 raw",
     "15:0 16:3 17:1 18:2 21:4 22:5 5:6 10:7 27:K319 39:M1 13:10 14:11 11:8 12:9"},
    {31, "P1", "1n ldz 0.3", "LS 0,1 RS 3,4 19=A2+ 20=A5+ 40=X1 raw 41=X2 raw",
     "15:0 16:3 17:1 18:2 21:4 22:5 5:6 10:7 11:8 12:9 13:10 14:11 27:14 39:M1"},
    {32, "P1", "1n", "LS 0,1 RS 3,2 DP 4,5", "15:2 16:1 17:3 18:0 21:6 22:7 19:4 20:5 26:8 25:9 5:10 10:11"},
    {33, "P3", "3n f", "LS 0,1 RS 2,3 DP 4,5 19=A6 20=A7", "L1 25:10 27:K319"},
    {33, "P1", "1n", "LS 0,1 RS 2,3", "L4 26:0 25:3 27:16"},
    {33, "P5", "2n max 4.9.0.0", "LS 0,1 RS 2,3", "L4 25:3 26:0 27:16"},
    {33, "P2", "4n", "LS 0,1 RS 2,3", "L4 25:3 26:0 27:16"},
    {33, "P1", "1n", "LS 0,1 RS 2,3", "L4 26:3 25:3 27:16"},
    {33, "P1", "1n", "LS 0,1 RS 2,5 DPf 8,9", "15:2 16:1 17:3 18:0 21:4 22:5 19:6 20:7 26:8 5:10 10:11 25:9 27:12"},
    {34, "P3", "1n", "LS 0,1 RS 13,14 DP 4,5 19=A2~ 20=A3~", "15:1 16:13 17:0 18:2 21:3 22:14 25:7 28:6 5:11 10:10"},
    {34, "P5", "1n", "LS 0,1 RS 2,5 DP 6,7", "L2 28:9 39:13"},
    {34, "P2", "1n", "LS 0,1 RS 2,3 TZ 4,5 DP 10,11 DP 6,7",
     "15:1 16:2 17:0 18:3 21:4 22:5 31:8 28:9 5:10 10:11 27:12 39:13"},
    {34, "P2", "1n", "LS 0,1 RS 2,3 TZ 4,5 DP 6,7", "15:1 16:2 17:0 18:3 21:4 22:5 31:8 28:9 5:10 10:11 27:12 39:13"},
    {34, "own", "1p", "LS 0,1 RS 3,4 DPf 5,6 19=A7 20=A2 inv", "L1 28:7"},
    {34, "P1", "1n", "LS 0,1 RS 2,5 DPf 6,7 19=A3~ z 20=A4~ z",
     "15:1 16:2 17:0 18:3 21:4 22:5 31:8 28:9 5:10 10:11 27:12 39:13"},
    {35, "own own own own", "1n", "LS 0,1 RS 3,4 DPf 5,6", "15:0 16:1 17:2 18:3 21:4 22:5 26:6 25:7"},
    {36, "own", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A6 20=A7 19=A12 20=A11", "L1 24:K27 26:11 25:10 34:12"},
    {36, "P2", "2n", "LS 0,1 RS 2,3 DP 4,5", "L1 24:6 32:11 26:12 25:7 34:10"},
    {37, "P3", "1n", "LS 0,1 RS 2,3 DP 4,5", "L1 26:11 25:10 19:6 20:7"},
    {38, "P1", "1n", "LS 0,1 RX-=A4 RX+=A4 6=A5+ 7=A5− 20=A2 3→3 inv 19=A2+ 21=A3 3→3 inv 22=A3+",
     "15:2 16:0 17:3 18:1 11:4 14:5 12:6 13:7 5:8 10:9 26:10 25:11"},
    {39, "own", "1n", "LS 0,1 RS 2,3 DP 4,5", "15:0 16:1 17:2 18:3 21:4 22:5 26:11 25:10"},
    {40, "P2", "1n", "LS 0,1 RS 3,4 DP 5,6", "15:2 16:1 17:3 18:0 21:4 22:5 25:9 26:8 19:6 20:7 5:10 10:11"},
    {40, "own", "1n", "LS 0,1 RS 2,3 DP 4,5", "15:2 16:1 17:3 18:0 21:4 22:5 25:9 26:8 19:6 20:7 5:10 10:11"},
    {41, "P5", "1n", "LS 0,1 RS 2,3 DP 4,5", "15:0 16:1 17:3 18:4 21:6 22:7 26:12 25:11"},
    {41, "P2", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A9+ 20=A9−", "15:0 16:1 17:3 18:4 21:6 22:7 5:8 10:9 26:12 25:11"},
    {41, "P1", "1n", "LS 0,1 RS 2,3 DP 4,5 19=A9+ 20=A9−", "15:0 16:1 17:3 18:4 21:6 22:7 5:8 10:9 26:12 25:11"},
    {42, "P3", "1n", "LX-=A0 LX+=A0 1=A1+ 2=A1− RX-=A2 RX+=A2 6=A3+ 7=A3−",
     "15:0 16:1 17:13 18:2 21:3 22:14 19:4 20:5"},
    {43, "P1", "1n", "LS 0,1 RS 3,4 DP 5,6 19=A2+ 20=A2−", "L1 24:6 25:7"},
    {44, "P4", "1n f", "LS 0,1 RS 2,3 DP 4,5 19=A12 20=A11", "L1 24:K27 25:K319"},
    {44, "P3 not P4", "1n f", "LS 0,1 RS 2,3 DP 4,5 19=A6 20=A7", "L1 24:11 25:10"},
    {44, "P5", "3n f max 4.9.0.0", "LS 0,1 RS 3,4 DP 6,7 19=A2 20=A5",
     "15:0 16:1 17:2 18:3 21:4 22:5 5:9 10:10 13:11 14:12 11:13 12:14 24:6 25:7 30:8"},
    {44, "P2", "6n+e f", "LS 0,1 RS 2,3 TZ 4,5", "L3 25:9 24:10 27:15"},
    {44, "P1", "28n f", "LS 0,1 RS 3,4 DPf 5,6 19=A2+ 20=A2− 19=A8 20=A9", "L1 24:6 25:7"},
    {45, "P2", "1n", "LS 0,1 RS 2,3 TZ 4,5", "L3 33:10 30:9 27:15"},
    {45, "own own", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A2+ 20=A2− 19=A8+ 20=A9+", "L1 26:6 25:7"},
    {45, "P1", "1n", "LS 0,1 RS 3,4 DPf 5,6 19=A8 20=A9", "L1 33:6 25:7"},
};

// What one mapping must be: its code, source ("A3" analog, "B3" button, "K27"/"K319" keys, "M1" the first
// mouse button, "X1"/"X2" the pointer axes), ranges by kind and its flags.
struct Expected
{
    int code;
    std::string source;
    HelmRangeKind from = HelmRangeKind::Symmetric;
    HelmRangeKind to = HelmRangeKind::Symmetric;
    bool invert = false;
    bool raw = false;
    bool skipZero = false;

    bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Expected& e)
{
    return out << e.code << " from " << e.source << " " << static_cast<int>(e.from) << "->" << static_cast<int>(e.to)
               << (e.invert ? " inv" : "") << (e.raw ? " raw" : "") << (e.skipZero ? " z" : "");
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

constexpr HelmRangeKind kSym = HelmRangeKind::Symmetric;
constexpr HelmRangeKind kPos = HelmRangeKind::Positive;
constexpr HelmRangeKind kNeg = HelmRangeKind::Negative;

std::vector<Expected> ExpectedAnalogs(const std::string& notation)
{
    const std::map<std::string, std::vector<int>> pairs = {
        {"LS", {3, 4, 1, 2}}, {"RS", {8, 9, 6, 7}}, {"DP", {13, 14, 11, 12}}, {"DPf", {13, 14, 11, 12}}};
    const std::map<std::string, Expected> halves = {{"LX-", {3, "", kNeg, kPos}},
                                                    {"LX+", {4, "", kPos, kPos}},
                                                    {"RX-", {8, "", kNeg, kPos}},
                                                    {"RX+", {9, "", kPos, kPos}}};
    std::vector<Expected> expected;
    const std::vector<std::string> words = Words(notation);
    for (size_t i = 0; i < words.size(); i++)
    {
        const std::string& word = words[i];
        if (pairs.count(word) != 0 || word == "TZ")
        {
            const std::string axes = words[++i];
            const std::string a = "A" + axes.substr(0, axes.find(',')), b = "A" + axes.substr(axes.find(',') + 1);
            if (word == "TZ")
            {
                expected.push_back({19, a, kSym, kPos, false, false, true});
                expected.push_back({20, b, kSym, kPos, false, false, true});
                continue;
            }
            const std::vector<int>& codes = pairs.at(word);
            const bool flipped = word == "DPf";
            expected.push_back({codes[0], a, kNeg, kPos});
            expected.push_back({codes[1], a, kPos, kPos});
            expected.push_back({codes[2], b, flipped ? kPos : kNeg, kPos});
            expected.push_back({codes[3], b, flipped ? kNeg : kPos, kPos});
            continue;
        }
        const size_t equals = word.find('=');
        if (halves.count(word.substr(0, equals)) != 0)
        {
            Expected half = halves.at(word.substr(0, equals));
            half.source = word.substr(equals + 1);
            expected.push_back(half);
            continue;
        }
        Expected inline_{std::stoi(word.substr(0, equals)), ""};
        std::string source = word.substr(equals + 1);
        const std::map<std::string, std::pair<HelmRangeKind, HelmRangeKind>> suffixes = {
            {"+", {kPos, kPos}}, {"\u2212", {kNeg, kPos}}, {"~", {kSym, kPos}}};
        for (const auto& [suffix, ranges] : suffixes)
            if (source.size() > suffix.size() && source.ends_with(suffix))
            {
                source.resize(source.size() - suffix.size());
                inline_.from = ranges.first;
                inline_.to = ranges.second;
            }
        inline_.source = source;
        for (; i + 1 < words.size(); i++)
        {
            const std::string& flag = words[i + 1];
            if (flag == "inv")
                inline_.invert = true;
            else if (flag == "raw")
                inline_.raw = true;
            else if (flag == "z")
                inline_.skipZero = true;
            else if (flag == "3\u21923")
                inline_.from = inline_.to = kNeg;
            else
                break;
        }
        expected.push_back(inline_);
    }
    return expected;
}

std::vector<Expected> ExpectedButtons(const std::string& notation)
{
    const std::map<std::string, std::string> sets = {
        {"L1", "15:0 16:1 17:2 18:3 21:4 22:5 5:8 10:9"},
        {"L2", "15:1 16:2 17:0 18:3 21:4 22:5 19:6 20:7 5:10 10:11"},
        {"L3", "15:16 16:17 17:18 18:19 11:5 12:6 13:7 14:8 21:13 22:14 5:11 10:12"},
        {"L4", "15:14 16:13 17:15 18:12 11:4 12:6 13:7 14:5 21:10 22:11 19:8 20:9 5:1 10:2"}};
    std::vector<Expected> expected;
    for (const std::string& word : Words(notation))
    {
        if (sets.count(word) != 0)
        {
            const std::vector<Expected> set = ExpectedButtons(sets.at(word));
            expected.insert(expected.end(), set.begin(), set.end());
            continue;
        }
        const std::string source = word.substr(word.find(':') + 1);
        expected.push_back({std::stoi(word), source[0] == 'K' || source[0] == 'M' ? source : "B" + source});
    }
    return expected;
}

std::string SourceName(HelmInputSource* source)
{
    for (int i = 0; i < 20; i++)
    {
        if (source == HelmJoystickProfile::SharedAnalog(i))
            return "A" + std::to_string(i);
        if (source == HelmJoystickProfile::SharedButton(i))
            return "B" + std::to_string(i);
    }
    if (source == HelmJoystickProfile::EscapeKeySource())
        return "K27";
    if (source == HelmJoystickProfile::MenuKeySource())
        return "K319";
    if (source == HelmProfile::MouseButton0())
        return "M1";
    if (source == HelmProfile::MouseAxisX())
        return "X1";
    if (source == HelmProfile::MouseAxisY())
        return "X2";
    return "?";
}

std::vector<Expected> Actual(HelmProfile::MappingArray* mappings)
{
    std::vector<Expected> actual;
    for (HelmMapping* m : *mappings)
    {
        EXPECT_FLOAT_EQ(m->Scale(), 1.0f);
        actual.push_back({m->TargetCode(), SourceName(m->Source()), m->FromRange().Kind, m->ToRange().Kind, m->Invert(),
                          m->Raw(), m->IgnoreZeroUntilMoved()});
    }
    return actual;
}

// Counts of a names cell: "3n+e f max 4.9.0.0 ldz 0.3".
int CountOf(const std::string& cell, char unit)
{
    for (const std::string& word : Words(cell))
        if (word.size() > 1 && word.find(unit) != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(word[0])))
            return std::stoi(word);
    return 0;
}

float AfterWord(const std::string& cell, const std::string& name, float otherwise)
{
    const std::vector<std::string> words = Words(cell);
    for (size_t i = 0; i + 1 < words.size(); i++)
        if (words[i] == name)
            return std::stof(words[i + 1]);
    return otherwise;
}

class HelmBuiltInProfileTest : public HelmInputTest
{
};

TEST_F(HelmBuiltInProfileTest, EveryProfileIsItsRowOfTheDesignTable)
{
    ASSERT_EQ(std::size(kDesign), static_cast<size_t>(kHelmBuiltInProfileCount));
    pravix::Array<pravix::Ref<pravix::String>>* names = HelmProfileList::ProfileNames();
    ASSERT_EQ(names->Length(), kHelmBuiltInProfileCount);
    std::map<std::string, std::set<std::string>> sharedTexts; // P1 to P5 and "not P4": one text each
    std::map<std::string, int> ownTexts;                      // how many rows use each own text
    std::map<int, std::set<std::string>> familyNames;
    std::set<std::string> classNames;
    for (int row = 0; row < kHelmBuiltInProfileCount; row++)
    {
        const DesignRow& design = kDesign[row];
        SCOPED_TRACE("row " + std::to_string(row + 1));
        pravix::Ref<HelmProfile> created(HelmProfileRegistry::Create((*names)[row]));
        ASSERT_NE(created.Get(), nullptr);
        auto* profile = pravix::As<HelmJoystickProfile>(created.Get());
        ASSERT_NE(profile, nullptr);
        classNames.insert((*names)[row]->ToUTF8());

        EXPECT_EQ(Actual(profile->AnalogMappingList()), ExpectedAnalogs(design.analogs));
        EXPECT_EQ(Actual(profile->ButtonMappingList()), ExpectedButtons(design.buttons));

        const std::string cell = design.names;
        EXPECT_FLOAT_EQ(profile->LowerDeadZone(), AfterWord(cell, "ldz", 0.2f));
        EXPECT_FLOAT_EQ(profile->UpperDeadZone(), AfterWord(cell, "udz", 0.9f));
        EXPECT_FLOAT_EQ(profile->Sensitivity(), 1.0f);
        const bool upTo = cell.find("max 4.9.0.0") != std::string::npos;
        const bool from = cell.find("min 5.0.0.0") != std::string::npos;
        EXPECT_EQ(profile->MaxEngineVersion(), upTo ? HelmVersion(4, 9, 0, 0) : HelmVersion(9, 0, 0, 0));
        EXPECT_EQ(profile->MinEngineVersion(), from ? HelmVersion(5, 0, 0, 0) : HelmVersion(3, 0, 0, 0));

        const int nameCount = CountOf(cell, 'n');
        HelmProfile::TextArray* listed = profile->JoystickNameList();
        EXPECT_EQ(listed != nullptr ? listed->Length() : 0, nameCount);
        int empty = 0;
        for (int i = 0; listed != nullptr && i < listed->Length(); i++)
            empty += (*listed)[i]->Length() == 0 ? 1 : 0;
        EXPECT_EQ(empty, cell.find("n+e") != std::string::npos ? 1 : 0);
        HelmProfile::TextArray* patterns = profile->JoystickNamePatterns();
        EXPECT_EQ(patterns != nullptr ? patterns->Length() : 0, CountOf(cell, 'p'));
        const std::vector<std::string> words = Words(cell);
        const bool fallback = std::find(words.begin(), words.end(), "f") != words.end();
        const bool everything = std::find(words.begin(), words.end(), "fe") != words.end();
        EXPECT_EQ(profile->FallbackNamePattern() != nullptr, fallback || everything);
        if (everything || fallback)
        {
            EXPECT_EQ(profile->FallbackNamePattern()->Length() == 0, everything);
        }

        // Platform cells: labels in order, "not P4" the excluded one.
        std::vector<std::string> included;
        std::string excluded;
        const std::vector<std::string> labels = Words(design.platforms);
        for (size_t i = 0; i < labels.size(); i++)
            if (labels[i] == "not")
                excluded = labels[++i];
            else
                included.push_back(labels[i]);
        ASSERT_EQ(profile->IncludedPlatforms()->Length(), static_cast<int>(included.size()));
        for (size_t i = 0; i < included.size(); i++)
        {
            const std::string text = (*profile->IncludedPlatforms())[static_cast<int>(i)]->ToUTF8();
            if (included[i] == "own")
                ownTexts[text]++;
            else
                sharedTexts[included[i]].insert(text);
        }
        const int excludedCount = profile->ExcludedPlatforms() != nullptr ? profile->ExcludedPlatforms()->Length() : 0;
        ASSERT_EQ(excludedCount, excluded.empty() ? 0 : 1);
        if (!excluded.empty())
            sharedTexts[excluded].insert((*profile->ExcludedPlatforms())[0]->ToUTF8());
        familyNames[design.family].insert(profile->DisplayName()->ToUTF8());
    }
    EXPECT_EQ(classNames.size(), static_cast<size_t>(kHelmBuiltInProfileCount));
    std::set<std::string> allShared;
    for (const auto& [label, texts] : sharedTexts)
    {
        EXPECT_EQ(texts.size(), 1u) << label << " is one text in every row";
        allShared.insert(*texts.begin());
    }
    EXPECT_EQ(allShared.size(), 5u);
    for (const auto& [text, rows] : ownTexts)
    {
        EXPECT_EQ(rows, 1) << text;
        EXPECT_EQ(allShared.count(text), 0u) << text;
    }
    EXPECT_EQ(ownTexts.size(), 13u);
    std::set<std::string> displayNames;
    for (const auto& [family, texts] : familyNames)
    {
        EXPECT_EQ(texts.size(), 1u) << "family " << family;
        displayNames.insert(*texts.begin());
    }
    EXPECT_EQ(displayNames.size(), 45u);
}
} // namespace
} // namespace Game
