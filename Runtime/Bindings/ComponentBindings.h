#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.Component and TessalyEngine.Behaviour: the component's game object and
// transform, queries and messages on that game object, and a behaviour's enabled state.

pravix::Object* ComponentGetTransform(pravix::Object* self);
pravix::Object* ComponentGetGameObject(pravix::Object* self);
void ComponentGetComponentFastPath(pravix::Object* self, pravix::Object* type, void* slotEnd);
pravix::Object* ComponentGetComponent(pravix::Object* self, pravix::String* typeName);
void ComponentGetComponentsForListInternal(pravix::Object* self, pravix::Object* type, pravix::Object* resultList);
// The tag is converted first, so a bad tag raises also for a null receiver.
bool ComponentCompareTag(pravix::Object* self, pravix::String* tag);
void ComponentSendMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options);
void ComponentSendMessageUpwards(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options);
void ComponentBroadcastMessage(pravix::Object* self, pravix::String* name, pravix::Object* value, int32_t options);

bool BehaviourGetEnabled(pravix::Object* self);
void BehaviourSetEnabled(pravix::Object* self, bool enabled);
// Enabled inside an active game object, and so registered with its update managers.
bool BehaviourGetIsActiveAndEnabled(pravix::Object* self);
