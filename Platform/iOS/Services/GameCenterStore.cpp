#include "Platform/iOS/Services/GameCenterStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/Device.h"
#include "Platform/iOS/Folders.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/SystemClock.h"

namespace ios
{
namespace
{
const char* const kFileHeader = "tessaly-game-center 1";

std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++)
    {
        if (text[i] != '\\' || i + 1 == text.size())
        {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', begin);
        fields.push_back(Unescape(line.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin)));
        if (tab == std::string::npos)
            return fields;
        begin = tab + 1;
    }
}

// A number past the 64-bit range does not parse: strtoll would hand back the nearest limit instead.
bool ParseInteger(const std::string& text, int64_t& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end != nullptr && *end == '\0' && errno != ERANGE;
}

bool FitsInt(int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool ParseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
}

int64_t NowSeconds()
{
    return SystemClock::DateSeconds();
}

std::string DefaultAlias()
{
    const char* user = std::getenv("USER");
    return user != nullptr && user[0] != '\0' ? user : "Player";
}

template <class F> void CompleteOnMainThread(F&& completion)
{
    RunLoop::Main().PerformOnNextTurn(std::forward<F>(completion));
}
} // namespace

GameCenterStore::GameCenterStore(std::string filePath) : m_FilePath(std::move(filePath)) {}

GameCenterStore& GameCenterStore::Shared()
{
    static GameCenterStore store(SearchPathForDirectory(SearchPathDirectory::kLibrary) + "/game-center");
    return store;
}

void GameCenterStore::LoadIfNeeded() const
{
    if (m_Loaded)
        return;
    m_Loaded = true;
    const std::optional<std::string> data = ReadWholeFile(m_FilePath);
    if (!data)
        return;
    std::istringstream lines(*data);
    std::string line;
    if (!std::getline(lines, line) || line != kFileHeader)
        return;
    // A line that does not parse is dropped; the rest of the file still loads.
    while (std::getline(lines, line))
    {
        const std::vector<std::string> f = SplitFields(line);
        int64_t a = 0;
        int64_t b = 0;
        double real = 0.0;
        if (f[0] == "player" && f.size() == 4 && ParseInteger(f[3], a))
        {
            m_Contents.localPlayer = GameCenterPlayer{f[1], f[2], false};
            m_Contents.underage = a != 0;
        }
        else if (f[0] == "friend" && f.size() == 3)
            m_Contents.friends.push_back(GameCenterPlayer{f[1], f[2], true});
        else if (f[0] == "description" && f.size() == 7 && ParseInteger(f[5], a) && ParseInteger(f[6], b) && FitsInt(b))
            m_Contents.descriptions.push_back({f[1], f[2], f[3], f[4], a != 0, static_cast<int>(b)});
        else if (f[0] == "achievement" && f.size() == 5 && ParseReal(f[2], real) && ParseInteger(f[3], a) &&
                 ParseInteger(f[4], b))
        {
            GameCenterAchievement achievement;
            achievement.identifier = f[1];
            achievement.percentComplete = real;
            achievement.hidden = a != 0;
            achievement.lastReportedDate = b;
            m_Contents.achievements.push_back(achievement);
        }
        else if (f[0] == "score" && f.size() == 5 && ParseInteger(f[3], a) && ParseInteger(f[4], b))
        {
            GameCenterScore score;
            score.leaderboardIdentifier = f[1];
            score.playerID = f[2];
            score.value = a;
            score.date = b;
            m_Contents.scores.push_back(score);
        }
    }
}

