#pragma once
#include <cstdint>

struct ClassTypeRecord;

namespace TextRendering
{
class Font;

// The instance id the built-in resources give the object of that class and name, 0 for none.
using BuiltinInstanceIDLookup = int32_t (*)(const ClassTypeRecord& type, const char* name);

// The built-in "Arial.ttf": a dynamic font, with its own material (the font texture as "_MainTex") and
// alpha texture, all three hidden, never saved and never unloaded, from the font file the engine is
// built with. Made once, at the ids the lookup gives (new ids where it gives none or another object holds
// one), so that looking the built-in resources up by name finds them; the engine's graphics start-up makes
// them. Main thread only.
void CreateBuiltinFont(BuiltinInstanceIDLookup lookup);
// The font CreateBuiltinFont made, made first without resource ids when it has not run; null when the
// font file cannot be read, which is logged once.
Font* GetBuiltinFont();
// Destroys the three when they still exist; the next call makes them again (and reads the font file
// again after it could not).
void DestroyBuiltinFont();
} // namespace TextRendering
