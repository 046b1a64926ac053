#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"

// A JSON text parsed for authoring: every value keeps the line it starts on, so that whoever checks
// the values can say where a mistake is. Accepts NaN and the infinities, as the JSON writer gives them.
// One thread; values live as long as the document.
class JsonSourceDocument
{
public:
    JsonSourceDocument() = default;
    JsonSourceDocument(const JsonSourceDocument&) = delete;
    JsonSourceDocument& operator=(const JsonSourceDocument&) = delete;

    // False when the text is not JSON; ErrorLine and ErrorReason say why.
    bool Parse(const char* text, size_t length);
    size_t ErrorLine() const { return m_ErrorLine; }
    const char* ErrorReason() const { return m_ErrorReason; }

    const JsonValue& Root() const { return m_Document; }
    // The line (from 1) the value starts on; 0 for a value not of this document.
    size_t LineOf(const JsonValue& value) const;

private:
    JsonDocument m_Document;
    std::unordered_map<const JsonValue*, uint32_t> m_Lines;
    size_t m_ErrorLine = 0;
    const char* m_ErrorReason = "";
};

// The member's value when the value is an object that has it, else null.
inline const JsonValue* FindJsonMember(const JsonValue* object, const char* name)
{
    if (object == nullptr || !object->IsObject())
        return nullptr;
    const auto member = object->FindMember(name);
    return member != object->MemberEnd() ? &member->value : nullptr;
}
