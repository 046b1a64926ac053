#include "Runtime/Scripting/ComponentQueries.h"

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace componentqueriesdetail
{
enum MatchKind
{
    kMatchNativeType,
    kMatchScriptClass,
    kMatchInterface,
};

// Objects with this hide flag are left out unless all objects are asked for.
constexpr uint32_t kHideAndDontSave = 4;

struct Matcher
{
    MatchKind kind;
    ManagedClassHandle klass;
    const ClassTypeRecord* nativeType;
};

PravixBehaviour* AsScriptComponent(Tessaly::Component& component)
{
    return component.GetTypeRecord() == PravixBehaviour::GetStaticTypeRecord()
               ? static_cast<PravixBehaviour*>(&component)
               : nullptr;
}

ManagedObjectPtr ManagedObjectOf(Object* object)
{
    if (object != nullptr && object->IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
        return static_cast<PravixBehaviour*>(object)->GetInstance();
    return GetOrCreateManagedWrapper(object);
}

Matcher ResolveComponentMatchKind(ManagedClassHandle klass)
{
    const ScriptingManager* manager = ScriptingManagerInstance();
    const ClassTypeRecord* nativeType = manager != nullptr ? manager->NativeTypeForClass(klass) : nullptr;
    if (nativeType != nullptr)
        return Matcher{kMatchNativeType, klass, nativeType};
    return Matcher{ManagedClassIsInterface(klass) ? kMatchInterface : kMatchScriptClass, klass, nullptr};
}

bool Matches(const Matcher& matcher, Tessaly::Component& component)
{
    switch (matcher.kind)
    {
    case kMatchNativeType:
        return IsDerivedFromIndex(component.GetTypeRecord()->runtimeTypeIndex, *matcher.nativeType);
    case kMatchScriptClass:
    {
        PravixBehaviour* behaviour = AsScriptComponent(component);
        ManagedClassHandle scriptClass = behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
        return scriptClass != nullptr && ManagedClassHasParent(scriptClass, matcher.klass);
    }
    case kMatchInterface:
    {
        PravixBehaviour* behaviour = AsScriptComponent(component);
        const ScriptingManager* manager = ScriptingManagerInstance();
        ManagedClassHandle klass = behaviour != nullptr ? behaviour->GetScriptClass()
                                   : manager != nullptr ? manager->ClassForNativeType(component.GetTypeRecord())
                                                        : nullptr;
        return klass != nullptr && ManagedClassIsSubclassOf(klass, matcher.klass);
    }
    }
    return false;
}

class Search
{
public:
    Search(const ComponentQuery& query, const Matcher& matcher) : m_Query(query), m_Matcher(matcher) {}

    // True when a single search is done.
    bool SearchGameObject(GameObject& gameObject, bool activeTest)
    {
        if (activeTest && !gameObject.IsActiveInHierarchy())
            return false;
        for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
        {
            Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
            if (!Matches(m_Matcher, component))
                continue;
            // A single query keeps its match apart: GetComponent runs every frame, and would otherwise
            // allocate the list for one pointer.
            if (m_Query.single != 0)
            {
                m_First = &component;
                return true;
            }
            if (m_Matches.empty())
                m_Matches.reserve(10);
            m_Matches.push_back(&component);
        }
        return false;
    }

    bool SearchChildren(GameObject& gameObject)
    {
        TransformHierarchyService* hierarchy = GetTransformHierarchyService();
        Tessaly::Component* transform = gameObject.FindTransform();
        if (hierarchy == nullptr || transform == nullptr)
            return false;
        for (size_t i = 0; i < hierarchy->GetChildCount(*transform); i++)
        {
            GameObject* child = hierarchy->GetChildGameObject(*transform, i);
            if (child == nullptr || (m_Query.includeInactive == 0 && !child->IsActive()))
                continue;
            if (SearchGameObject(*child, false) || SearchChildren(*child))
                return true;
        }
        return false;
    }

    void SearchParents(GameObject& start)
    {
        TransformHierarchyService* hierarchy = GetTransformHierarchyService();
        const bool activeTest = m_Query.includeInactive == 0;
        for (GameObject* link = &start; link != nullptr;)
        {
            if (SearchGameObject(*link, activeTest))
                return;
            Tessaly::Component* transform = link->FindTransform();
            link = hierarchy != nullptr && transform != nullptr ? hierarchy->GetParentGameObject(*transform) : nullptr;
        }
    }

    const std::vector<Tessaly::Component*>& Found() const { return m_Matches; }
    // A single query's match, or none.
    Tessaly::Component* First() const { return m_First; }

private:
    const ComponentQuery& m_Query;
    const Matcher& m_Matcher;
    std::vector<Tessaly::Component*> m_Matches;
    Tessaly::Component* m_First = nullptr;
};

ManagedObjectPtr NewObjectArray(ManagedClassHandle elementClass, const std::vector<ManagedObjectPtr>& objects)
{
    ManagedObjectPtr array =
        NewManagedArray(elementClass, static_cast<int32_t>(sizeof(void*)), static_cast<int64_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); i++)
        ManagedArraySetReference(array, static_cast<int32_t>(i), objects[i]);
    return array;
}

// A List<T>'s own fields, found through the runtime's reflection.
template <class T> T& ListField(ManagedObjectPtr list, const char* name)
{
    ManagedFieldHandle field = ManagedClassGetFieldByName(ManagedObjectGetClass(list), name);
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(list) + ManagedFieldGetOffset(field));
}

