#include "managed/engine/WWWForm.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/MemoryStream.h"
#include "managed/engine/Random.h"
#include "managed/engine/WWWTranscoder.h"

ENGINE_CLASS(WWWForm, pravix::Object)
{
    using TessalyEngine::WWWForm;
    c.Method("GetData", &WWWForm::GetData);
}

namespace TessalyEngine
{
using pravix::Array;
using pravix::Ref;
using pravix::String;

namespace wwwformdetail
{
constexpr int32_t kBoundaryLength = 40;
constexpr uint8_t kPngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

void WriteText(pravix::MemoryStream& stream, const char* text, pravix::Encoding* encoding)
{
    Ref<Array<uint8_t>> bytes = encoding->GetBytes(pravix::Str(text));
    stream.Write(bytes->Data(), static_cast<int32_t>(bytes->Length()));
}

void WriteBytes(pravix::MemoryStream& stream, Array<uint8_t>* bytes)
{
    stream.Write(bytes->Data(), static_cast<int32_t>(bytes->Length()));
}

// Written as it stands when it is printable ASCII that neither opens an encoded word nor could end or
// escape its quoted parameter; otherwise as one UTF-8 encoded word.
void WriteHeaderWord(pravix::MemoryStream& stream, String* text)
{
    pravix::Encoding* utf8 = pravix::Encoding::UTF8();
    Ref<String> word = text;
    const bool plain = WWWTranscoder::SevenBitClean(word.Get(), utf8) && !word->Contains(pravix::Str("=?")) &&
                       word->IndexOf(u'"') < 0 && word->IndexOf(u'\\') < 0;
    if (!plain)
        word = String::Concat(String::Concat(pravix::Str("=?utf-8?Q?"), WWWTranscoder::QPEncode(word.Get(), utf8)),
                              pravix::Str("?="));
    WriteBytes(stream, utf8->GetBytes(word.Get()));
}
} // namespace wwwformdetail

WWWForm::WWWForm()
    : m_FormData(pravix::New<pravix::List<Ref<Array<uint8_t>>>>()),
      m_FieldNames(pravix::New<pravix::List<Ref<String>>>()), m_FileNames(pravix::New<pravix::List<Ref<String>>>()),
      m_Types(pravix::New<pravix::List<Ref<String>>>()), m_Boundary(Array<uint8_t>::New(wwwformdetail::kBoundaryLength))
{
    // Digits, then upper-case, then lower-case letters: 62 kinds of byte.
    for (int32_t i = 0; i < wwwformdetail::kBoundaryLength; i++)
    {
        int32_t r = Random::Range(48, 110);
        if (r >= 58)
            r += 7;
        if (r > 90)
            r += 6;
        m_Boundary->Data()[i] = static_cast<uint8_t>(r);
    }
}

void WWWForm::AddField(String* fieldName, String* value)
{
    AddField(fieldName, value, pravix::Encoding::UTF8());
}

void WWWForm::AddField(String* fieldName, String* value, pravix::Encoding* encoding)
{
    Ref<pravix::Encoding> set = encoding;
    m_FieldNames->Add(fieldName);
    m_FileNames->Add(nullptr);
    m_FormData->Add(set->GetBytes(value));
    m_Types->Add(
        String::Concat(String::Concat(pravix::Str("text/plain; charset=\""), set->WebName()), pravix::Str("\"")));
}

void WWWForm::AddBinaryData(String* fieldName, Array<uint8_t>* contents, String* fileName, String* mimeType)
{
    m_ContainsFiles = true;
    Ref<Array<uint8_t>> data = contents;
    bool png = data->Length() > 8;
    for (int32_t i = 0; png && i < 8; i++)
        png = data->Data()[i] == wwwformdetail::kPngSignature[i];
    if (fileName == nullptr)
        fileName = String::Concat(fieldName, pravix::Str(png ? ".png" : ".dat"));
    if (mimeType == nullptr)
        mimeType = pravix::Str(png ? "image/png" : "application/octet-stream");
    m_FieldNames->Add(fieldName);
    m_FileNames->Add(fileName);
    m_FormData->Add(data);
    m_Types->Add(mimeType);
}

WWWHeaders* WWWForm::GetHeaders()
{
    Ref<WWWHeaders> headers = pravix::New<WWWHeaders>();
    if (m_ContainsFiles)
        headers->Set(pravix::Str("Content-Type"),
                     String::Concat(String::Concat(pravix::Str("multipart/form-data; boundary=\""),
                                                   pravix::Encoding::UTF8()->GetString(m_Boundary.Get())),
                                    pravix::Str("\"")));
    else
        headers->Set(pravix::Str("Content-Type"), pravix::Str("application/x-www-form-urlencoded"));
    return headers.Get();
}

Array<uint8_t>* WWWForm::GetData()
{
    using namespace wwwformdetail;
    Ref<pravix::MemoryStream> body = pravix::New<pravix::MemoryStream>();
    pravix::Encoding* ascii = WWW::DefaultEncoding();
    pravix::Encoding* utf8 = pravix::Encoding::UTF8();
    const int32_t count = m_FormData->Count();
    if (m_ContainsFiles)
    {
        for (int32_t i = 0; i < count; i++)
        {
            WriteText(*body, "\r\n--", ascii);
            WriteBytes(*body, m_Boundary.Get());
            WriteText(*body, "\r\nContent-Type: ", ascii);
            WriteBytes(*body, utf8->GetBytes((*m_Types)[i].Get()));
            WriteText(*body, "\r\nContent-disposition: form-data; name=\"", ascii);
            WriteHeaderWord(*body, (*m_FieldNames)[i].Get());
            WriteText(*body, "\"", ascii);
            if (String* fileName = (*m_FileNames)[i].Get())
            {
                WriteText(*body, "; filename=\"", ascii);
                WriteHeaderWord(*body, fileName);
                WriteText(*body, "\"", ascii);
            }
            WriteText(*body, "\r\n\r\n", ascii);
            WriteBytes(*body, (*m_FormData)[i].Get());
        }
        WriteText(*body, "\r\n--", ascii);
        WriteBytes(*body, m_Boundary.Get());
        WriteText(*body, "--\r\n", ascii);
    }
    else
    {
        for (int32_t i = 0; i < count; i++)
        {
            if (i > 0)
                WriteText(*body, "&", ascii);
            WriteBytes(*body, WWWTranscoder::URLEncode(utf8->GetBytes((*m_FieldNames)[i].Get())));
            WriteText(*body, "=", ascii);
            WriteBytes(*body, WWWTranscoder::URLEncode((*m_FormData)[i].Get()));
        }
    }
    return body->ToArray();
}
} // namespace TessalyEngine