bool GameCenterStore::Commit(const Contents& contents, GameCenterError& error)
{
    std::string out = kFileHeader;
    out += '\n';
    char number[64];
    if (contents.localPlayer)
        out += "player\t" + Escape(contents.localPlayer->playerID) + "\t" + Escape(contents.localPlayer->alias) + "\t" +
               (contents.underage ? "1" : "0") + "\n";
    for (const GameCenterPlayer& player : contents.friends)
        out += "friend\t" + Escape(player.playerID) + "\t" + Escape(player.alias) + "\n";
    for (const GameCenterAchievementDescription& d : contents.descriptions)
        out += "description\t" + Escape(d.identifier) + "\t" + Escape(d.title) + "\t" + Escape(d.achievedDescription) +
               "\t" + Escape(d.unachievedDescription) + "\t" + (d.hidden ? "1" : "0") + "\t" +
               std::to_string(d.maximumPoints) + "\n";
    for (const GameCenterAchievement& a : contents.achievements)
    {
        // Hexadecimal floats read back bit for bit.
        std::snprintf(number, sizeof(number), "%a", a.percentComplete);
        out += "achievement\t" + Escape(a.identifier) + "\t" + number + "\t" + (a.hidden ? "1" : "0") + "\t" +
               std::to_string(a.lastReportedDate) + "\n";
    }
    for (const GameCenterScore& s : contents.scores)
        out += "score\t" + Escape(s.leaderboardIdentifier) + "\t" + Escape(s.playerID) + "\t" +
               std::to_string(s.value) + "\t" + std::to_string(s.date) + "\n";
    if (!WriteFileAtomically(m_FilePath, out))
    {
        error.code = kErrorStoreNotWritable;
        error.localizedDescription =
            "The requested operation could not be completed because Game Center's store could not be written.";
        return false;
    }
    m_Contents = contents;
    return true;
}

GameCenterPlayer GameCenterStore::LocalPlayer() const
{
    LoadIfNeeded();
    if (m_Contents.localPlayer)
        return *m_Contents.localPlayer;
    // Stable for this application on this machine, as the player's account is.
    return GameCenterPlayer{"G:" + Device::IdentifierForVendor().substr(0, 8), DefaultAlias(), false};
}

bool GameCenterStore::IsUnderage() const
{
    LoadIfNeeded();
    return m_Contents.underage;
}

std::optional<GameCenterError> GameCenterStore::RequireAuthentication() const
{
    if (m_Authenticated)
        return std::nullopt;
    return GameCenterError{
        kErrorNotAuthenticated,
        "The requested operation could not be completed because local player has not been authenticated."};
}

void GameCenterStore::Authenticate(Completion completion)
{
    LoadIfNeeded();
    m_Authenticated = true;
    CompleteOnMainThread([completion = std::move(completion)] { completion(nullptr); });
}

void GameCenterStore::LoadFriends(PlayersCompletion completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    std::vector<GameCenterPlayer> friends = error ? std::vector<GameCenterPlayer>() : m_Contents.friends;
    CompleteOnMainThread([completion = std::move(completion), friends = std::move(friends), error]
                         { completion(friends, error ? &*error : nullptr); });
}

void GameCenterStore::LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCompletion completion)
{
    LoadIfNeeded();
    std::vector<GameCenterPlayer> players;
    const GameCenterPlayer local = LocalPlayer();
    for (const std::string& id : playerIDs)
    {
        if (id == local.playerID)
            players.push_back(local);
        for (const GameCenterPlayer& player : m_Contents.friends)
        {
            if (player.playerID == id)
                players.push_back(player);
        }
    }
    std::optional<GameCenterError> error;
    if (players.empty())
        error = GameCenterError{2, "The requested players were not found."};
    CompleteOnMainThread([completion = std::move(completion), players = std::move(players), error]
                         { completion(players, error ? &*error : nullptr); });
}

void GameCenterStore::LoadPhoto(const std::string& /*playerID*/, Completion completion)
{
    CompleteOnMainThread(
        [completion = std::move(completion)]
        {
            const GameCenterError error{kErrorNoPhoto, "The player has no photo."};
            completion(&error);
        });
}

void GameCenterStore::LoadAchievementDescriptions(
    std::function<void(const std::vector<GameCenterAchievementDescription>&, const GameCenterError*)> completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    auto descriptions = error ? std::vector<GameCenterAchievementDescription>() : m_Contents.descriptions;
    CompleteOnMainThread([completion = std::move(completion), descriptions = std::move(descriptions), error]
                         { completion(descriptions, error ? &*error : nullptr); });
}

