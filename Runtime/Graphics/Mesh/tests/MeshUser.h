#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"

// Stands in for a renderer that draws a mesh: links itself to the mesh's users and records the mesh
// messages it hears, by name.
class MeshUser : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(MeshUser)

public:
    MeshUser(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode), node(this) {}

    // Numbers the handlers of the three mesh messages; the registry must be rebuilt around it.
    static void RegisterHandlers();

    UserListNode node;
    std::vector<std::string> heard;
    // Runs after each message is recorded.
    std::function<void(MeshUser&)> onMessage;
};
