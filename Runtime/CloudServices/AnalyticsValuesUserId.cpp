#include "Runtime/CloudServices/AnalyticsValuesUserId.h"

#include <string>
#include <string_view>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
bool ReadValuesFile(EngineString& text, const std::string& folder)
{
    return ReadTextFile(text, (folder + "/values").c_str());
}
} // namespace

EngineString ReadAnalyticsValuesUserId(const char* persistentDataPath, const char* cloudProjectId)
{
    EngineString text;
    if (!ReadValuesFile(text, FormatToString("%s/Tessaly/%s/Analytics", persistentDataPath, cloudProjectId)) &&
        !ReadValuesFile(text, FormatToString("%s/Tessaly/%s/Cloud/Analytics", persistentDataPath, cloudProjectId)))
        return EngineString();
    constexpr std::string_view kMarker = "\"userid\":\"";
    const std::string_view content(text.data(), text.size());
    const size_t start = content.find(kMarker);
    if (start == std::string_view::npos)
        return EngineString();
    const size_t idStart = start + kMarker.size();
    const size_t end = content.find('"', idStart);
    if (end == std::string_view::npos)
        return EngineString();
    return EngineString(content.substr(idStart, end - idStart));
}
} // namespace TessalyEngine::CloudWebService
