#include "Runtime/BaseClasses/BaseClassesModule.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

namespace basemoduledetail
{
struct NonObjectType
{
    int32_t classID;
    const char* name;
};

// In registration order.
constexpr NonObjectType kNonObjectTypes[TypeRegistry::kNonObjectTypeCount] = {
    {100000, "int"},
    {100001, "bool"},
    {100002, "float"},
    {100011, "void"},
    {100010, "Polygon2D"},
    {100005, "Vector3f"},
    {100009, "AudioMixerLiveUpdateBool"},
    {100008, "AudioMixerLiveUpdateFloat"},
    {100004, "Collision"},
    {100007, "Collision2D"},
    {100003, "PravixObject"},
    {100006, "RootMotionData"},
};

ClassTypeRecord s_NonObjectRecords[TypeRegistry::kNonObjectTypeCount];
} // namespace basemoduledetail

void RegisterBaseClassesModule()
{
    using namespace basemoduledetail;
    TypeRegistry& registry = GetTypeRegistry();
    for (int i = 0; i < TypeRegistry::kNonObjectTypeCount; i++)
        registry.RegisterNonObjectType(kNonObjectTypes[i].classID, &s_NonObjectRecords[i], kNonObjectTypes[i].name, "");
    EditorExtension::RegisterObjectClass();
    GameObject::RegisterObjectClass();
    Tessaly::Component::RegisterObjectClass();
    GameManager::RegisterObjectClass();
    GlobalGameManager::RegisterObjectClass();
    LevelGameManager::RegisterObjectClass();
    NamedObject::RegisterObjectClass();
    TagManager::RegisterObjectClass();
}

TESSALY_MODULE_REGISTRATION(tessaly_baseclasses, &RegisterBaseClassesModule, nullptr);
