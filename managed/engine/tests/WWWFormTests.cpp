#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Pravix/Encoding.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/WWW.h"
#include "managed/engine/WWWForm.h"
#include "managed/engine/WWWTranscoder.h"
#include "managed/engine/WebRequestUtils.h"

namespace
{
using TessalyEngine::WWW;
using TessalyEngine::WWWForm;
using TessalyEngine::WWWTranscoder;

// The engine's generator, as the form draws its boundary from it: these values in turn.
std::vector<int32_t> g_Draws;
size_t g_NextDraw = 0;

pravix::Array<uint8_t>* Bytes(const std::string& text)
{
    pravix::Array<uint8_t>* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(text.size()));
    for (size_t i = 0; i < text.size(); i++)
        bytes->Data()[i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

std::string Text(pravix::Array<uint8_t>* bytes)
{
    return bytes == nullptr ? "<null>" : std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}

std::string Text(pravix::String* text)
{
    return text == nullptr ? "<null>" : text->ToUTF8();
}

std::string Header(TessalyEngine::WWWHeaders* headers, const char* name)
{
    pravix::Ref<pravix::String> value;
    return headers->TryGetValue(pravix::Str(name), value) ? value->ToUTF8() : "<absent>";
}

class WWWFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Draws = {48};
        g_NextDraw = 0;
        pravix::RegisterInternalCall("TessalyEngine.Random::RandomRangeInt(System.Int32,System.Int32)",
                                     reinterpret_cast<const void*>(+[](int32_t min, int32_t max)
                                                                   {
                                                                       EXPECT_EQ(min, 48);
                                                                       EXPECT_EQ(max, 110);
                                                                       return g_Draws[g_NextDraw++ % g_Draws.size()];
                                                                   }));
    }
};

TEST_F(WWWFormTest, TranscodingEscapesAsEachFormatWrites)
{
    struct Case
    {
        std::string input;
        std::string url;
        std::string quotedPrintable;
    };
    const Case cases[] = {
        {"a b", "a+b", "a_b"},
        {"\xE9", "%e9", "=E9"},
        {"x=1&y", "x%3d1%26y", "x=3D1=26y"},
        {"100%_", "100%25_", "100=25=5F"},
        {"?\"\n", "%3f%22%0a", "=3F=22=0A"},
    };
    pravix::Encoding* latin1 = pravix::Encoding::GetEncoding(pravix::Str("ISO-8859-1"));
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(WWWTranscoder::URLEncode(Bytes(c.input))), c.url) << c.input;
        EXPECT_EQ(Text(WWWTranscoder::QPEncode(latin1->GetString(Bytes(c.input)), latin1)), c.quotedPrintable)
            << c.input;
    }
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(Bytes(" ~azAZ09")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(Bytes("tab\there")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(pravix::Str("caf\xC3\xA9"), pravix::Encoding::UTF8()));
}

TEST_F(WWWFormTest, FieldsAloneMakeAURLEncodedBody)
{
    pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
    EXPECT_EQ(Text(form->GetData()), "") << "an empty form has an empty body";
    form->AddField(pravix::Str("x"), pravix::Str("1"));
    form->AddField(pravix::Str("y"), pravix::Str("2"));
    EXPECT_EQ(Text(form->GetData()), "x=1&y=2");
    EXPECT_EQ(Header(form->GetHeaders(), "Content-Type"), "application/x-www-form-urlencoded");

    form->AddField(pravix::Str("na me"), pravix::Str("\xC3\xA9 & ="));
    EXPECT_EQ(Text(form->GetData()), "x=1&y=2&na+me=%c3%a9+%26+%3d") << "names and values escape, values as UTF-8";
    EXPECT_EQ(Text((*form->m_Types)[0].Get()), "text/plain; charset=\"utf-8\"");
}

