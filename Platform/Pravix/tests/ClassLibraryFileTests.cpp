#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"

namespace
{
using pravix::Str;

class ClassLibraryFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pravix-files-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    pravix::String* PathOf(const std::string& name) const
    {
        return pravix::String::FromUTF8((folder + "/" + name).c_str());
    }

    std::string folder;
};

TEST_F(ClassLibraryFiles, TextRoundTripsAsUTF8AndByteOrderMarksSelectTheEncoding)
{
    pravix::String* text = pravix::String::FromUTF16(u"セーブ 세이브 \U0001F600 #!");
    pravix::File::WriteAllText(PathOf("a.txt"), text);
    EXPECT_TRUE(pravix::File::Exists(PathOf("a.txt")));
    EXPECT_EQ(text->ToUTF8(), pravix::File::ReadAllText(PathOf("a.txt"))->ToUTF8());
    pravix::Array<uint8_t>* bytes = pravix::File::ReadAllBytes(PathOf("a.txt"));
    EXPECT_NE(0xEF, bytes->Data()[0]) << "written without a byte-order mark";

    struct Case
    {
        std::vector<uint8_t> bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 'h', 'i'}, u"hi"},
        {{0xFF, 0xFE, 'h', 0, 0x42, 0xC1}, u"h\uC142"},
        {{0xFE, 0xFF, 0, 'h', 0xC1, 0x42}, u"h\uC142"},
        {{'h', 0xFF, 'i'}, u"h\uFFFDi"},
    };
    for (const Case& c : cases)
    {
        auto* raw = pravix::Array<uint8_t>::New(static_cast<int64_t>(c.bytes.size()));
        std::copy(c.bytes.begin(), c.bytes.end(), raw->Data());
        pravix::File::WriteAllBytes(PathOf("b.txt"), raw);
        EXPECT_TRUE(pravix::File::ReadAllText(PathOf("b.txt"))->View() == c.text);
    }
}

TEST_F(ClassLibraryFiles, MoveRefusesAnExistingDestinationUnlessOverwriting)
{
    pravix::File::WriteAllText(PathOf("old"), Str("old"));
    pravix::File::WriteAllText(PathOf("new"), Str("new"));
    EXPECT_THROW(pravix::File::Move(PathOf("new"), PathOf("old")), pravix::IOException*);
    EXPECT_EQ("old", pravix::File::ReadAllText(PathOf("old"))->ToUTF8());
    pravix::File::Move(PathOf("new"), PathOf("old"), true);
    EXPECT_EQ("new", pravix::File::ReadAllText(PathOf("old"))->ToUTF8());
    EXPECT_FALSE(pravix::File::Exists(PathOf("new")));
    EXPECT_THROW(pravix::File::Move(PathOf("missing"), PathOf("other")), pravix::IOException*);
    EXPECT_THROW(pravix::File::ReadAllBytes(PathOf("missing")), pravix::IOException*);
    EXPECT_THROW(pravix::File::WriteAllText(PathOf("no/such/folder"), Str("x")), pravix::IOException*);
    pravix::File::Delete(PathOf("old"));
    pravix::File::Delete(PathOf("old"));
    EXPECT_FALSE(pravix::File::Exists(PathOf("old")));
}

TEST_F(ClassLibraryFiles, ExistsIsFalseForWhatIsNoFile)
{
    EXPECT_FALSE(pravix::File::Exists(nullptr));
    EXPECT_FALSE(pravix::File::Exists(Str("")));
    EXPECT_FALSE(pravix::File::Exists(pravix::String::FromUTF16(u"a\0b", 3)));
    EXPECT_FALSE(pravix::File::Exists(PathOf("")));
    EXPECT_THROW(pravix::File::ReadAllText(nullptr), pravix::ArgumentNullException*);
}

// A bounded read takes a file of up to the bound whole and refuses a longer one without reading it: a sparse
// file of 200 MB costs the collected heap nothing.
TEST_F(ClassLibraryFiles, ABoundedReadRefusesALongerFileBeforeReadingIt)
{
    pravix::File::WriteAllText(PathOf("four"), Str("four"));
    pravix::File::WriteAllText(PathOf("empty"), Str(""));
    struct Case
    {
        const char* name;
        int64_t bound;
        int64_t length;
    };
    for (const Case& c :
         {Case{"four", 4, 4}, Case{"four", 100, 4}, Case{"four", 3, -1}, Case{"empty", 0, 0}, Case{"four", 0, -1}})
    {
        pravix::Array<uint8_t>* bytes = pravix::File::ReadAllBytesUpTo(PathOf(c.name), c.bound);
        EXPECT_EQ(c.length, bytes == nullptr ? -1 : bytes->Length()) << c.name << " up to " << c.bound;
    }
    EXPECT_EQ('r', pravix::File::ReadAllBytesUpTo(PathOf("four"), 4)->Data()[3]);
    EXPECT_THROW(pravix::File::ReadAllBytesUpTo(PathOf("missing"), 4), pravix::IOException*);

    const std::string large = folder + "/large";
    const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::ftruncate(fd, 200 << 20));
    ::close(fd);
    const size_t heap = pravix::HeapSize();
    EXPECT_EQ(nullptr, pravix::File::ReadAllBytesUpTo(PathOf("large"), 1 << 20));
    EXPECT_LT(pravix::HeapSize(), heap + (4 << 20));
}

TEST_F(ClassLibraryFiles, FoldersAreCreatedWithTheirParentsAndListTheirFiles)
{
    pravix::String* nested = PathOf("x/y/z");
    pravix::Directory::CreateDirectory(nested);
    pravix::Directory::CreateDirectory(nested);
    EXPECT_TRUE(pravix::Directory::Exists(nested));
    pravix::File::WriteAllText(PathOf("x/y/z/one.sav"), Str("1"));
    pravix::File::WriteAllText(PathOf("x/y/z/two.sav"), Str("2"));
    pravix::Directory::CreateDirectory(PathOf("x/y/z/sub"));

    std::vector<std::string> files;
    for (pravix::String* file : *pravix::Directory::GetFiles(nested))
        files.push_back(file->ToUTF8());
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{folder + "/x/y/z/one.sav", folder + "/x/y/z/two.sav"}), files);
    EXPECT_THROW(pravix::Directory::GetFiles(PathOf("none")), pravix::IOException*);
}
} // namespace
