#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

class GameObject;
class Object;

// Components and objects asked for by managed type: an engine type, a script class or an interface.
// Main thread.

enum ComponentQueryDirection : int32_t
{
    kQueryThisAndChildren = 0,
    kQueryThisAndParents = 1,
};

struct ComponentQuery
{
    GameObject* gameObject = nullptr;
    ManagedObjectPtr type = nullptr;       // a System.Type
    ManagedObjectPtr resultList = nullptr; // a List<T> to fill, or null
    uint8_t recursive = 0;
    uint8_t single = 0;
    uint8_t includeInactive = 0; // read only when recursive
    ComponentQueryDirection direction = kQueryThisAndChildren;
    // 1: a returned array's element class is the asked class; 0: the engine's Component class.
    uint8_t arrayOfAskedType = 0;
};

// Single: the first match's managed object or null. Several: a managed array of the matches, or, with
// a list, null after filling the list. Raises ArgumentException for a null type.
ManagedObjectPtr QueryComponents(const ComponentQuery& query);
// What managed code sees of an engine object: a script component's own instance, else its wrapper.
ManagedObjectPtr ManagedObjectOfEngineObject(Object* object);
// GetComponent: the first component of an engine type without building a query.
ManagedObjectPtr GetComponentFastPath(GameObject& gameObject, ManagedObjectPtr type);

enum FindObjectsMode : int32_t
{
    kFindObjectsIncludingAssets = 0,
    kFindSceneObjects = 1,
    kFindObjectsIncludingHidden = 2,
};

// The loaded objects of the type, sorted by instance ID, as a managed array of the asked class; null,
// with an error, for a type that is not an engine object type.
ManagedObjectPtr FindAllObjectsOfType(ManagedObjectPtr type, FindObjectsMode mode);
