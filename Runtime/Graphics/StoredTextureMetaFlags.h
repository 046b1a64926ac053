#pragma once
#include <cstdint>

// The meta flag the stored sizes of textures carry: shown to the editor, never edited there.
constexpr uint32_t kMetaStoredSizeNotEditable = 0x10;
