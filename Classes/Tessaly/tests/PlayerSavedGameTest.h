#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

// A game scene played alone whose saved-game probe starts a new game in the player's data folder on the
// first run and writes it as the player leaves; a later run continues it and logs what it read back.
class PlayerSavedGameTest : public PlayerSceneTest
{
protected:
    explicit PlayerSavedGameTest(std::string scene) : PlayerSceneTest(std::move(scene)) {}

    PlayerRun Play(int frames, const std::string& touches)
    {
        return RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input",
                          m_State.Write("touches.txt", touches)},
                         m_State.Path());
    }

    // A touch of one frame at a point of the 667 x 375-point view.
    static std::string Tap(int frame, const char* at)
    {
        return std::to_string(frame) + " touch 1 began " + at + "\n" + std::to_string(frame + 1) + " touch 1 ended " +
               at + "\n";
    }

    std::vector<std::string> SaveFiles() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_State.Path()))
            if (entry.path().extension() == ".sav")
                found.push_back(entry.path().string());
        return found;
    }
};
