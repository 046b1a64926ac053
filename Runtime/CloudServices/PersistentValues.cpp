#include "Runtime/CloudServices/PersistentValues.h"

#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
template <class TransferFunction> void TransferBaseMembers(BasePersistentValues& values, TransferFunction& transfer)
{
    transfer.Transfer(values.m_ConfigEtag, "config_etag");
    transfer.Transfer(values.m_AppInfoHash, "app_info_hash");
    transfer.Transfer(values.m_AppInstalled, "app_installed");
    transfer.Transfer(values.m_EngineVersion, "engine_ver");
    transfer.Transfer(values.m_AppVersion, "app_ver");
}

template <class TransferFunction> void TransferOwnMembers(PersistentValues& values, TransferFunction& transfer)
{
    transfer.Transfer(values.m_CustomEventTime, "custom_event_time");
    transfer.Transfer(values.m_CustomEventCount, "custom_event_count");
}
} // namespace

void BasePersistentValues::Reset()
{
    m_AppInfoHash = 0;
    m_AppInstalled = false;
    m_ConfigEtag.clear();
}

void BasePersistentValues::ReadJson(JsonReadTransfer& reader)
{
    TransferBaseMembers(*this, reader);
}

void BasePersistentValues::WriteJson(JsonWriteTransfer& writer)
{
    TransferBaseMembers(*this, writer);
}

void PersistentValues::Reset()
{
    BasePersistentValues::Reset();
    m_CustomEventTime = 0;
    m_CustomEventCount = 0;
}

void PersistentValues::ReadJson(JsonReadTransfer& reader)
{
    BasePersistentValues::ReadJson(reader);
    TransferOwnMembers(*this, reader);
}

void PersistentValues::WriteJson(JsonWriteTransfer& writer)
{
    BasePersistentValues::WriteJson(writer);
    TransferOwnMembers(*this, writer);
}

EngineString PersistentValues::ToJsonText()
{
    JsonWriteTransfer writer;
    WriteJson(writer);
    EngineString text;
    writer.OutputToText(text);
    return text;
}

bool PersistentValues::FromJsonText(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    JsonReadTransfer reader(text);
    ReadJson(reader);
    return true;
}
} // namespace TessalyEngine::CloudWebService
