#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

class JsonReadTransfer;
class JsonWriteTransfer;

namespace TessalyEngine::CloudWebService
{
// What the connect client keeps between runs, stored as JSON text.
class BasePersistentValues
{
public:
    virtual ~BasePersistentValues() = default;

    // Forgets the install and the accepted configuration; the recorded versions are kept, so an
    // update is still told from a first install.
    virtual void Reset();
    // An absent member keeps its field.
    virtual void ReadJson(JsonReadTransfer& reader);
    virtual void WriteJson(JsonWriteTransfer& writer);

    EngineString m_ConfigEtag;
    EngineString m_EngineVersion;
    EngineString m_AppVersion;
    uint32_t m_AppInfoHash = 0;
    bool m_AppInstalled = false;
};

class PersistentValues : public BasePersistentValues
{
public:
    void Reset() override;
    void ReadJson(JsonReadTransfer& reader) override;
    void WriteJson(JsonWriteTransfer& writer) override;

    EngineString ToJsonText();
    // False, with nothing changed, for an empty text.
    bool FromJsonText(const char* text);

    // Milliseconds since 1970 at which the current one-hour custom-event window began.
    uint64_t m_CustomEventTime = 0;
    uint32_t m_CustomEventCount = 0;
};
} // namespace TessalyEngine::CloudWebService
