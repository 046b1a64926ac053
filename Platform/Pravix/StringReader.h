#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.IO.StringReader's lines: a line ends at a line feed, a carriage return, or the two together.
class StringReader : public Object
{
    PRAVIX_OBJECT(StringReader, Object)
public:
    // Null reads as the empty text.
    explicit StringReader(String* text) : m_Text(text == nullptr ? String::Empty() : text) {}

    // The next line without its end, or null after the last one. A text ending in a line end has no
    // empty line after it.
    String* ReadLine();

private:
    Ref<String> m_Text;
    int32_t m_Position = 0;
};
} // namespace pravix
