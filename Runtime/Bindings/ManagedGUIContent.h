#pragma once
#include "managed/engine/GUIContent.h"

struct GUIContent;

// A managed GUI content in the shared native record (ConvertGUIContent): null logs its warning and yields
// empty content. Valid until the next conversion.
const GUIContent& ConvertManagedGUIContent(TessalyEngine::GUIContent* content);
// The same into the prefix label's own record.
const GUIContent& ConvertManagedPrefixLabelContent(TessalyEngine::GUIContent* content);
