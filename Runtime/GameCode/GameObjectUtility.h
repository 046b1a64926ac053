#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"

class GameObject;
class Object;
struct ClassTypeRecord;
struct MessageDef;
struct MessageData;
namespace Tessaly
{
class Component;
}

// Creating game objects by name with named components, and the queries native code asks of game
// objects and their hierarchies. Main thread only.

// Both take a null-terminated list of component names after the first one.
GameObject* CreateGameObjectWithComponents(const char* name, const char* firstComponent, ...);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* firstComponent, ...);
void InitializeNewGameObject(GameObject& gameObject, const char* name);
// Adds each name in order; every failure is logged. A null first name adds nothing.
void AddComponentsByName(GameObject& gameObject, const char* firstComponent, const char* const* furtherComponents);
Tessaly::Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error);

// Delivers to the game objects that are active in hierarchy when their turn comes.
void SendMessageToAllGameObjects(const MessageDef& message, MessageData* data);
void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& result);
Tessaly::Component* FindMainCamera();

Tessaly::Component* GetComponentExactClass(GameObject& gameObject, int32_t classID);
Tessaly::Component* GetComponentOfClassID(GameObject& gameObject, int32_t classID);
Tessaly::Component* GetComponentExactInParents(GameObject& gameObject, int32_t classID);
Tessaly::Component* GetComponentInParents(GameObject& gameObject, int32_t classID);
void CollectComponentsInChildren(GameObject& gameObject, bool includeInactive, const ClassTypeRecord& type,
                                 dynamic_array<Tessaly::Component*>& result);
Tessaly::Component* GetTransformOfObject(Object* object);

// "name (TessalyEngine.Class)", or "null".
std::string DescribeObject(Object* object);
// "root/child/object", or empty for anything that is not in a hierarchy.
std::string GetHierarchyPath(Object* object);
std::string FormatHierarchyPathForMessage(Object* object);
