#pragma once
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.GUIUtility: what the GUI's controls share.
class GUIUtility
{
public:
    // The text that copying leaves for pasting, shared by the whole process.
    static pravix::String* GetSystemCopyBuffer();
    static void SetSystemCopyBuffer(pravix::String* value);
};
} // namespace TessalyEngine
