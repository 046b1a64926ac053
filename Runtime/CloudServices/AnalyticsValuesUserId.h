#pragma once
#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// The user id an earlier analytics run kept in its "values" file under the project's folder (or its
// former place under "Cloud"); empty when there is no file or it holds no complete id.
EngineString ReadAnalyticsValuesUserId(const char* persistentDataPath, const char* cloudProjectId);
} // namespace TessalyEngine::CloudWebService
