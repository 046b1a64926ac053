#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Base64.h"
#include "Platform/Pravix/BinaryReader.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/MemoryStream.h"

namespace pravixtests
{
namespace
{
pravix::Array<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(text.size()));
    for (size_t i = 0; i < text.size(); i++)
        bytes->Data()[i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

std::string Text(pravix::Array<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->Length()));
}

TEST(ClassLibraryBase64, EncodesWithPaddingAndDecodesBack)
{
    const std::pair<const char*, const char*> cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(pravix::Convert::ToBase64String(Bytes(plain))->ToUTF8(), encoded);
        EXPECT_EQ(Text(pravix::Convert::FromBase64String(pravix::Str(encoded))), plain);
    }
    EXPECT_EQ(Text(pravix::Convert::FromBase64String(pravix::Str(" Zm9v\nYg== "))), "foob") << "white space skipped";
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm*v", "=Zm9"})
        EXPECT_THROW(pravix::Convert::FromBase64String(pravix::Str(bad)), pravix::FormatException*) << bad;
}

TEST(ClassLibraryBinary, IntegersAreLittleEndianAndStringsCarryASevenBitLength)
{
    auto* stream = pravix::NewObject<pravix::MemoryStream>();
    auto* writer = pravix::NewObject<pravix::BinaryWriter>(stream);
    writer->WriteUInt16(0x0102);
    writer->WriteInt32(-2);
    writer->WriteUInt64(0x0807060504030201ull);
    const std::string longText(200, 'x');
    writer->WriteString(pravix::Str(longText.c_str()));
    writer->WriteString(pravix::Str("\xc3\xa9"));
    const std::string bytes = Text(stream->ToArray());
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x02\x01\xfe\xff\xff\xff\x01\x02\x03\x04\x05\x06\x07\x08", 14));
    EXPECT_EQ(bytes.substr(14, 2), std::string("\xc8\x01", 2)) << "200 in two groups";
    EXPECT_EQ(bytes.substr(216, 1), std::string("\x02", 1)) << "the UTF-8 byte count";

    auto* reader = pravix::NewObject<pravix::BinaryReader>(pravix::NewObject<pravix::MemoryStream>(stream->ToArray()));
    EXPECT_EQ(reader->ReadUInt16(), 0x0102);
    EXPECT_EQ(reader->ReadInt32(), -2);
    EXPECT_EQ(reader->ReadUInt64(), 0x0807060504030201ull);
    EXPECT_EQ(reader->ReadString()->ToUTF8(), longText);
    EXPECT_EQ(reader->ReadString()->ToUTF8(), "\xc3\xa9");
    EXPECT_THROW(reader->ReadByte(), pravix::EndOfStreamException*);

    auto* claims = pravix::NewObject<pravix::BinaryReader>(
        pravix::NewObject<pravix::MemoryStream>(Bytes(std::string("\xff\xff\xff\x7f", 4) + "ab")));
    EXPECT_THROW(claims->ReadString(), pravix::EndOfStreamException*) << "a length beyond the bytes left";
    auto* endless = pravix::NewObject<pravix::BinaryReader>(
        pravix::NewObject<pravix::MemoryStream>(Bytes("\xff\xff\xff\xff\xff\x01")));
    EXPECT_THROW(endless->ReadString(), pravix::FormatException*);
}
} // namespace
} // namespace pravixtests
