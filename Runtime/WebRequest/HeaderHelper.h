#pragma once
#include <map>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/WebRequest/WebRequestResult.h"

// Orders header names as HTTP compares them: ASCII letters without regard to case, every other
// byte as an unsigned value, a prefix before the longer name.
struct HeaderNameLess
{
    bool operator()(const EngineString& a, const EngineString& b) const;
};

// The header fields of a request or of one response, keyed without regard to letter case; a key
// keeps the spelling of its first insertion. Plain data owned by its request; no locking.
class HeaderHelper
{
public:
    using FieldMap = std::map<EngineString, EngineString, HeaderNameLess>;

    // Checks name, then value, then the names scripts may not set; stores (replacing) only when all
    // pass.
    WebRequestResult SetRequestHeader(const char* name, const char* value);
    // Without replace a second value is appended after a comma, as repeated fields combine.
    void SetHeader(const char* name, const char* value, bool replace);
    // Null when absent; valid until the field changes.
    const EngineString* FindHeader(const char* name) const;
    // Adds the "Name: value" lines of a block the connection delivered; malformed lines are skipped.
    void ParseHeaderText(const char* text);
    // "Name: value\r\n" for every field in key order.
    EngineString GetHeaderText() const;

    const FieldMap& GetFields() const { return m_Fields; }
    void Clear() { m_Fields.clear(); }

    static bool IsValidName(const char* name);
    // The request form: quoted strings and folded lines, no comments, printable ASCII only.
    static bool IsValidValue(const char* value);
    static bool IsForbiddenRequestName(const char* name);

private:
    FieldMap m_Fields;
};
