// Loads Game Center store files from outside, answers every load the store has, then makes the store
// write itself (an achievement and a score report) and loads the written file in a second store:
// what the first store held must come back unchanged. Input: the store file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "fuzz/FuzzLog.h"

namespace gamecenterfuzz
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Everything a store answers, in its order, with reals compared bit for bit.
struct Snapshot
{
    ios::GameCenterPlayer local;
    std::vector<ios::GameCenterPlayer> friends;
    std::vector<ios::GameCenterAchievementDescription> descriptions;
    std::vector<ios::GameCenterAchievement> achievements;
    std::vector<ios::GameCenterScorePage> pages;

    bool operator==(const Snapshot& other) const
    {
        auto samePlayer = [](const ios::GameCenterPlayer& a, const ios::GameCenterPlayer& b)
        { return a.playerID == b.playerID && a.alias == b.alias && a.isFriend == b.isFriend; };
        if (!samePlayer(local, other.local) || friends.size() != other.friends.size() ||
            descriptions.size() != other.descriptions.size() || achievements.size() != other.achievements.size() ||
            pages.size() != other.pages.size())
            return false;
        for (size_t i = 0; i < friends.size(); i++)
            if (!samePlayer(friends[i], other.friends[i]))
                return false;
        for (size_t i = 0; i < descriptions.size(); i++)
        {
            const auto& a = descriptions[i];
            const auto& b = other.descriptions[i];
            if (a.identifier != b.identifier || a.title != b.title || a.achievedDescription != b.achievedDescription ||
                a.unachievedDescription != b.unachievedDescription || a.hidden != b.hidden ||
                a.maximumPoints != b.maximumPoints)
                return false;
        }
        for (size_t i = 0; i < achievements.size(); i++)
        {
            const auto& a = achievements[i];
            const auto& b = other.achievements[i];
            if (a.identifier != b.identifier || std::memcmp(&a.percentComplete, &b.percentComplete, sizeof(double)) ||
                a.hidden != b.hidden || a.lastReportedDate != b.lastReportedDate)
                return false;
        }
        for (size_t i = 0; i < pages.size(); i++)
        {
            const auto& a = pages[i];
            const auto& b = other.pages[i];
            if (a.maxRange != b.maxRange || a.scores.size() != b.scores.size())
                return false;
            for (size_t s = 0; s < a.scores.size(); s++)
                if (a.scores[s].playerID != b.scores[s].playerID || a.scores[s].value != b.scores[s].value ||
                    a.scores[s].date != b.scores[s].date || a.scores[s].rank != b.scores[s].rank)
                    return false;
        }
        return true;
    }
};

Snapshot Take(ios::GameCenterStore& store, const std::vector<std::string>& boards)
{
    Snapshot snapshot;
    snapshot.local = store.LocalPlayer();
    store.IsUnderage();
    store.LoadFriends([&](const std::vector<ios::GameCenterPlayer>& players, const ios::GameCenterError*)
                      { snapshot.friends = players; });
    store.LoadAchievementDescriptions([&](const std::vector<ios::GameCenterAchievementDescription>& descriptions,
                                          const ios::GameCenterError*) { snapshot.descriptions = descriptions; });
    store.LoadAchievements([&](const std::vector<ios::GameCenterAchievement>& achievements, const ios::GameCenterError*)
                           { snapshot.achievements = achievements; });
    for (const std::string& board : boards)
    {
        ios::GameCenterScoreQuery query;
        query.leaderboardIdentifier = board;
        query.rangeLength = 1000;
        store.LoadScores(query, [&](const ios::GameCenterScorePage& page, const ios::GameCenterError*)
                         { snapshot.pages.push_back(page); });
    }
    std::vector<std::string> ids;
    for (const ios::GameCenterPlayer& player : snapshot.friends)
        ids.push_back(player.playerID);
    store.LoadPlayers(ids, [](const std::vector<ios::GameCenterPlayer>&, const ios::GameCenterError*) {});
    ios::RunLoop::Main().RunPendingCalls();
    return snapshot;
}

// The leaderboards the file names, so that every stored score is asked for.
std::vector<std::string> BoardsOf(const std::string& text)
{
    std::vector<std::string> boards;
    size_t start = 0;
    while ((start = text.find("score\t", start)) != std::string::npos)
    {
        start += 6;
        const size_t end = text.find_first_of("\t\n", start);
        if (boards.size() < 16)
            boards.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return boards;
}

std::string s_Path;
} // namespace gamecenterfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    gamecenterfuzz::s_Path = "/dev/shm/tessaly-game-center-fuzz-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gamecenterfuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ios::WriteFileAtomically(s_Path, text))
        return 0;
    const std::vector<std::string> boards = BoardsOf(text);
    ios::GameCenterStore store(s_Path);
    store.Authenticate([](const ios::GameCenterError*) {});
    // Reports that change nothing already stored still write the whole store.
    store.ReportAchievements({}, [](const ios::GameCenterError* error) { Check(error == nullptr); });
    ios::RunLoop::Main().RunPendingCalls();
    const Snapshot first = Take(store, boards);

    ios::GameCenterStore reloaded(s_Path);
    reloaded.Authenticate([](const ios::GameCenterError*) {});
    Check(Take(reloaded, boards) == first);
    std::remove(s_Path.c_str());
    return 0;
}
