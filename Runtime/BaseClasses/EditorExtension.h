#pragma once
#include "Runtime/BaseClasses/Object.h"

// The common base of game objects, components and named assets. Adds no state.
class EditorExtension : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(EditorExtension)

public:
    EditorExtension(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode) {}
};
