#include "Runtime/Scenes/TessalyScene.h"

#include <new>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Transform/TransformSceneService.h"

TessalyScene::TessalyScene(const std::string& path, const std::string& sharedAssetsPath, const SceneGUID& guid,
                           int32_t buildIndex)
    : m_Handle(AllocateNextLowestInstanceID()), m_Path(path),
      m_Name(StripPathExtension(GetPathLastComponent(EngineString(path.c_str()))).c_str()),
      m_SharedAssetsPath(sharedAssetsPath), m_GUID(guid), m_BuildIndex(buildIndex)
{
    m_Roots.next = &m_Roots;
    m_Roots.previousNext = &m_Roots.next;
}

TessalyScene::~TessalyScene()
{
    while (HasRoots())
        RemoveSceneRoot(*FirstRoot());
}

Object* TessalyScene::GetSceneManager(ManagerIndex index) const
{
    const int32_t instanceID = GetSceneManagerID(index);
    return instanceID != 0 ? DereferencePPtr(instanceID) : nullptr;
}

size_t TessalyScene::CountRoots() const
{
    size_t count = 0;
    ForEachRoot([&count](Transform&) { count++; });
    return count;
}

void TessalyScene::AppendRoot(Transform& transform)
{
    Transform::SceneRootLink& link = transform.GetSceneRootLink();
    link.next = &m_Roots;
    link.previousNext = m_Roots.previousNext;
    *m_Roots.previousNext = &link;
    m_Roots.previousNext = &link.next;
    transform.SetScene(this);
}

TessalyScene* NewTessalyScene(const std::string& path, const std::string& sharedAssetsPath, const SceneGUID& guid,
                              int32_t buildIndex)
{
    void* memory =
        AllocateWithLabelOrExit(sizeof(TessalyScene), alignof(TessalyScene), kMemSceneManager, __FILE__, __LINE__);
    return new (memory) TessalyScene(path, sharedAssetsPath, guid, buildIndex);
}
