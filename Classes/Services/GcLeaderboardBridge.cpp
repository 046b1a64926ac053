#include "Classes/Services/GcLeaderboardBridge.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterRecords.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Platform/iOS/SystemLog.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

const char* const kGcLeaderboardRecordField = "m_InternalLeaderboard";

namespace
{
struct GcLeaderboardNativeRecord
{
    // The leaderboard once it is made: which scores it asks for, and whether a load is under way.
    std::optional<ios::GameCenterScoreQuery> leaderboard;
    bool loading = false;
    // Weak: the managed object owns the record, not the other way round.
    ManagedGCHandle owner = kInvalidManagedGCHandle;
};

ManagedFieldHandle RecordField(ManagedObjectPtr leaderboard)
{
    return ManagedClassGetFieldByName(ManagedObjectGetClass(ManagedCheckNotNull(leaderboard)),
                                      kGcLeaderboardRecordField);
}

// The field holds a shared reference, so a load still under way when the record is disposed of finds
// it gone instead of reading freed memory.
using RecordReference = std::shared_ptr<GcLeaderboardNativeRecord>;

RecordReference* ReferenceOf(ManagedObjectPtr leaderboard)
{
    ManagedFieldHandle field = RecordField(leaderboard);
    RecordReference* reference = nullptr;
    if (field != nullptr)
        std::memcpy(&reference, reinterpret_cast<const char*>(leaderboard) + ManagedFieldGetOffset(field),
                    sizeof(reference));
    return reference;
}

void SetReferenceOf(ManagedObjectPtr leaderboard, RecordReference* reference)
{
    if (ManagedFieldHandle field = RecordField(leaderboard))
        std::memcpy(reinterpret_cast<char*>(leaderboard) + ManagedFieldGetOffset(field), &reference, sizeof(reference));
}

void FreeRecord(ManagedObjectPtr leaderboard)
{
    RecordReference* reference = ReferenceOf(leaderboard);
    if (reference == nullptr)
        return;
    ManagedGCHandleFree((*reference)->owner);
    delete reference;
    SetReferenceOf(leaderboard, nullptr);
}

void InvokeOnOwner(ManagedObjectPtr owner, const char* method, const std::function<void(ManagedInvocation&)>& append,
                   bool onlyWhenArgumentsMatch)
{
    ManagedInvocation invocation(owner, method);
    if (!invocation.method)
        return;
    append(invocation);
    ManagedObjectPtr exception = nullptr;
    if (onlyWhenArgumentsMatch)
        invocation.InvokeIfArgumentsMatch(&exception);
    else
        invocation.Invoke(&exception);
}

void DeliverLeaderboardScores(const std::weak_ptr<GcLeaderboardNativeRecord>& weakRecord, ManagedGCHandle callback,
                              const ios::GameCenterScorePage& page, const ios::GameCenterError* error)
{
    const RecordReference record = weakRecord.lock();
    if (record)
        record->loading = false;
    const size_t count = error != nullptr ? 0 : page.scores.size();
    ManagedClassHandle element = FindManagedClass("TessalyEngine.dll", kGameCenterNamespace, "GcScoreData");
    ManagedObjectPtr array =
        element == nullptr ? nullptr : NewManagedArray(element, sizeof(GcScoreData), static_cast<int64_t>(count));
    GameCenterArguments arguments;
    arguments.AddCallback();
    if (error != nullptr)
    {
        ios::Log("Failed to load scores %s\n", error->localizedDescription.c_str());
        arguments.AddInt(0);
        QueueGameCenterCallback("LeaderboardCallbackWrapper", callback, std::move(arguments));
        return;
    }
    for (size_t i = 0; i < count && array != nullptr; i++)
    {
        const ios::GameCenterScore& score = page.scores[i];
        ios::Log("Nr %d: %s - %s - %lld\n", static_cast<int>(i), score.playerID.c_str(), score.formattedValue.c_str(),
                 static_cast<long long>(score.date));
        FillScoreData(
            *static_cast<GcScoreData*>(ManagedArrayElementAddress(array, static_cast<int32_t>(i), sizeof(GcScoreData))),
            score);
    }
    // A leaderboard disposed of or collected meanwhile has nobody to hand its scores to; the callback
    // still answers.
    if (ManagedObjectPtr owner = record ? ManagedGCHandleTarget(record->owner) : nullptr)
    {
        InvokeOnOwner(
            owner, "SetScores", [&](ManagedInvocation& invocation) { invocation.AddArray(array); }, true);
        if (page.localPlayerScore)
        {
            GcScoreData local;
            FillScoreData(local, *page.localPlayerScore);
            InvokeOnOwner(
                owner, "SetLocalScore", [&](ManagedInvocation& invocation) { invocation.AddStruct(&local); }, false);
        }
        const uint32_t maxRange = page.maxRange;
        ManagedObjectPtr boxed = ManagedValueBox(FindManagedClass("mscorlib.dll", "System", "UInt32"), &maxRange);
        InvokeOnOwner(
            owner, "SetMaxRange", [&](ManagedInvocation& invocation) { invocation.AddObject(boxed); }, false);
        InvokeOnOwner(
            owner, "SetTitle", [&](ManagedInvocation& invocation) { invocation.AddString(page.title.c_str()); }, false);
    }
    arguments.AddInt(1);
    QueueGameCenterCallback("LeaderboardCallbackWrapper", callback, std::move(arguments));
}
} // namespace

