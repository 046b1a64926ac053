#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"

class GameObject;
class Object;
namespace Tessaly
{
class Component;
}

// Which component classes a game object may hold together: requirements, conflicts and the classes
// that may occur more than once. The tables are built on first use, after every class is registered,
// and never rebuilt. Main thread only.
//
// A refusal hands its text back through the optional error argument (replacing its content); the
// caller decides whether to log it.

constexpr int32_t kPravixBehaviourClassID = 114;

// One class to add; scriptClass names the managed class of a script component and is null otherwise.
struct ComponentToAdd
{
    int32_t classID;
    void* scriptClass;
};
using ComponentAddList = dynamic_array<ComponentToAdd>;

void InitializeComponentRules();
const dynamic_array<int32_t>& GetConflictingComponentClasses(int32_t classID);
const dynamic_array<int32_t>& GetRequiredComponentClasses(int32_t classID);
bool IsMultipleComponentAllowed(int32_t classID);
bool IsClassIdDerivedFrom(int32_t classID, int32_t baseClassID);

bool CanAddComponent(GameObject& gameObject, int32_t classID, void* scriptClass, ComponentAddList& toAdd,
                     ComponentAddList& pending, std::string* error);
// Adds the class and the classes it requires, required ones first; returns the requested component.
Tessaly::Component* AddComponentWithRequirements(GameObject& gameObject, int32_t classID, void* scriptClass,
                                                 std::string* error);
// No rule checks.
Tessaly::Component* AddComponentInternal(GameObject& gameObject, int32_t classID, void* scriptClass, Object* script,
                                         std::string* error);
Tessaly::Component* CreateComponentOfClass(int32_t classID, std::string* error);
bool CanRemoveComponent(Tessaly::Component& component, std::string* error);

// Installs the unchecked add into the object model (the game object's missing-transform rule).
void InstallAddComponentUnchecked();
