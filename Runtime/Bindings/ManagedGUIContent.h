#pragma once
#include "Runtime/IMGUI/GUIContent.h"
#include "managed/engine/GUIContent.h"

// A managed GUI content in the shared native record (ConvertGUIContent): null logs its warning and yields
// empty content. Valid until the next conversion.
const GUIContent& ConvertManagedGUIContent(TessalyEngine::GUIContent* content);
// The same into the prefix label's own record.
const GUIContent& ConvertManagedPrefixLabelContent(TessalyEngine::GUIContent* content);
