#include "Classes/Tessaly/tests/PlayerLaunch.h"

#include <cstdint>
#include <sstream>

const char* const kPause = "40 25";
const char* const kLeave = "333.5 195";
const char* const kYes = "273.5 227.5";
const char* const kAnswer = "333.5 227.5";
const char* const kStagePanelContinue = "93.5 195";
const char* const kSkip = "533.5 37.5";

namespace
{
std::u16string Utf16(const std::string& bytes)
{
    std::u16string units;
    for (size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; i < bytes.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < bytes.size(); k++)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (code >= 0x10000)
        {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            units += static_cast<char16_t>(code);
        i += length;
    }
    return units;
}

std::string Utf8(const std::u16string& units)
{
    std::string bytes;
    for (size_t i = 0; i < units.size(); i++)
    {
        uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (code < 0x80)
            bytes += static_cast<char>(code);
        else if (code < 0x800)
            bytes += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        else if (code < 0x10000)
            bytes += {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (code & 0x3F))};
        else
            bytes += {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                      static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    return bytes;
}

std::string DecodeSaveText(const std::u16string& text)
{
    static const std::u16string key = u"TessalyKeepsEverySaveInTune";
    std::u16string plain;
    for (size_t i = 0; i < text.size(); i++)
    {
        if (text[i] == 0xFFFD && i + 4 < text.size())
        {
            plain +=
                static_cast<char16_t>(std::stoi(std::string(text.begin() + i + 1, text.begin() + i + 5), nullptr, 16));
            i += 4;
        }
        else
            plain += text[i];
    }
    for (size_t i = 0; i < plain.size(); i++)
        plain[i] = static_cast<char16_t>(plain[i] - key[i % key.size()]);
    return Utf8(plain);
}
} // namespace

std::string SkipTaps(int first, int last)
{
    std::string taps;
    for (int frame = first; frame <= last; frame += 12)
        taps += Tap(frame, kSkip);
    return taps;
}

std::string OpeningTaps(int asked)
{
    return SkipTaps(asked + 38, asked + 182) + Tap(asked + 198, kAnswer);
}

std::string AfterSetUp(const std::string& taps)
{
    std::istringstream lines(taps);
    std::string later;
    for (std::string line; std::getline(lines, line);)
    {
        const size_t space = line.find(' ');
        later += std::to_string(std::stoi(line.substr(0, space)) + kSetUpFrames) + line.substr(space) + "\n";
    }
    return later;
}

std::string NewGameTaps()
{
    // The set-up's controls: the name entry's OK two units below the middle, the team's Confirm at the bottom
    // right and its question's first answer, the saved notice at the middle and To Battle at the bottom right.
    return Tap(5, kNewGame) + Tap(12, kStart) + Tap(30, "333.5 267.5") + Tap(45, "583.5 340") + Tap(60, kYes) +
           Tap(103, "333.5 187.5") + Tap(118, "583.5 347.5");
}

std::string NewBattleTaps()
{
    return NewGameTaps() + AfterSetUp(OpeningTaps(12));
}

std::string CommittedReplay(const std::string& name)
{
    return std::string(TESSALY_CONTENT_DIR) + "/replays/" + name + ".txt";
}

testing::AssertionResult RanCleanly(const PlayerRun& run)
{
    if (run.exitCode == 0 && ExceptionLines(run.output + run.errors).empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the run exited with " << run.exitCode << "\n" << run.output << run.errors;
}

PlayerRun ProbeScene(const std::string& scene, const TemporaryFolder& state, int frames)
{
    const TemporaryFolder folder;
    PlayerRun failed;
    const std::string bundle = BuildBundleFromContent(folder, {{PlaySceneAlone(scene)}, {}, {}}, failed.errors);
    if (bundle.empty())
        return failed;
    return RunPlayer({"--bundle", bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02"}, state.Path());
}

Screenshot ShotIn(const std::string& folder, const std::string& name)
{
    Screenshot image;
    std::string error;
    EXPECT_TRUE(ReadScreenshot(folder + "/" + name + ".png", image, error)) << error;
    return image;
}

std::vector<std::string> OutputLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string SystemLogOf(const TemporaryFolder& state)
{
    return ReadWholeFile(SystemLogPathUnder(state.Path()));
}

std::map<std::string, std::string> SaveEntries(const std::string& bytes)
{
    const std::u16string text = Utf16(bytes);
    std::map<std::string, std::string> entries;
    size_t at = 0;
    for (size_t end = text.find(u'#'); end != std::u16string::npos; at = end + 1, end = text.find(u'#', at))
    {
        const std::u16string piece = text.substr(at, end - at);
        const size_t bang = piece.find(u'!');
        if (bang != std::u16string::npos)
            entries[DecodeSaveText(piece.substr(0, bang))] = DecodeSaveText(piece.substr(bang + 1));
    }
    return entries;
}
