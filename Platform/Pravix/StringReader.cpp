#include "Platform/Pravix/StringReader.h"

PRAVIX_DEFINE_CLASS(pravix::StringReader, pravix::Object, "mscorlib.dll", "System.IO", "StringReader") {}

namespace pravix
{
String* StringReader::ReadLine()
{
    const int32_t length = m_Text->Length();
    if (m_Position >= length)
        return nullptr;
    const char16_t* units = m_Text->Chars();
    int32_t end = m_Position;
    while (end < length && units[end] != u'\n' && units[end] != u'\r')
        end++;
    String* line = m_Text->Substring(m_Position, end - m_Position);
    m_Position = end < length && units[end] == u'\r' && end + 1 < length && units[end + 1] == u'\n' ? end + 2 : end + 1;
    return line;
}
} // namespace pravix
