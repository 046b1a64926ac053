#include "Classes/Services/GameCenterAchievements.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterRecords.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

namespace
{
using AchievementCache = std::map<std::string, ios::GameCenterAchievement>;

std::optional<AchievementCache> s_AchievementCache;
bool s_ShowDefaultBanner = false;

ManagedObjectPtr NewRecordArray(const char* className, int32_t elementSize, size_t length)
{
    ManagedClassHandle element = FindManagedClass("TessalyEngine.dll", kGameCenterNamespace, className);
    return element == nullptr ? nullptr : NewManagedArray(element, elementSize, static_cast<int64_t>(length));
}

void ReportSingleAchievement(ios::GameCenterStore* store, const ios::GameCenterAchievement& achievement,
                             std::function<void(const ios::GameCenterError*)> completion)
{
    store->ReportAchievements({achievement}, std::move(completion));
}

// The cache keeps what Game Center holds: a report changes it only once it has been taken, so a
// report that failed is sent again the next time instead of being taken as done.
void ReportProgressWithCache(ios::GameCenterStore* store, double progress, const std::string& identifier,
                             std::function<void(int32_t)> done)
{
    AchievementCache& cache = *s_AchievementCache;
    auto cached = cache.find(identifier);
    if (cached != cache.end() &&
        (cached->second.percentComplete >= 100.0 || cached->second.percentComplete >= progress))
    {
        done(0);
        return;
    }
    ios::GameCenterAchievement report = cached != cache.end() ? cached->second : ios::GameCenterAchievement{identifier};
    report.percentComplete = progress;
    report.showsCompletionBanner = s_ShowDefaultBanner;
    ReportSingleAchievement(store, report,
                            [report, done](const ios::GameCenterError* error)
                            {
                                if (error != nullptr)
                                {
                                    done(0);
                                    return;
                                }
                                if (s_AchievementCache)
                                    (*s_AchievementCache)[report.identifier] = report;
                                done(1);
                            });
}
} // namespace

void ResetGameCenterAchievementCache()
{
    s_AchievementCache.reset();
}

void GameCenterLoadAchievementDescriptions(ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    store->LoadAchievementDescriptions(
        [handle](const std::vector<ios::GameCenterAchievementDescription>& descriptions,
                 const ios::GameCenterError* error)
        {
            GameCenterArguments trigger;
            trigger.AddCallback();
            if (error != nullptr)
            {
                ios::Log("Failed to load achievement descriptions %s\n", error->localizedDescription.c_str());
                GameCenterArguments clear;
                clear.AddInt(0);
                QueueGameCenterCallback("ClearAchievementDescriptions", kInvalidManagedGCHandle, std::move(clear));
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback", handle, std::move(trigger));
                return;
            }
            const int32_t count = static_cast<int32_t>(descriptions.size());
            InvokeGameCenterPlatformMethod("ClearAchievementDescriptions",
                                           [&](ManagedInvocation& invocation) { invocation.AddInt(count); });
            if (count == 0)
            {
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback", handle, std::move(trigger));
                return;
            }
            for (int32_t i = 0; i < count; i++)
            {
                const ios::GameCenterAchievementDescription& d = descriptions[i];
                GcAchievementDescriptionData record;
                record.identifier = GameCenterStringOrNull(d.identifier);
                record.title = GameCenterStringOrNull(d.title);
                record.image = nullptr;
                record.achievedDescription = GameCenterStringOrNull(d.achievedDescription);
                record.unachievedDescription = GameCenterStringOrNull(d.unachievedDescription);
                record.hidden = d.hidden ? 1 : 0;
                record.points = d.maximumPoints;
                InvokeGameCenterPlatformMethod("SetAchievementDescription",
                                               [&](ManagedInvocation& invocation)
                                               {
                                                   invocation.AddStruct(&record);
                                                   invocation.AddInt(i);
                                               });
            }
            // Descriptions have no images on this machine, so no image call follows and nothing is left to wait for.
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback", handle, std::move(trigger));
        });
}

