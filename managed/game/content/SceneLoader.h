#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;

// Game.SceneLoader: every change of scene goes through the small loading scene. LoadScene keeps the name
// asked for, shows the loading overlay under the current scene's overlay parent when there is one, resets
// the time scale and switches to the loading scene. The behaviour, placed in the loading scene, makes the
// pending entry current, wakes the player profile, makes the persistent companion object the first time and
// loads the scene asked for 0.3 s after it starts.
class SceneLoader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SceneLoader, TessalyEngine::PravixBehaviour)
public:
    SceneLoader() = default;

    static void LoadScene(pravix::String* name);
    // Fills a pending entry from the content table before it becomes current: its goals are the battle's
    // rules, so the state, which holds them, names the preparer.
    using EntryPreparer = ContentEntry* (*)(ContentEntry* entry);
    static void SetEntryPreparer(EntryPreparer preparer);
    // The entry filled by the preparer; InvalidOperationException while none is named.
    static ContentEntry* PrepareEntry(ContentEntry* entry);

    PRAVIX_MESSAGE(void, Start);
    // Invoked by name from Start: loads targetScene in place of the loading scene.
    PRAVIX_MESSAGE(void, LoadTarget);

    static constexpr pravix::TextConstant<"SceneLoader: loading "> LogPrefix{};
    static constexpr pravix::TextConstant<"Loading Overlay Parent"> OverlayParentName{};
    static constexpr pravix::TextConstant<"Loading/Overlay"> OverlayPath{};
    static constexpr pravix::TextConstant<"Loading"> LoadingSceneName{};
    static constexpr pravix::TextConstant<"Persistent Companion"> CompanionName{};
    static constexpr pravix::TextConstant<"Loading/CompanionMobile"> MobileCompanionPath{};
    static constexpr pravix::TextConstant<"Loading/CompanionDesktop"> DesktopCompanionPath{};
    static constexpr pravix::TextConstant<"LoadTarget"> LoadTargetName{};
    static constexpr float kLoadDelay = 0.3f;
    static constexpr pravix::TextConstant<"SceneLoader: no entry preparer is linked into the game"> NoPreparerText{};

    // The scene the last LoadScene asked for.
    static pravix::Ref<pravix::String> targetScene;
    // The entry the title menu leaves for the next scene; made current and cleared by the loading scene.
    static pravix::Ref<ContentEntry> pendingEntry;

private:
    static inline EntryPreparer s_EntryPreparer = nullptr;
};
} // namespace Game
