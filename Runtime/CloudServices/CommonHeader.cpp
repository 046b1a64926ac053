#include "Runtime/CloudServices/CommonHeader.h"

#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
void WriteWhenNotEmpty(JsonWriteTransfer& writer, const EngineString& value, const char* name)
{
    if (!value.empty())
        writer.Transfer(value, name);
}
} // namespace

EngineString CommonHeader::ToJsonText() const
{
    JsonWriteTransfer writer;
    writer.Transfer(appId, "appid");
    writer.Transfer(userId, "userid");
    writer.Transfer(sessionId, "sessionid");
    writer.Transfer(sdkVersion, "sdk_ver");
    if (debugDevice)
        writer.Transfer(debugDevice, "debug_device");
    writer.Transfer(platform, "platform");
    writer.Transfer(platformId, "platformid");
    WriteWhenNotEmpty(writer, cloudUserId, "clouduserid");
    WriteWhenNotEmpty(writer, cloudProjectId, "cloudprojectid");
    WriteWhenNotEmpty(writer, organizationId, "organizationid");
    WriteWhenNotEmpty(writer, localProjectId, "localprojectid");
    WriteWhenNotEmpty(writer, machineId, "machineid");
    WriteWhenNotEmpty(writer, deviceId, "deviceid");
    EngineString text;
    writer.OutputToText(text);
    return text;
}
} // namespace TessalyEngine::CloudWebService
