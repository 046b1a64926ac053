#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/text/TextByteReader.h"

namespace Game
{
namespace
{
TextByteReader* Over(const std::string& text)
{
    auto* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(text.size()));
    if (!text.empty())
        std::memcpy(bytes->Data(), text.data(), text.size());
    return pravix::NewObject<TextByteReader>(bytes);
}

class TextByteReading : public UiToolkitTest
{
};

using Rows = std::vector<std::vector<std::string>>;

Rows ReadRows(TextByteReader* reader)
{
    Rows rows;
    while (TextByteReader::Fields* fields = reader->ReadCsvRow())
    {
        std::vector<std::string> row;
        for (int32_t i = 0; i < fields->count; i++)
            row.push_back(fields->GetAt(i)->ToUTF8());
        rows.push_back(row);
    }
    return rows;
}

TEST_F(TextByteReading, LinesEndAtEitherBreakAndEmptyOnesCanBeSkipped)
{
    TextByteReader* skipping = Over("one\r\n\r\ntwo \xe2\x82\xac\nthree");
    std::vector<std::string> lines;
    while (pravix::String* line = skipping->ReadLine())
        lines.push_back(line->ToUTF8());
    EXPECT_EQ((std::vector<std::string>{"one", "two \xe2\x82\xac", "three"}), lines);
    EXPECT_FALSE(skipping->CanRead());

    TextByteReader* keeping = Over("a\r\nb");
    EXPECT_EQ("a", keeping->ReadLine(false)->ToUTF8());
    EXPECT_EQ("", keeping->ReadLine(false)->ToUTF8());
    EXPECT_EQ("b", keeping->ReadLine(false)->ToUTF8());
    EXPECT_EQ(nullptr, keeping->ReadLine(false));

    EXPECT_FALSE(pravix::NewObject<TextByteReader>(static_cast<pravix::Array<uint8_t>*>(nullptr))->CanRead());
    EXPECT_EQ(nullptr, TextByteReader::Open(pravix::Str("/nonexistent/table.csv")));
}

TEST_F(TextByteReading, KeyValueLines)
{
    auto* entries = Over("// comment\nname = Tessa \nmulti=line\\nbreak\nnovalue =\n= nokey\nplain\nname=again\n"
                         "a=b=c\r\n")
                        ->ReadDictionary();
    std::map<std::string, std::string> read;
    for (const char* key : {"name", "multi", "novalue", "a", "plain", "// comment"})
    {
        pravix::Ref<pravix::String> value;
        if (entries->TryGetValue(pravix::Str(key), value))
            read[key] = value->ToUTF8();
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"name", "again"}, {"multi", "line\nbreak"}, {"a", "b=c"}}), read);
    EXPECT_EQ(3, entries->Count());
}

TEST_F(TextByteReading, RowsAndQuotedFields)
{
    struct Case
    {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"a,b,", {{"a", "b"}}},
        {"\"x,y\",z", {{"x,y", "z"}}},
        {"\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
        {"\"two\nlines\",end\nnext", {{"two\nlines", "end"}, {"next"}}},
        {"\"gap\n\nafter\"", {{"gap\n\nafter"}}},
        {"a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"k,one\\ntwo", {{"k", "one\ntwo"}}},
        {"\"open\nnever closed", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rows, ReadRows(Over(c.text))) << c.text;
}
} // namespace
} // namespace Game
