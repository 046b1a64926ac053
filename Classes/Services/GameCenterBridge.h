#pragma once
#include <string>
#include <vector>

#include "Runtime/Pravix/ScriptingTypes.h"

struct GcScoreData;

namespace ios
{
class GameCenterStore;
struct GameCenterPlayer;
struct GameCenterScore;
} // namespace ios

// The native side of the managed Game Center platform: the local player, authentication, friends and
// other users. Internal calls arrive on the main thread; the platform completes its requests there.

// Where Game Center's textures come from: the shell's services module registers one that makes engine
// textures. Without it the bridge hands out no images.
class GameCenterTextureService
{
public:
    virtual ~GameCenterTextureService() = default;
    // A new texture of the size, pixels unset; its managed object.
    virtual ManagedObjectPtr CreateTexture(int width, int height) = 0;
};

// Null unregisters. The service must outlive its registration.
void SetGameCenterTextureService(GameCenterTextureService* service);

// The Game Center the bridge talks to; null means Game Center is not available. The application's
// store until set otherwise.
void SetGameCenterStore(ios::GameCenterStore* store);
ios::GameCenterStore* GetGameCenterStore();

// The process-wide state: whether Game Center is available, and the local player's image.
struct GameCenterState
{
    bool available = false;
    ManagedGCHandle userImage = kInvalidManagedGCHandle;
};
GameCenterState& GetGameCenterState();

void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
ManagedObjectPtr GameCenterUserName();
ManagedObjectPtr GameCenterUserID();
bool GameCenterIsUnderage();
ManagedObjectPtr GameCenterUserImage();
void GameCenterLoadFriends(ManagedObjectPtr callback);
void GameCenterLoadUsers(ManagedObjectPtr userIDs, ManagedObjectPtr callback);

// A 76 x 76 texture whose pixels are not set, as a managed object (null without textures).
ManagedObjectPtr CreatePlaceholderUserTexture();
// The managed record of a score; the 64-bit value split into its halves.
void FillScoreData(GcScoreData& record, const ios::GameCenterScore& score);
// A managed string array as texts in order; null gives none.
std::vector<std::string> ArrayFromManagedStrings(ManagedObjectPtr array);