void GameCenterStore::LoadAchievements(
    std::function<void(const std::vector<GameCenterAchievement>&, const GameCenterError*)> completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    auto achievements = error ? std::vector<GameCenterAchievement>() : m_Contents.achievements;
    CompleteOnMainThread([completion = std::move(completion), achievements = std::move(achievements), error]
                         { completion(achievements, error ? &*error : nullptr); });
}

void GameCenterStore::ReportAchievements(const std::vector<GameCenterAchievement>& achievements, Completion completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    if (!error)
    {
        Contents next = m_Contents;
        for (const GameCenterAchievement& reported : achievements)
        {
            auto stored =
                std::find_if(next.achievements.begin(), next.achievements.end(),
                             [&](const GameCenterAchievement& a) { return a.identifier == reported.identifier; });
            if (stored == next.achievements.end())
                stored = next.achievements.insert(next.achievements.end(), GameCenterAchievement{reported.identifier});
            stored->percentComplete = std::max(stored->percentComplete, std::min(reported.percentComplete, 100.0));
            stored->lastReportedDate = NowSeconds();
        }
        GameCenterError failure;
        if (!Commit(next, failure))
            error = failure;
    }
    CompleteOnMainThread([completion = std::move(completion), error] { completion(error ? &*error : nullptr); });
}

void GameCenterStore::ResetAchievements(Completion completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    if (!error)
    {
        Contents next = m_Contents;
        next.achievements.clear();
        GameCenterError failure;
        if (!Commit(next, failure))
            error = failure;
    }
    CompleteOnMainThread([completion = std::move(completion), error] { completion(error ? &*error : nullptr); });
}

void GameCenterStore::ReportScores(const std::vector<GameCenterScore>& scores, Completion completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    if (!error)
    {
        Contents next = m_Contents;
        const std::string localID = LocalPlayer().playerID;
        for (GameCenterScore reported : scores)
        {
            reported.playerID = localID;
            reported.date = NowSeconds();
            auto stored = std::find_if(next.scores.begin(), next.scores.end(),
                                       [&](const GameCenterScore& s) {
                                           return s.leaderboardIdentifier == reported.leaderboardIdentifier &&
                                                  s.playerID == reported.playerID;
                                       });
            if (stored == next.scores.end())
                next.scores.push_back(reported);
            else if (reported.value > stored->value)
                *stored = reported;
        }
        GameCenterError failure;
        if (!Commit(next, failure))
            error = failure;
    }
    CompleteOnMainThread([completion = std::move(completion), error] { completion(error ? &*error : nullptr); });
}

void GameCenterStore::LoadScores(const GameCenterScoreQuery& query,
                                 std::function<void(const GameCenterScorePage&, const GameCenterError*)> completion)
{
    LoadIfNeeded();
    std::optional<GameCenterError> error = RequireAuthentication();
    GameCenterScorePage page;
    page.title = query.leaderboardIdentifier;
    if (!error)
    {
        std::vector<GameCenterScore> board;
        for (const GameCenterScore& score : m_Contents.scores)
        {
            const bool named = query.playerIDs.empty() || std::find(query.playerIDs.begin(), query.playerIDs.end(),
                                                                    score.playerID) != query.playerIDs.end();
            if (score.leaderboardIdentifier == query.leaderboardIdentifier && named)
                board.push_back(score);
        }
        std::stable_sort(board.begin(), board.end(),
                         [](const GameCenterScore& a, const GameCenterScore& b) { return a.value > b.value; });
        const std::string localID = LocalPlayer().playerID;
        // In 64 bits: the range comes from scripts, and its end may lie beyond what an int holds.
        const int64_t first = query.rangeLocation;
        const int64_t end = first + query.rangeLength;
        for (size_t i = 0; i < board.size(); i++)
        {
            board[i].rank = static_cast<int>(i) + 1;
            board[i].formattedValue = std::to_string(board[i].value);
            if (board[i].playerID == localID)
                page.localPlayerScore = board[i];
            if (board[i].rank >= first && board[i].rank < end)
                page.scores.push_back(board[i]);
        }
        page.maxRange = static_cast<uint32_t>(board.size());
    }
    CompleteOnMainThread([completion = std::move(completion), page = std::move(page), error]
                         { completion(page, error ? &*error : nullptr); });
}
} // namespace ios
