#include "managed/game/uitoolkit/text/TextByteReader.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TextByteReader, pravix::Object) {}

namespace Game
{
namespace
{
constexpr pravix::TextConstant<"//"> CommentPrefix{};
constexpr pravix::TextConstant<"\\n"> EscapedLineBreak{};
constexpr pravix::TextConstant<"\n"> LineBreak{};
constexpr pravix::TextConstant<"\"\""> EscapedQuote{};
constexpr pravix::TextConstant<"\""> Quote{};
} // namespace

TextByteReader* TextByteReader::Open(pravix::String* path)
{
    try
    {
        return pravix::NewObject<TextByteReader>(pravix::File::ReadAllBytes(path));
    }
    catch (pravix::IOException*)
    {
        return nullptr;
    }
    catch (pravix::ArgumentException*)
    {
        return nullptr;
    }
}

pravix::String* TextByteReader::ReadLine(bool skipEmpty)
{
    const int32_t length = buffer ? buffer->Length() : 0;
    const uint8_t* bytes = length > 0 ? buffer->Data() : nullptr;
    if (skipEmpty)
    {
        while (position < length && bytes[position] < 32)
            position++;
    }
    if (position >= length)
    {
        position = length;
        return nullptr;
    }
    int32_t end = position;
    while (end < length && bytes[end] != 10 && bytes[end] != 13)
        end++;
    pravix::String* line = pravix::UTF8Encoding::GetString(bytes + position, end - position);
    position = end + 1;
    return line;
}

pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>* TextByteReader::ReadDictionary()
{
    auto* entries = pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>>();
    while (CanRead())
    {
        pravix::String* line = ReadLine(true);
        if (line == nullptr)
            break;
        if (line->StartsWith(CommentPrefix()))
            continue;
        auto* parts = line->Split(u'=', 2, pravix::kSplitRemoveEmptyEntries);
        if (parts->Length() != 2)
            continue;
        pravix::String* value = parts->Data()[1]->Trim()->Replace(EscapedLineBreak(), LineBreak());
        entries->Set(parts->Data()[0]->Trim(), value);
    }
    return entries;
}

TextByteReader::Fields* TextByteReader::ReadCsvRow()
{
    if (!s_RowFields)
        s_RowFields = pravix::NewObject<Fields>();
    Fields* fields = s_RowFields;
    fields->Clear();
    bool quoted = false;
    pravix::String* row = pravix::String::Empty();
    int32_t start = 0;
    auto field = [&](int32_t end, bool unescape)
    {
        pravix::String* text = row->Substring(start, end - start);
        fields->Add(unescape ? text->Replace(EscapedQuote(), Quote()) : text);
    };
    while (CanRead())
    {
        pravix::String* line = ReadLine(!quoted);
        if (line == nullptr)
            return nullptr;
        line = line->Replace(EscapedLineBreak(), LineBreak());
        if (quoted)
            row = pravix::String::Concat(pravix::String::Concat(row, LineBreak()), line);
        else
        {
            row = line;
            start = 0;
        }
        const int32_t length = row->Length();
        const char16_t* text = row->Chars();
        for (int32_t i = start; i < length; i++)
        {
            if (text[i] == u'"')
            {
                if (!quoted)
                {
                    start = i + 1;
                    quoted = true;
                }
                else if (i + 1 == length)
                {
                    field(i, true);
                    return fields;
                }
                else if (text[i + 1] != u'"')
                {
                    field(i, true);
                    quoted = false;
                    if (text[i + 1] == u',')
                        start = ++i + 1;
                }
                else
                    i++;
            }
            else if (text[i] == u',' && !quoted)
            {
                field(i, false);
                start = i + 1;
            }
        }
        if (start < length)
        {
            if (quoted)
                continue;
            field(length, false);
        }
        return fields;
    }
    return nullptr;
}
} // namespace Game
