#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2.h"

class Object;

// The cursor the player settings name as the default: its texture's instance ID (0 for none) and its
// hotspot. No screen of this platform shows a cursor, so the record is all there is of it. Main thread.
struct DefaultCursor
{
    int32_t textureID = 0;
    Vector2f hotspot = Vector2f(0.0f, 0.0f);
};

// Creates the record on first use.
void SetDefaultCursor(Object* texture, const Vector2f& hotspot);
// Null until a default cursor has been set.
const DefaultCursor* GetDefaultCursor();