void GcLeaderboardLoadScores(ManagedObjectPtr leaderboard, ManagedObjectPtr identifier, int32_t from, int32_t count,
                             ManagedObjectPtr userIDs, int32_t /*playerScope*/, int32_t /*timeScope*/,
                             ManagedObjectPtr callback)
{
    ios::GameCenterStore* store = GetGameCenterStore();
    if (store == nullptr)
        return;
    // A record of an earlier load would otherwise be lost with its address.
    FreeRecord(leaderboard);
    RecordReference record = std::make_shared<GcLeaderboardNativeRecord>();
    record->owner = ManagedGCHandleNewWeak(leaderboard);
    SetReferenceOf(leaderboard, new RecordReference(record));

    ios::GameCenterScoreQuery query;
    query.leaderboardIdentifier = ManagedStringToUTF8(identifier).c_str();
    query.rangeLocation = from;
    query.rangeLength = count;
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    const std::vector<std::string> ids = ArrayFromManagedStrings(userIDs);

    const std::weak_ptr<GcLeaderboardNativeRecord> weakRecord = record;
    auto loadScores = [store, weakRecord, handle](ios::GameCenterScoreQuery made)
    {
        if (const RecordReference current = weakRecord.lock())
        {
            current->leaderboard = made;
            current->loading = true;
        }
        store->LoadScores(made,
                          [weakRecord, handle](const ios::GameCenterScorePage& page, const ios::GameCenterError* error)
                          { DeliverLeaderboardScores(weakRecord, handle, page, error); });
    };
    if (ids.empty())
    {
        loadScores(query);
        return;
    }
    store->LoadPlayers(
        ids,
        [query, loadScores](const std::vector<ios::GameCenterPlayer>& players, const ios::GameCenterError* error)
        {
            ios::GameCenterScoreQuery made = query;
            if (error != nullptr)
                ios::Log("Failed to init leaderboard with player ids %s\n", error->localizedDescription.c_str());
            else
            {
                for (const ios::GameCenterPlayer& player : players)
                    made.playerIDs.push_back(player.playerID);
            }
            loadScores(made);
        });
}

bool GcLeaderboardIsLoading(ManagedObjectPtr leaderboard)
{
    const RecordReference* reference = ReferenceOf(leaderboard);
    return reference != nullptr && (*reference)->leaderboard && (*reference)->loading;
}

void GcLeaderboardDispose(ManagedObjectPtr leaderboard)
{
    FreeRecord(leaderboard);
}
