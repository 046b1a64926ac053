#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
// The game as a player meets it: the title scene, the loading scene, the battle and the menu scene, in the
// build settings in that order. The title's buttons stand six units right of the middle, clear of the
// web-page button there: new game one unit up, the new-game panel's start two and a half down (37.5 points
// a unit under the ortho camera of size 5).
class PlayerGame : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        std::string error;
        m_Bundle =
            BuildBundleFromContent(m_State,
                                   {{{PlaySceneAlone("").first,
                                      R"("scenes": ["Assets/Scenes/Title.tessaly", "Assets/Scenes/Loading.tessaly",
                             "Assets/Scenes/Battle.tessaly", "Assets/Scenes/Menu.tessaly"])"}},
                                    {},
                                    {}},
                                   error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    // Taps New Game and Start, then the battle panel's end-turn button every six frames, as the battle's
    // own test does, until shortly before the end.
    PlayerRun Play(int frames, const TemporaryFolder& state)
    {
        std::string touches = "5 touch 1 began 558.5 150\n"
                              "6 touch 1 ended 558.5 150\n"
                              "12 touch 1 began 558.5 281.3\n"
                              "13 touch 1 ended 558.5 281.3\n";
        for (int frame = 80; frame < frames - 100; frame += 6)
            touches += std::to_string(frame) + " touch 1 began 108.5 187.5\n" + std::to_string(frame + 1) +
                       " touch 1 ended 108.5 187.5\n";
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer(
            {"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input", input},
            state.Path());
    }

    // The save files the player wrote under its data folder.
    static std::vector<std::string> SaveFiles(const TemporaryFolder& state)
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(state.Path()))
            if (entry.path().extension() == ".sav")
                files.push_back(entry.path().string());
        return files;
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
};

// A new game from the title starts its first mission; the battle is won, the victory leaves for the menu
// scene, and the menu saves the game to the new game's file.
TEST_F(PlayerGame, ANewGameFromTheTitleIsWonAndSavedInTheMenu)
{
    const TemporaryFolder state;
    const PlayerRun run = Play(1600, state);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GridUnit: showing move cells",
                                "SceneLoader: loading Menu", "GameDataStore: saving after"},
                               missing))
        << missing << "\n"
        << run.output;
    for (const char* fault : {"Exception", "could not", "there is no save file", "not saving over"})
        EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    const std::vector<std::string> saves = SaveFiles(state);
    ASSERT_EQ(saves.size(), 1u) << run.output;
    std::ifstream file(saves[0], std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '#');
}
} // namespace
