#pragma once

namespace TextRendering
{
class Font;

// The built-in "Arial.ttf": a dynamic font, with its own material (the font texture as "_MainTex") and
// alpha texture, all three hidden and never saved, made at the first call from the font file the
// engine is built with. Null, after logging, when that file cannot be read. Main thread only.
Font* GetBuiltinFont();
// Destroys the three when they still exist; the next call makes them again.
void DestroyBuiltinFont();
} // namespace TextRendering