TEST_F(WWWFormTest, TheBoundaryDrawsFortyLettersAndDigits)
{
    g_Draws = {48, 57, 58, 83, 84, 109};
    pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
    EXPECT_EQ(g_NextDraw, 40u);
    const std::string boundary = Text(form->m_Boundary.Get());
    EXPECT_EQ(boundary.size(), 40u);
    EXPECT_EQ(boundary.substr(0, 12), "09AZaz09AZaz");

    form->AddBinaryData(pravix::Str("f"), Bytes("data"));
    EXPECT_EQ(Header(form->GetHeaders(), "Content-Type"), "multipart/form-data; boundary=\"" + boundary + "\"");
}

TEST_F(WWWFormTest, BinaryPartsTakeTheirNamesAndTypesFromTheData)
{
    const std::string signature = "\x89PNG\r\n\x1A\n";
    struct Case
    {
        std::string contents;
        const char* fileName;
        const char* type;
    };
    const Case cases[] = {
        {signature, "f.dat", "application/octet-stream"},
        {signature + "x", "f.png", "image/png"},
        {"\x89PNG\r\n\x1A\x0Bx", "f.dat", "application/octet-stream"},
    };
    for (const Case& c : cases)
    {
        pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
        form->AddBinaryData(pravix::Str("f"), Bytes(c.contents));
        EXPECT_EQ(Text((*form->m_FileNames)[0].Get()), c.fileName) << c.contents.size();
        EXPECT_EQ(Text((*form->m_Types)[0].Get()), c.type) << c.contents.size();
    }

    pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
    form->AddBinaryData(pravix::Str("f"), Bytes("x"), pravix::Str("given.bin"), pravix::Str("text/csv"));
    EXPECT_EQ(Text((*form->m_FileNames)[0].Get()), "given.bin");
    EXPECT_EQ(Text((*form->m_Types)[0].Get()), "text/csv");
    EXPECT_THROW(form->AddBinaryData(pravix::Str("g"), nullptr), pravix::NullReferenceException*);
    EXPECT_EQ(form->m_FieldNames->Count(), 1) << "null contents add nothing";
}

TEST_F(WWWFormTest, NamesThatAreNotPlainASCIIGoAsEncodedWords)
{
    struct Case
    {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"plain", "name=\"plain\""},
        {"caf\xC3\xA9", "name=\"=?utf-8?Q?caf=C3=A9?=\""},
        {"a=?b", "name=\"=?utf-8?Q?a=3D=3Fb?=\""},
        // A quote would end the parameter early and let the rest of the name pose as parameters.
        {"x\"; filename=\"evil", "name=\"=?utf-8?Q?x=22=3B_filename=3D=22evil?=\""},
    };
    for (const Case& c : cases)
    {
        pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
        form->AddBinaryData(pravix::Str(c.name), Bytes("v"), pravix::Str(c.name));
        const std::string body = Text(form->GetData());
        EXPECT_NE(body.find(std::string("form-data; ") + c.written + "; file" + c.written), std::string::npos) << body;
    }
}

