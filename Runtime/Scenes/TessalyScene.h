#pragma once
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Transform/Transform.h"

enum SceneLoadState : int32_t
{
    kSceneNotLoaded = 0,
    kSceneLoading = 1,
    kSceneLoaded = 2,
    kSceneUnloading = 3,
};

struct SceneGUID
{
    uint32_t data[4] = {};
};

// One scene of the running player: where it comes from, its load state, its four scene managers and
// the list of its root transforms in the order they became roots. Reference counted because load
// operations on the loading thread hold it; everything else is main thread only.
class TessalyScene : public ThreadSharedObject
{
public:
    static constexpr int kSceneManagerCount = 4;
    static constexpr int kFirstSceneManager = kOcclusionCullingSettingsManager;

    // The handle comes from the instance-id counter, so it never equals an object's id.
    TessalyScene(const std::string& path, const std::string& sharedAssetsPath, const SceneGUID& guid,
                 int32_t buildIndex);
    ~TessalyScene() override;

    void Release() { DropReference(kMemSceneManager); }

    int32_t GetHandle() const { return m_Handle; }
    const std::string& GetPath() const { return m_Path; }
    // The path's last component without its extension.
    const std::string& GetName() const { return m_Name; }
    const std::string& GetSharedAssetsPath() const { return m_SharedAssetsPath; }
    const SceneGUID& GetGUID() const { return m_GUID; }
    int32_t GetBuildIndex() const { return m_BuildIndex; }
    SceneLoadState GetLoadState() const { return m_LoadState; }
    void SetLoadState(SceneLoadState state) { m_LoadState = state; }

    // Manager table index 24 to 27.
    int32_t GetSceneManagerID(ManagerIndex index) const { return m_SceneManagers[index - kFirstSceneManager]; }
    void SetSceneManagerID(ManagerIndex index, int32_t instanceID)
    {
        m_SceneManagers[index - kFirstSceneManager] = instanceID;
    }
    // The scene's manager of that slot, loaded when needed; null when there is none.
    Object* GetSceneManager(ManagerIndex index) const;

    // Root transforms, oldest first.
    bool HasRoots() const { return m_Roots.next != &m_Roots; }
    Transform* FirstRoot() const { return HasRoots() ? m_Roots.next->owner : nullptr; }
    template <class Function> void ForEachRoot(Function function) const
    {
        for (const Transform::SceneRootLink* link = m_Roots.next; link != &m_Roots; link = link->next)
            function(*link->owner);
    }
    size_t CountRoots() const;
    // Appends a transform that is in no root list.
    void AppendRoot(Transform& transform);

private:
    int32_t m_Handle;
    std::string m_Path;
    std::string m_Name;
    std::string m_SharedAssetsPath;
    SceneGUID m_GUID;
    int32_t m_BuildIndex;
    SceneLoadState m_LoadState = kSceneNotLoaded;
    int32_t m_SceneManagers[kSceneManagerCount] = {};
    // The circular list's sentinel; its back link always points at the last root's forward link, so a
    // root that unlinks itself keeps the list's end right.
    Transform::SceneRootLink m_Roots;
};

// Allocated under the scene manager's label with one reference for the caller.
TessalyScene* NewTessalyScene(const std::string& path, const std::string& sharedAssetsPath, const SceneGUID& guid,
                              int32_t buildIndex);
