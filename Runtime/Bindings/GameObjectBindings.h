#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

class GameObject;
namespace Tessaly
{
class Component;
}

// The native side of TessalyEngine.GameObject: creation, component queries and adds, activation, layer,
// tag, messages and lookup by path. Types arrive as System.Type objects; misuse raises into the caller.

void GameObjectInternalCreateGameObject(pravix::Object* self, pravix::String* name);
pravix::Object* GameObjectFind(pravix::String* name);
pravix::Object* GameObjectGetTransform(pravix::Object* self);
int32_t GameObjectGetLayer(pravix::Object* self);
void GameObjectSetLayer(pravix::Object* self, int32_t layer);
bool GameObjectGetActiveSelf(pravix::Object* self);
bool GameObjectGetActiveInHierarchy(pravix::Object* self);
void GameObjectSetActive(pravix::Object* self, bool active);
pravix::String* GameObjectGetTag(pravix::Object* self);
// A bad tag is reported, not raised: an assignment from a typo must not end the script.
void GameObjectSetTag(pravix::Object* self, pravix::String* tag);
pravix::Object* GameObjectGetComponent(pravix::Object* self, pravix::Object* type);
// Writes the pointer-sized slot that ends at the given address; engine types skip the general query.
void GameObjectGetComponentFastPath(pravix::Object* self, pravix::Object* type, void* slotEnd);
pravix::Object* GameObjectGetComponentInChildren(pravix::Object* self, pravix::Object* type, bool includeInactive);
pravix::Object* GameObjectGetComponentInParent(pravix::Object* self, pravix::Object* type);
// All matches: into the list (returning null) or a new array.
pravix::Object* GameObjectGetComponentsInternal(pravix::Object* self, pravix::Object* type, bool arrayOfAskedType,
                                                bool recursive, bool includeInactive, bool upwards,
                                                pravix::Object* resultList);
void GameObjectSendMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options);
void GameObjectBroadcastMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options);
pravix::Object* GameObjectInternalAddComponentWithType(pravix::Object* self, pravix::Object* type);

// What the managed AddComponent(Type) does: a script class gets a script component (and a script
// made for it when none is loaded), an engine class its component; refusals are logged. Null on failure.
Tessaly::Component* AddComponentWithTypeForScripting(GameObject& gameObject, pravix::Object* type);
// The tag id of a managed tag name: NullReferenceException "Tag: tag name is null." for null, and
// TessalyException "Tag: %s is not defined." for a name no tag has.
uint16_t TagIdFromManagedString(pravix::String* tag);
