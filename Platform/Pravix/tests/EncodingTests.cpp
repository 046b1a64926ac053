#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/Exceptions.h"

namespace
{
pravix::Array<uint8_t>* Bytes(const std::string& text)
{
    pravix::Array<uint8_t>* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(text.size()));
    for (size_t i = 0; i < text.size(); i++)
        bytes->Data()[i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

std::string Text(pravix::Array<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}

std::string Text(pravix::String* text)
{
    return text->ToUTF8();
}

TEST(EncodingTest, CharsetNamesFindTheirSets)
{
    EXPECT_EQ(pravix::Encoding::GetEncoding(pravix::Str("ISO-8859-1"))->CodePage(), 28591);
    EXPECT_EQ(pravix::Encoding::GetEncoding(pravix::Str("UTF-8"))->CodePage(), 65001);
    EXPECT_THROW(pravix::Encoding::GetEncoding(pravix::Str("x-klingon")), pravix::ArgumentException*);
    pravix::Ref<pravix::Array<uint8_t>> latin = Bytes("caf\xE9");
    EXPECT_EQ(Text(pravix::Encoding::GetEncoding(pravix::Str("latin1"))->GetString(latin.Get())), "caf\xC3\xA9");
    EXPECT_EQ(Text(pravix::Encoding::ASCII()->GetString(latin.Get())), "caf?");
    EXPECT_EQ(Text(pravix::Encoding::UTF8()->GetString(latin.Get())), "caf\xEF\xBF\xBD");
}
TEST(EncodingTest, EachSetWritesWhatItCanHold)
{
    pravix::String* text = pravix::Str("a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Text(pravix::Encoding::UTF8()->GetBytes(text)), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Text(pravix::Encoding::ASCII()->GetBytes(text)), "a??");
    EXPECT_EQ(Text(pravix::Encoding::GetEncoding(pravix::Str("iso-8859-1"))->GetBytes(text)), "a\xE9?");
    pravix::Encoding* big = pravix::Encoding::GetEncoding(pravix::Str("UTF-16BE"));
    EXPECT_EQ(Text(big->GetBytes(text)), std::string("\0a\0\xE9\x20\xAC", 6));
    EXPECT_EQ(Text(big->GetString(big->GetBytes(text))), Text(text));
    EXPECT_EQ(Text(pravix::Encoding::GetEncoding(pravix::Str("utf-16"))->GetBytes(pravix::Str("a"))),
              std::string("a\0", 2));
}
} // namespace