void GameCenterLoadAchievements(ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    store->LoadAchievements(
        [handle](const std::vector<ios::GameCenterAchievement>& achievements, const ios::GameCenterError* error)
        {
            ManagedObjectPtr array = nullptr;
            if (error != nullptr)
            {
                ios::Log("Failed to load achievements %s\n", error->localizedDescription.c_str());
                array = NewRecordArray("GcAchievementData", sizeof(GcAchievementData), 0);
            }
            else
            {
                array = NewRecordArray("GcAchievementData", sizeof(GcAchievementData), achievements.size());
                AchievementCache cache;
                for (size_t i = 0; i < achievements.size(); i++)
                {
                    const ios::GameCenterAchievement& a = achievements[i];
                    ios::Log("Nr %d: %s - %d - %lld\n", static_cast<int>(i), a.identifier.c_str(),
                             a.IsCompleted() ? 1 : 0, static_cast<long long>(a.lastReportedDate));
                    cache[a.identifier] = a;
                    if (array == nullptr)
                        continue;
                    auto* record = static_cast<GcAchievementData*>(
                        ManagedArrayElementAddress(array, static_cast<int32_t>(i), sizeof(GcAchievementData)));
                    record->identifier = GameCenterStringOrNull(a.identifier);
                    record->percentCompleted = a.percentComplete;
                    record->completed = a.IsCompleted() ? 1 : 0;
                    record->hidden = a.hidden ? 1 : 0;
                    record->lastReportedDate = static_cast<int32_t>(a.lastReportedDate);
                }
                s_AchievementCache = std::move(cache);
            }
            ManagedObjectPtr target = ManagedGCHandleTarget(handle);
            InvokeGameCenterPlatformMethod("AchievementCallbackWrapper",
                                           [&](ManagedInvocation& invocation)
                                           {
                                               invocation.AddObject(target);
                                               invocation.AddArray(array);
                                           });
            ManagedGCHandleFree(handle);
        });
}

void GameCenterReportProgress(ManagedObjectPtr identifier, double progress, ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    const std::string name = ManagedStringToUTF8(identifier).c_str();
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    std::function<void(int32_t)> done = [handle](int32_t success)
    {
        GameCenterArguments arguments;
        arguments.AddCallback().AddInt(success);
        QueueGameCenterCallback("ProgressCallbackWrapper", handle, std::move(arguments));
    };
    if (s_AchievementCache)
    {
        ReportProgressWithCache(store, progress, name, done);
        return;
    }
    store->LoadAchievements(
        [store, progress, name, done](const std::vector<ios::GameCenterAchievement>& achievements,
                                      const ios::GameCenterError* error)
        {
            if (error != nullptr)
            {
                done(0);
                return;
            }
            if (!s_AchievementCache)
            {
                AchievementCache cache;
                for (const ios::GameCenterAchievement& a : achievements)
                    cache[a.identifier] = a;
                s_AchievementCache = std::move(cache);
            }
            ReportProgressWithCache(store, progress, name, done);
        });
}

void GameCenterResetAllAchievements()
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    store->ResetAchievements(
        [](const ios::GameCenterError* error)
        {
            GameCenterArguments arguments;
            arguments.AddInt(error == nullptr ? 1 : 0);
            QueueGameCenterCallback("TriggerResetAchievementCallback", kInvalidManagedGCHandle, std::move(arguments));
        });
}

void GameCenterSetShowDefaultAchievementBanner(bool show)
{
    s_ShowDefaultBanner = show;
}

void GameCenterReportScore(int64_t score, ManagedObjectPtr leaderboardIdentifier, ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    ios::GameCenterScore report;
    report.leaderboardIdentifier = ManagedStringToUTF8(leaderboardIdentifier).c_str();
    report.value = score;
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    store->ReportScores({report},
                        [handle](const ios::GameCenterError* error)
                        {
                            GameCenterArguments arguments;
                            arguments.AddCallback().AddInt(error == nullptr ? 1 : 0);
                            QueueGameCenterCallback("ScoreCallbackWrapper", handle, std::move(arguments));
                        });
}

void GameCenterLoadScores(ManagedObjectPtr leaderboardIdentifier, ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    // The best score of all time.
    ios::GameCenterScoreQuery query;
    query.leaderboardIdentifier = ManagedStringToUTF8(leaderboardIdentifier).c_str();
    query.rangeLocation = 1;
    query.rangeLength = 1;
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    store->LoadScores(query,
                      [handle](const ios::GameCenterScorePage& page, const ios::GameCenterError* error)
                      {
                          const size_t count = error != nullptr ? 0 : page.scores.size();
                          ManagedObjectPtr array = NewRecordArray("GcScoreData", sizeof(GcScoreData), count);
                          if (error != nullptr)
                              ios::Log("Failed to load scores %s\n", error->localizedDescription.c_str());
                          for (size_t i = 0; i < count && array != nullptr; i++)
                          {
                              const ios::GameCenterScore& score = page.scores[i];
                              ios::Log("Nr %d: %s - %s - %lld\n", static_cast<int>(i), score.playerID.c_str(),
                                       score.formattedValue.c_str(), static_cast<long long>(score.date));
                              FillScoreData(*static_cast<GcScoreData*>(ManagedArrayElementAddress(
                                                array, static_cast<int32_t>(i), sizeof(GcScoreData))),
                                            score);
                          }
                          ManagedObjectPtr target = ManagedGCHandleTarget(handle);
                          InvokeGameCenterPlatformMethod("ScoreLoaderCallbackWrapper",
                                                         [&](ManagedInvocation& invocation)
                                                         {
                                                             invocation.AddObject(target);
                                                             invocation.AddArray(array);
                                                         });
                          ManagedGCHandleFree(handle);
                      });
}
