#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/WWW.h"

namespace TessalyEngine
{
// TessalyEngine.WWWForm: a request body of named fields, URL-encoded, or multipart once a binary part is
// added; its boundary is drawn at construction, so every body of one form matches its content type.
class WWWForm : public pravix::Object
{
    PRAVIX_OBJECT(WWWForm, pravix::Object)
public:
    WWWForm();

    void AddField(pravix::String* fieldName, pravix::String* value);
    void AddField(pravix::String* fieldName, pravix::String* value, pravix::Encoding* encoding);
    // PNG data (more than its 8 signature bytes) gets ".png" and "image/png" when no name or type is
    // given, other data ".dat" and "application/octet-stream". Null contents raise.
    void AddBinaryData(pravix::String* fieldName, pravix::Array<uint8_t>* contents, pravix::String* fileName = nullptr,
                       pravix::String* mimeType = nullptr);

    // One content-type header that matches the body.
    PRAVIX_GETTER(WWWHeaders*, headers, GetHeaders);
    pravix::Array<uint8_t>* GetData();

    PRAVIX_FIELD(m_FormData, pravix::kFieldPrivate, pravix::Ref<pravix::List<pravix::Ref<pravix::Array<uint8_t>>>>);
    PRAVIX_FIELD(m_FieldNames, pravix::kFieldPrivate, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(m_FileNames, pravix::kFieldPrivate, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(m_Types, pravix::kFieldPrivate, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(m_Boundary, pravix::kFieldPrivate, pravix::Ref<pravix::Array<uint8_t>>);
    PRAVIX_FIELD(m_ContainsFiles, pravix::kFieldPrivate, bool) = false;
};
} // namespace TessalyEngine
