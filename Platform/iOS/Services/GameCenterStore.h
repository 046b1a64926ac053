#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ios
{
struct GameCenterError
{
    int code = 0;
    std::string localizedDescription;
};

struct GameCenterPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
};

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    // Seconds since 1970-01-01 UTC.
    int64_t lastReportedDate = 0;
    bool showsCompletionBanner = false;

    bool IsCompleted() const { return percentComplete >= 100.0; }
};

struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
};

struct GameCenterScore
{
    std::string leaderboardIdentifier;
    std::string playerID;
    int64_t value = 0;
    int64_t date = 0;
    int rank = 0;
    std::string formattedValue;
};

// Which scores a leaderboard load asks for: ranks from rangeLocation (1 the best), rangeLength of them.
struct GameCenterScoreQuery
{
    std::string leaderboardIdentifier;
    int rangeLocation = 1;
    int rangeLength = 10;
    // Only these players' scores, when any are named.
    std::vector<std::string> playerIDs;
};

struct GameCenterScorePage
{
    std::vector<GameCenterScore> scores;
    std::optional<GameCenterScore> localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

// Game Center on this machine: one local player with friends, achievement descriptions,
// achievements and scores, kept in a file written atomically. Requests complete on the main run
// loop's next turn, never inside the call. Main thread only.
class GameCenterStore
{
public:
    explicit GameCenterStore(std::string filePath);
    GameCenterStore(const GameCenterStore&) = delete;
    GameCenterStore& operator=(const GameCenterStore&) = delete;

    // The application's store: "game-center" in the Library folder.
    static GameCenterStore& Shared();

    using Completion = std::function<void(const GameCenterError* error)>;
    using PlayersCompletion =
        std::function<void(const std::vector<GameCenterPlayer>& players, const GameCenterError* error)>;

    GameCenterPlayer LocalPlayer() const;
    bool IsAuthenticated() const { return m_Authenticated; }
    bool IsUnderage() const;

    void Authenticate(Completion completion);
    void LoadFriends(PlayersCompletion completion);
    void LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCompletion completion);
    // No player has a photo here: every load fails.
    void LoadPhoto(const std::string& playerID, Completion completion);
    void LoadAchievementDescriptions(
        std::function<void(const std::vector<GameCenterAchievementDescription>&, const GameCenterError*)> completion);
    void
    LoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&, const GameCenterError*)> completion);
    // Keeps the highest progress of each; nothing changes when the store cannot be written.
    void ReportAchievements(const std::vector<GameCenterAchievement>& achievements, Completion completion);
    void ResetAchievements(Completion completion);
    // Keeps each player's best score per leaderboard.
    void ReportScores(const std::vector<GameCenterScore>& scores, Completion completion);
    void LoadScores(const GameCenterScoreQuery& query,
                    std::function<void(const GameCenterScorePage&, const GameCenterError*)> completion);

    static constexpr int kErrorNotAuthenticated = 6;
    static constexpr int kErrorStoreNotWritable = 3;
    static constexpr int kErrorNoPhoto = 4;

private:
    struct Contents
    {
        std::optional<GameCenterPlayer> localPlayer;
        bool underage = false;
        std::vector<GameCenterPlayer> friends;
        std::vector<GameCenterAchievementDescription> descriptions;
        std::vector<GameCenterAchievement> achievements;
        std::vector<GameCenterScore> scores;
    };

    void LoadIfNeeded() const;
    // Writes the contents; on failure the previous contents stay and the error is filled.
    bool Commit(const Contents& contents, GameCenterError& error);
    std::optional<GameCenterError> RequireAuthentication() const;

    std::string m_FilePath;
    mutable bool m_Loaded = false;
    mutable Contents m_Contents;
    bool m_Authenticated = false;
};
} // namespace ios
