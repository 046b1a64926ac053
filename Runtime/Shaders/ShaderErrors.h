#pragma once
#include <cstdint>
#include <set>

#include "Runtime/Core/Containers/EngineString.h"

// One message of a shader's error set: the message, the file it names, a further text, the line, the
// caller's number, whether it is a warning, and the platform it came from.
struct ShaderErrorRecord
{
    EngineString message;
    EngineString messageDetails;
    EngineString file;
    int32_t line = -1;
    int32_t platform = 0;
    uint8_t warning = 0;
    uint8_t runtime = 0;

    // By the warning flag, the file, the platform, the line, then the message: a second record that differs
    // only in its details counts as the same.
    bool operator<(const ShaderErrorRecord& other) const;
};

// The messages of one shader, each kept once.
class ShaderErrors
{
public:
    void Add(const ShaderErrorRecord& record) { m_Records.insert(record); }
    const std::set<ShaderErrorRecord>& GetRecords() const { return m_Records; }
    bool IsEmpty() const { return m_Records.empty(); }

private:
    std::set<ShaderErrorRecord> m_Records;
};