// The multipart body as a standard MIME reader sees it: each part's name, file name, type and bytes.
TEST_F(WWWFormTest, AMultipartBodyParsesBackWithAStandardReader)
{
    g_Draws = {48, 60, 100, 109};
    pravix::Ref<WWWForm> form = pravix::New<WWWForm>();
    form->AddField(pravix::Str("title"), pravix::Str("Tide \xC3\xA9"));
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\x01\r\n--\xFF", 7);
    form->AddBinaryData(pravix::Str("shot"), Bytes(png));
    const std::string body = Text(form->GetData());
    const std::string type = Header(form->GetHeaders(), "Content-Type");

    const std::string dir = testing::TempDir();
    const std::string bodyPath = dir + "/www-form-body.bin";
    std::ofstream(bodyPath, std::ios::binary) << "Content-Type: " << type << "\r\nMIME-Version: 1.0\r\n\r\n" << body;
    const std::string scriptPath = dir + "/www-form-read.py";
    std::ofstream(scriptPath) << "import email, sys\n"
                                 "from email import policy\n"
                                 "m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=policy.HTTP)\n"
                                 "print(m.get_content_type(), len(m.get_boundary()), m.get_boundary().isalnum())\n"
                                 "for p in m.iter_parts():\n"
                                 "    print(p.get_param('name', header='content-disposition'), p.get_filename(),\n"
                                 "          p.get_content_type(), p.get_payload(decode=True).hex())\n";
    const std::string outputPath = dir + "/www-form-read.txt";
    ASSERT_EQ(std::system(("python3 " + scriptPath + " " + bodyPath + " > " + outputPath).c_str()), 0);
    std::ifstream output(outputPath);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(output, line))
        lines.push_back(line);
    auto hex = [](const std::string& bytes)
    {
        std::string text;
        char digits[3];
        for (unsigned char b : bytes)
        {
            std::snprintf(digits, sizeof(digits), "%02x", b);
            text += digits;
        }
        return text;
    };
    const std::vector<std::string> expected = {
        "multipart/form-data 40 True",
        "title None text/plain " + hex("Tide \xC3\xA9"),
        "shot shot.png image/png " + hex(png),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(WWWFormTest, HeaderTextParsesIntoOneEntryPerName)
{
    pravix::Ref<TessalyEngine::WWWHeaders> headers = WWW::ParseHTTPHeaderString(
        pravix::Str("HTTP/1.1 404 Not Found\r\nSet-Cookie: a=1\nset-cookie: b=2\rNoSpace:x\r\nEmpty: \r\nX-Odd: a: b"));
    EXPECT_EQ(Header(headers.Get(), "STATUS"), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(Header(headers.Get(), "SET-COOKIE"), "a=1, b=2");
    EXPECT_EQ(Header(headers.Get(), "NOSPACE"), "<absent>");
    EXPECT_EQ(Header(headers.Get(), "EMPTY"), "");
    EXPECT_EQ(Header(headers.Get(), "X-ODD"), "a: b");
    EXPECT_EQ(headers->Count(), 4);
    EXPECT_THROW(WWW::ParseHTTPHeaderString(nullptr), pravix::ArgumentException*);

    EXPECT_EQ(WWW::FlattenedHeadersFrom(nullptr), nullptr);
    pravix::Ref<TessalyEngine::WWWHeaders> one = pravix::New<TessalyEngine::WWWHeaders>();
    one->Set(pravix::Str("A"), pravix::Str("1"));
    pravix::Array<pravix::Ref<pravix::String>>* flat = WWW::FlattenedHeadersFrom(one.Get());
    ASSERT_EQ(flat->Length(), 2);
    EXPECT_EQ(Text(flat->Data()[0].Get()) + Text(flat->Data()[1].Get()), "A1");
}

TEST(WebRequestUtilsTest, RedirectsResolveAgainstTheBase)
{
    struct Case
    {
        const char* base;
        const char* location;
        const char* target;
    };
    const Case cases[] = {
        {"http://h:8080/a/b?q=1", "/p", "http://h:8080/p"},
        {"https://user@h/a/b", "/p/../q?x#f", "https://user@h/q?x#f"},
        {"http://h/a/b", "c/./d", "http://h/a/c/d"},
        {"http://h/a/b/c", "../../e", "http://h/e"},
        {"http://h/a", "//cdn.h/x", "http://cdn.h/x"},
        {"http://h/a", "HTTPS://Other/%7Eq?A=B", "HTTPS://Other/%7Eq?A=B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Text(TessalyEngineInternal::WebRequestUtils::RedirectTo(pravix::Str(c.base), pravix::Str(c.location))),
            c.target)
            << c.base << " + " << c.location;
}

TEST(WebRequestUtilsTest, RedirectsLeaveTheWebOrTheirBaseOnlyWithAnException)
{
    using TessalyEngineInternal::WebRequestUtils;
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("http://h/a"), pravix::Str("file:///etc/passwd")),
                 pravix::ArgumentException*);
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("http://h/a"), pravix::Str("ftp://h/x")),
                 pravix::ArgumentException*);
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("file:///a/b"), pravix::Str("c")), pravix::ArgumentException*);
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("not a url"), pravix::Str("/p")), pravix::FormatException*);
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("http://h/a"), nullptr), pravix::NullReferenceException*);
    EXPECT_THROW(WebRequestUtils::RedirectTo(pravix::Str("http://h/a"), pravix::Str("")),
                 pravix::IndexOutOfRangeException*);
}

} // namespace