void FillList(ManagedObjectPtr list, ManagedClassHandle elementClass, const std::vector<ManagedObjectPtr>& objects)
{
    ManagedObjectPtr& items = ListField<ManagedObjectPtr>(list, "_items");
    const int32_t count = static_cast<int32_t>(objects.size());
    if (ManagedArrayLength(items) < count)
        items = NewManagedArray(elementClass, static_cast<int32_t>(sizeof(void*)), count);
    const int32_t length = ManagedArrayLength(items);
    for (int32_t i = 0; i < length; i++)
        ManagedArraySetReference(items, i, i < count ? objects[static_cast<size_t>(i)] : nullptr);
    ListField<int32_t>(list, "_size") = count;
    ListField<int32_t>(list, "_version")++;
}

bool PassesFindFilter(Object& object, FindObjectsMode mode)
{
    if (mode != kFindObjectsIncludingHidden && (object.GetHideFlags() & kHideAndDontSave) != 0)
        return false;
    if (mode != kFindSceneObjects)
        return true;
    if (object.IsPersistent())
        return false;
    if (object.IsDerivedFrom(*GameObject::GetStaticTypeRecord()))
        return static_cast<GameObject&>(object).IsActiveInHierarchy();
    if (!object.IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
        return true;
    if (object.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()) &&
        static_cast<PravixBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObject)
        return true;
    GameObject* gameObject = static_cast<Tessaly::Component&>(object).GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace componentqueriesdetail

ManagedObjectPtr QueryComponents(const ComponentQuery& query)
{
    using namespace componentqueriesdetail;
    if (query.type == nullptr)
        RaiseManagedArgumentException("Type cannot be null.");
    ManagedClassHandle klass = ManagedClassFromSystemType(query.type);
    if (klass == nullptr || query.gameObject == nullptr)
        return nullptr;
    const Matcher matcher = ResolveComponentMatchKind(klass);
    Search search(query, matcher);
    if (query.recursive == 0)
        search.SearchGameObject(*query.gameObject, false);
    else if (query.direction == kQueryThisAndParents)
        search.SearchParents(*query.gameObject);
    else if (!search.SearchGameObject(*query.gameObject, false))
        search.SearchChildren(*query.gameObject);

    if (query.single != 0)
        return search.First() != nullptr ? ManagedObjectOf(search.First()) : nullptr;
    std::vector<ManagedObjectPtr> objects;
    objects.reserve(search.Found().size());
    for (Tessaly::Component* component : search.Found())
        objects.push_back(ManagedObjectOf(component));
    ManagedClassHandle elementClass = query.arrayOfAskedType != 0 ? klass : GetEngineManagedTypeTable().component;
    if (query.resultList == nullptr)
        return NewObjectArray(elementClass, objects);
    FillList(query.resultList, elementClass, objects);
    return nullptr;
}

ManagedObjectPtr ManagedObjectOfEngineObject(Object* object)
{
    return componentqueriesdetail::ManagedObjectOf(object);
}

ManagedObjectPtr GetComponentFastPath(GameObject& gameObject, ManagedObjectPtr type)
{
    ManagedClassHandle klass = type != nullptr ? ManagedClassFromSystemType(type) : nullptr;
    const ScriptingManager* manager = ScriptingManagerInstance();
    const ClassTypeRecord* nativeType =
        klass != nullptr && manager != nullptr ? manager->NativeTypeForClass(klass) : nullptr;
    if (nativeType != nullptr)
        return componentqueriesdetail::ManagedObjectOf(gameObject.GetComponentOfType(*nativeType));
    ComponentQuery query;
    query.gameObject = &gameObject;
    query.type = type;
    query.single = 1;
    query.includeInactive = 1;
    query.arrayOfAskedType = 1;
    return QueryComponents(query);
}

ManagedObjectPtr FindAllObjectsOfType(ManagedObjectPtr type, FindObjectsMode mode)
{
    using namespace componentqueriesdetail;
    ManagedClassHandle klass = type != nullptr ? ManagedClassFromSystemType(type) : nullptr;
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const ClassTypeRecord* nativeType = GetEngineTypeForManagedClass(klass);
    if (nativeType == nullptr)
    {
        const std::string text =
            std::string("FindAllObjectsOfType: The type has to be derived from TessalyEngine.Object. Type is ") +
            ManagedClassGetName(klass) + ".";
        ErrorString(text.c_str());
        return nullptr;
    }
    dynamic_array<Object*> found;
    Object::FindObjectsOfType(nativeType, found, true);
    std::vector<ManagedObjectPtr> kept;
    for (Object* object : found)
    {
        if (!PassesFindFilter(*object, mode))
            continue;
        ManagedObjectPtr managed = ManagedObjectOf(object);
        if (managed != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(managed), klass))
            kept.push_back(managed);
    }
    return NewObjectArray(klass, kept);
}
