#include "Runtime/CloudServices/CloudServiceEvent.h"

#include <string>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
// The event's own members as the object under "msg".
struct EventMembers
{
    CloudServiceEvent& event;

    void Transfer(JsonWriteTransfer& transfer) { event.WriteFields(transfer); }
};

// The versioned type: "prefix.name.vN", or "name.vN" without a prefix.
std::string VersionedType(const char* prefix, const EngineString& name, uint32_t version)
{
    if (prefix != nullptr)
        return FormatToString("%s.%s.v%u", prefix, name.c_str(), version);
    return FormatToString("%s.v%u", name.c_str(), version);
}
} // namespace

CloudServiceEvent::CloudServiceEvent(const char* name, uint32_t flags) : m_Name(name), m_Flags(flags) {}

void CloudServiceEvent::WriteFields(JsonWriteTransfer& transfer)
{
    transfer.Transfer(m_Timestamp, "ts");
}

void CloudServiceEvent::WriteEnvelope(CloudServiceEvent& event, CloudEventRecord& record, uint32_t version,
                                      const char* prefix)
{
    JsonWriteTransfer transfer;
    if (version != 0)
    {
        const std::string type = VersionedType(prefix, event.GetName(), version);
        transfer.Transfer(type, "type");
        EventMembers members{event};
        transfer.Transfer(members, "msg");
    }
    else
    {
        transfer.Transfer(event.GetName(), "type");
        event.WriteFields(transfer);
    }
    transfer.OutputToText(record.text);
    record.flags = event.GetFlags();
}
} // namespace TessalyEngine::CloudWebService
