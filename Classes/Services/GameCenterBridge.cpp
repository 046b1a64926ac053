#include "Classes/Services/GameCenterBridge.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterRecords.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

namespace
{
std::atomic<GameCenterTextureService*> s_TextureService{nullptr};
bool s_StoreChosen = false;
ios::GameCenterStore* s_Store = nullptr;
// Plain counter shared by overlapping requests, as the photo loads of one request count up to its total.
int s_PhotoCounter = 0;

using DoneBlock = std::function<void()>;
using FriendTest = std::function<int32_t(const ios::GameCenterPlayer&)>;

// Photos are not kept on this machine: every photo load ends with the placeholder.
ManagedObjectPtr TextureFromPhotoResult()
{
    return CreatePlaceholderUserTexture();
}

void LoadUserPhotoAsyncAndTriggerCallbackWhenNeeded(ios::GameCenterStore* store, const ios::GameCenterPlayer& player,
                                                    bool condition, int32_t index, int32_t total, DoneBlock done)
{
    store->LoadPhoto(player.playerID,
                     [condition, index, total, done](const ios::GameCenterError*)
                     {
                         ManagedObjectPtr texture = TextureFromPhotoResult();
                         InvokeGameCenterPlatformMethod(condition ? "SetFriendImage" : "SetUserImage",
                                                        [&](ManagedInvocation& invocation)
                                                        {
                                                            invocation.AddObject(texture);
                                                            invocation.AddInt(index);
                                                        });
                         if (++s_PhotoCounter == total)
                         {
                             s_PhotoCounter = 0;
                             done();
                         }
                     });
}

void ProcessUsers(ios::GameCenterStore* store, const std::vector<ios::GameCenterPlayer>& players, bool condition,
                  const DoneBlock& done, const FriendTest& isFriend)
{
    const int32_t count = static_cast<int32_t>(players.size());
    InvokeGameCenterPlatformMethod(condition ? "ClearFriends" : "ClearUsers",
                                   [&](ManagedInvocation& invocation) { invocation.AddInt(count); });
    for (int32_t i = 0; i < count; i++)
    {
        GcUserProfileData record;
        record.userName = GameCenterStringOrNull(players[i].alias);
        record.userID = GameCenterStringOrNull(players[i].playerID);
        record.isFriend = isFriend(players[i]);
        record.image = CreatePlaceholderUserTexture();
        InvokeGameCenterPlatformMethod(condition ? "SetFriends" : "SetUser",
                                       [&](ManagedInvocation& invocation)
                                       {
                                           invocation.AddStruct(&record);
                                           invocation.AddInt(i);
                                       });
        LoadUserPhotoAsyncAndTriggerCallbackWhenNeeded(store, players[i], condition, i, count, done);
    }
    if (count == 0)
        done();
}

void ProcessNonFriendUsersUsingNewAPI(ios::GameCenterStore* store, const std::vector<ios::GameCenterPlayer>& players,
                                      const DoneBlock& done, const std::vector<ios::GameCenterPlayer>& friends)
{
    std::vector<std::string> friendIDs;
    for (const ios::GameCenterPlayer& player : friends)
    {
        if (player.playerID.empty())
            continue;
        auto at = std::lower_bound(friendIDs.begin(), friendIDs.end(), player.playerID);
        if (at == friendIDs.end() || *at != player.playerID)
            friendIDs.insert(at, player.playerID);
    }
    ProcessUsers(store, players, false, done,
                 [friendIDs](const ios::GameCenterPlayer& player) -> int32_t
                 {
                     return !player.playerID.empty() &&
                                    std::binary_search(friendIDs.begin(), friendIDs.end(), player.playerID)
                                ? 1
                                : 0;
                 });
}

void LoadUserIds(ios::GameCenterStore* store, const std::vector<std::string>& ids, bool condition, DoneBlock done)
{
    if (ids.empty())
    {
        done();
        return;
    }
    store->LoadPlayers(
        ids,
        [store, condition, done](const std::vector<ios::GameCenterPlayer>& players, const ios::GameCenterError* error)
        {
            if (players.empty() || error != nullptr)
            {
                done();
                return;
            }
            if (condition)
            {
                ProcessUsers(store, players, true, done, [](const ios::GameCenterPlayer&) -> int32_t { return 1; });
                return;
            }
            store->LoadFriends(
                [store, players, done](const std::vector<ios::GameCenterPlayer>& friends, const ios::GameCenterError*)
                { ProcessNonFriendUsersUsingNewAPI(store, players, done, friends); });
        });
}

void SetUserImage(ManagedObjectPtr texture)
{
    GameCenterState& state = GetGameCenterState();
    ManagedGCHandleFree(state.userImage);
    state.userImage = ManagedGCHandleNew(texture);
}
} // namespace

void SetGameCenterTextureService(GameCenterTextureService* service)
{
    s_TextureService.store(service);
}

void SetGameCenterStore(ios::GameCenterStore* store)
{
    s_StoreChosen = true;
    s_Store = store;
}

ios::GameCenterStore* GetGameCenterStore()
{
    return s_StoreChosen ? s_Store : &ios::GameCenterStore::Shared();
}

GameCenterState& GetGameCenterState()
{
    static GameCenterState state;
    state.available = GetGameCenterStore() != nullptr;
    return state;
}

ManagedObjectPtr CreatePlaceholderUserTexture()
{
    GameCenterTextureService* service = s_TextureService.load();
    if (service == nullptr)
    {
        static bool reported = false;
        if (!reported)
            ErrorString("Game Center player images need textures, and no texture service is registered.");
        reported = true;
        return nullptr;
    }
    return service->CreateTexture(76, 76);
}

