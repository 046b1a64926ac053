#include "Runtime/Scenes/BuiltinResourceList.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace builtinresourcedetail
{
enum BuiltinClassID : int32_t
{
    kMaterialClassID = 21,
    kTexture2DClassID = 28,
    kMeshClassID = 43,
    kShaderClassID = 48,
    kPravixBehaviourClassID = 114,
    kPravixScriptClassID = 115,
    kFontClassID = 128,
    kSpriteClassID = 213,
};

struct DefaultEntry
{
    int64_t localIdentifier;
    const char* name;
    int32_t classID;
};

constexpr DefaultEntry kDefaults[] = {
    {17, "Internal-ErrorShader.shader", kShaderClassID},
    {68, "Internal-Clear.shader", kShaderClassID},
    {69, "Internal-Colored.shader", kShaderClassID},
    {10001, "Soft.psd", kTexture2DClassID},
    {10100, "Arial.ttf", kMaterialClassID},
    {10101, "Font.shader", kShaderClassID},
    {10102, "Arial.ttf", kFontClassID},
    {10103, "Arial.ttf", kTexture2DClassID},
    {10200, "Sphere.fbx", kMeshClassID},
    {10202, "Cube.fbx", kMeshClassID},
    {10203, "Cylinder.fbx", kMeshClassID},
    {10204, "Plane.fbx", kMeshClassID},
    {10205, "Capsule.fbx", kMeshClassID},
    {10206, "New-Cylinder.fbx", kMeshClassID},
    {10207, "New-Sphere.fbx", kMeshClassID},
    {10208, "New-Capsule.fbx", kMeshClassID},
    {10209, "New-Plane.fbx", kMeshClassID},
    {10210, "Quad.fbx", kMeshClassID},
    {10211, "icosphere.fbx", kMeshClassID},
    {10212, "icosahedron.fbx", kMeshClassID},
    {10213, "pyramid.fbx", kMeshClassID},
    {10401, "EscToExit_back.png", kTexture2DClassID},
    {10402, "EscToExit_text.png", kTexture2DClassID},
    {10403, "TessalySplash-cube.png", kTexture2DClassID},
    {10404, "TessalySplash-cube.png", kSpriteClassID},
    {10411, "WarningSign.psd", kTexture2DClassID},
    {11000, "GameSkin/GameSkin.guiskin", kPravixBehaviourClassID},
    {11998, "DeveloperConsole", kPravixScriptClassID},
    {11999, "UserAuthorizationDialog", kPravixScriptClassID},
    {12001, "GUISkin", kPravixScriptClassID},
};

// Local identifiers 11001 onwards, in this order.
constexpr const char* kSkinImages[] = {
    "GameSkin/box.png",
    "GameSkin/button active.png",
    "GameSkin/button hover.png",
    "GameSkin/button on hover.png",
    "GameSkin/button on.png",
    "GameSkin/button.png",
    "GameSkin/horizontal scrollbar thumb.png",
    "GameSkin/horizontal scrollbar.png",
    "GameSkin/horizontalslider.png",
    "GameSkin/slider thumb active.png",
    "GameSkin/slider thumb.png",
    "GameSkin/slidert humb hover.png",
    "GameSkin/toggle active.png",
    "GameSkin/toggle hover.png",
    "GameSkin/toggle on hover.png",
    "GameSkin/toggle on.png",
    "GameSkin/toggle on active.png",
    "GameSkin/toggle.png",
    "GameSkin/vertical scrollbar thumb.png",
    "GameSkin/vertical scrollbar.png",
    "GameSkin/verticalslider.png",
    "GameSkin/window on.png",
    "GameSkin/window.png",
    "GameSkin/textfield.png",
    "GameSkin/textfield on.png",
    "GameSkin/textfield hover.png",
};
constexpr int64_t kFirstSkinImage = 11001;

bool IsEntryLess(const BuiltinResourceEntry& a, const BuiltinResourceEntry& b)
{
    const int order = std::strcmp(a.name, b.name);
    return order != 0 ? order < 0 : a.classID < b.classID;
}

BuiltinResourceList* s_List = nullptr;
} // namespace builtinresourcedetail

void BuiltinResourceList::FillDefaults()
{
    using namespace builtinresourcedetail;
    m_FilePath = kFilePath;
    m_Ready = true;
    for (const DefaultEntry& entry : kDefaults)
        Add(entry.name, entry.classID, entry.localIdentifier);
    for (size_t i = 0; i < std::size(kSkinImages); i++)
        Add(kSkinImages[i], kTexture2DClassID, kFirstSkinImage + static_cast<int64_t>(i));
    Sort();
}

void BuiltinResourceList::Add(const char* name, int32_t classID, int64_t localIdentifier)
{
    PersistentManager* persistent = PersistentManagerInstance();
    const int32_t instanceID =
        persistent != nullptr ? persistent->GetInstanceIDFromPathAndFileID(m_FilePath.c_str(), localIdentifier) : 0;
    m_Entries.push_back(BuiltinResourceEntry{name, classID, localIdentifier, instanceID});
}

void BuiltinResourceList::Sort()
{
    std::sort(m_Entries.begin(), m_Entries.end(), &builtinresourcedetail::IsEntryLess);
}

int32_t BuiltinResourceList::FindInstanceID(const ClassTypeRecord& type, const char* name) const
{
    const BuiltinResourceEntry key{name, type.classID, 0, 0};
    auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, &builtinresourcedetail::IsEntryLess);
    if (found == m_Entries.end() || std::strcmp(found->name, name) != 0 || found->classID != type.classID)
        return 0;
    return found->instanceID;
}

void BuiltinResourceList::DestroyAll()
{
    for (const BuiltinResourceEntry& entry : m_Entries)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(entry.instanceID, 0))
            Object::DestroyAndFree(object);
    }
    m_Entries.clear();
    m_ReportedMisses.clear();
    m_Ready = false;
}

bool BuiltinResourceList::IsFirstMiss(const char* name)
{
    return m_ReportedMisses.insert(name).second;
}

void CreateBuiltinResourceList()
{
    using namespace builtinresourcedetail;
    void* memory = AllocateWithLabelOrExit(sizeof(BuiltinResourceList), alignof(BuiltinResourceList), kMemResource,
                                           __FILE__, __LINE__);
    s_List = new (memory) BuiltinResourceList();
}

void DestroyBuiltinResourceList()
{
    using namespace builtinresourcedetail;
    if (s_List == nullptr)
        return;
    s_List->~BuiltinResourceList();
    FreeWithLabel(s_List, kMemResource);
    s_List = nullptr;
}

BuiltinResourceList* ResourceManagerInstance()
{
    return builtinresourcedetail::s_List;
}

void InitializeBuiltinResources()
{
    BuiltinResourceList* list = ResourceManagerInstance();
    if (list != nullptr && !list->IsReady())
        list->FillDefaults();
}
