#pragma once
#include <string>

#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"

// The stored geometry of a sprite that shows a rectangle of a picture as one quad: the JSON form of the
// Sprite's fields the tool fills in when a source leaves the geometry out. The rectangle is the source's
// "m_Rect" (texture pixels, lower-left origin) or, when it gives none or an empty one, the whole picture of
// pictureWidth x pictureHeight; "m_Pivot" (fractions of the rectangle) and "m_PixelsToUnits" come from the
// source or a new sprite's values. The quad's corners sit around the pivot in world units, its two
// triangles clockwise seen from -z, and its texture coordinates follow from the texture rectangle as the
// runtime derives them after loading. False with the reason when the rectangle is empty or leaves the
// picture, or the pixels per unit are not above 0.
bool BuildSpriteQuadFields(const JsonValue* fields, int pictureWidth, int pictureHeight, JsonDocument& generated,
                           std::string& reason);