void FillScoreData(GcScoreData& record, const ios::GameCenterScore& score)
{
    const uint64_t value = static_cast<uint64_t>(score.value);
    record.category = GameCenterStringOrNull(score.leaderboardIdentifier);
    record.valueLow = static_cast<uint32_t>(value & 0xffffffffu);
    record.valueHigh = static_cast<int32_t>(value >> 32);
    record.date = static_cast<int32_t>(score.date);
    record.formattedValue = GameCenterStringOrNull(score.formattedValue);
    record.playerID = GameCenterStringOrNull(score.playerID);
    record.rank = score.rank;
}

std::vector<std::string> ArrayFromManagedStrings(ManagedObjectPtr array)
{
    std::vector<std::string> texts;
    if (array == nullptr)
        return texts;
    const int32_t length = ManagedArrayLength(array);
    for (int32_t i = 0; i < length; i++)
    {
        // A null element has no text to ask for.
        if (ManagedObjectPtr element = ManagedArrayGetReference(array, i))
            texts.emplace_back(ManagedStringToUTF8(element).c_str());
    }
    return texts;
}

void GameCenterAuthenticate()
{
    GameCenterState& state = GetGameCenterState();
    ios::GameCenterStore* store = GetGameCenterStore();
    if (!state.available)
    {
        InvokeGameCenterPlatformMethod("AuthenticateCallbackWrapper",
                                       [](ManagedInvocation& invocation)
                                       {
                                           invocation.AddInt(0);
                                           invocation.AddString("GameCenter is not supported");
                                       });
        return;
    }
    if (store->IsAuthenticated())
    {
        InvokeGameCenterPlatformMethod("AuthenticateCallbackWrapper",
                                       [](ManagedInvocation& invocation)
                                       {
                                           invocation.AddInt(1);
                                           invocation.AddObject(nullptr);
                                       });
        return;
    }
    store->Authenticate(
        [store](const ios::GameCenterError* error)
        {
            if (!store->IsAuthenticated())
            {
                GameCenterArguments arguments;
                arguments.AddInt(0).AddString(error != nullptr ? error->localizedDescription.c_str() : nullptr);
                QueueGameCenterCallback("AuthenticateCallbackWrapper", kInvalidManagedGCHandle, std::move(arguments));
                return;
            }
            store->LoadPhoto(store->LocalPlayer().playerID,
                             [](const ios::GameCenterError*)
                             {
                                 SetUserImage(TextureFromPhotoResult());
                                 GameCenterArguments arguments;
                                 arguments.AddInt(1).AddString(nullptr);
                                 QueueGameCenterCallback("AuthenticateCallbackWrapper", kInvalidManagedGCHandle,
                                                         std::move(arguments));
                             });
        });
}

bool GameCenterIsAuthenticated()
{
    return GetGameCenterState().available && GetGameCenterStore()->IsAuthenticated();
}

ManagedObjectPtr GameCenterUserName()
{
    if (!GetGameCenterState().available)
        return ManagedStringNew("");
    return ManagedStringNew(GetGameCenterStore()->LocalPlayer().alias.c_str());
}

ManagedObjectPtr GameCenterUserID()
{
    if (!GetGameCenterState().available)
        return ManagedStringNew("");
    return ManagedStringNew(GetGameCenterStore()->LocalPlayer().playerID.c_str());
}

bool GameCenterIsUnderage()
{
    return GetGameCenterState().available && GetGameCenterStore()->IsUnderage();
}

ManagedObjectPtr GameCenterUserImage()
{
    GameCenterState& state = GetGameCenterState();
    if (GameCenterIsAuthenticated())
    {
        if (ManagedObjectPtr image = ManagedGCHandleTarget(state.userImage))
            return image;
    }
    ManagedObjectPtr placeholder = CreatePlaceholderUserTexture();
    SetUserImage(placeholder);
    return placeholder;
}

void GameCenterLoadFriends(ManagedObjectPtr callback)
{
    GameCenterState& state = GetGameCenterState();
    if (!state.available)
        return;
    ios::GameCenterStore* store = GetGameCenterStore();
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    DoneBlock done = [handle]
    {
        GameCenterArguments arguments;
        arguments.AddCallback().AddInt(1);
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", handle, std::move(arguments));
    };
    store->LoadFriends(
        [store, done](const std::vector<ios::GameCenterPlayer>& players, const ios::GameCenterError*)
        { ProcessUsers(store, players, true, done, [](const ios::GameCenterPlayer&) -> int32_t { return 1; }); });
}

void GameCenterLoadUsers(ManagedObjectPtr userIDs, ManagedObjectPtr callback)
{
    const std::vector<std::string> ids = ArrayFromManagedStrings(userIDs);
    const ManagedGCHandle handle = ManagedGCHandleNew(callback);
    DoneBlock done = [handle]
    {
        GameCenterArguments arguments;
        arguments.AddCallback();
        QueueGameCenterCallback("TriggerUsersCallbackWrapper", handle, std::move(arguments));
    };
    ios::GameCenterStore* store = GetGameCenterStore();
    // Without Game Center only a request with no ids answers, as it needs no lookup.
    if (store == nullptr)
    {
        if (ids.empty())
            done();
        else
            ManagedGCHandleFree(handle);
        return;
    }
    LoadUserIds(store, ids, false, done);
}
