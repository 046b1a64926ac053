#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/services/TextEscapes.h"
#include "managed/game/services/XmlReader.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

XmlNode* Read(const char16_t* text)
{
    return pravix::NewObject<XmlReader>()->Parse(pravix::String::FromUTF16(text));
}

std::string ValueAt(XmlNode* root, const char* path)
{
    pravix::String* value = root->GetValue(Str(path));
    return value == nullptr ? "<null>" : value->ToUTF8();
}

using XmlReading = ServicesTest;

TEST_F(XmlReading, DeclarationCommentAndRepeatedChildrenMakeOneTree)
{
    XmlNode* root = Read(u"<?xml version=\"1.0\"?>\n<!-- tables -->\n<table id=\"menu\">\n"
                         u"  <row key=\"start\">Start</row>\n  <row key=\"quit\">Quit <b>now</b>!</row>\n</table>");
    EXPECT_EQ(1, root->GetNodeList(Str("table"))->GetCount());
    EXPECT_EQ(2, root->GetNodeList(Str("table>0>row"))->GetCount());
    EXPECT_EQ("menu", ValueAt(root, "table>0>@id"));
    EXPECT_EQ("quit", ValueAt(root, "table>0>row>1>@key"));
    EXPECT_EQ("Start", ValueAt(root, "table>0>row>0>_text"));
    EXPECT_EQ("Quit !", ValueAt(root, "table>0>row>1>_text"));
    EXPECT_EQ("now", ValueAt(root, "table>0>row>1>b>0>_text"));
    EXPECT_EQ("row", ValueAt(root, "table>0>row>1>_name"));
    EXPECT_EQ("\n\n", ValueAt(root, "_text"));
    EXPECT_EQ(nullptr, root->GetItem(XmlNode::NameKey()));
}

TEST_F(XmlReading, TheForgivingRulesOfTags)
{
    // With a space before the slash the element is empty and its parent's text unchanged.
    XmlNode* spaced = Read(u"<p>x<a />y</p>");
    EXPECT_EQ("xy", ValueAt(spaced, "p>0>_text"));
    EXPECT_EQ("", ValueAt(spaced, "p>0>a>0>_text"));
    EXPECT_EQ("", ValueAt(spaced, "p>0>a>0>@"));

    // Without it the slash joins the name and what follows becomes the element's children.
    XmlNode* joined = Read(u"<p><a/><b>t</b></p>");
    EXPECT_EQ("a/", ValueAt(joined, "p>0>a/>0>_name"));
    EXPECT_EQ("t", ValueAt(joined, "p>0>a/>0>b>0>_text"));

    XmlNode* attributes = Read(u"<e u=bare q=\"v w\" k =\"v\"><f a=\"0\"\nb=\"1\"/></e>");
    EXPECT_EQ("", ValueAt(attributes, "e>0>@u"));
    EXPECT_EQ("v w", ValueAt(attributes, "e>0>@q"));
    EXPECT_EQ("", ValueAt(attributes, "e>0>@k"));
    EXPECT_EQ("", ValueAt(attributes, "e>0>@\"v\""));
    EXPECT_EQ("1", ValueAt(attributes, "e>0>f>0>@\nb"));

    XmlNode* section = Read(u"<t><![CDATA[a < b && c]]>!</t> trailing");
    EXPECT_EQ("a < b && c!", ValueAt(section, "t>0>_text"));
    EXPECT_EQ("", ValueAt(section, "_text"));
}

TEST_F(XmlReading, StrayEndTagsAreIgnoredAndNameClashesFailClearly)
{
    XmlNode* root = Read(u"</x><a>1</a></a></b><c>2</c>");
    EXPECT_EQ("1", ValueAt(root, "a>0>_text"));
    EXPECT_EQ("2", ValueAt(root, "c>0>_text"));

    for (const char16_t* clash : {u"<a><_text>x</_text></a>", u"<a k=\"v\"><@k>x</@k></a>"})
    {
        try
        {
            Read(clash);
            ADD_FAILURE() << "a clash must fail";
        }
        catch (pravix::FormatException* error)
        {
            EXPECT_NE(std::string::npos, error->GetMessage()->ToUTF8().find("has the name of a key"));
        }
    }
}

TEST_F(XmlReading, PathsStopAtWhatIsMissing)
{
    XmlNode* root = Read(u"<a><b>t</b></a>");
    EXPECT_EQ(root->GetNodeList(Str("a>0>b"))->GetItem(0), root->GetNode(Str("a>0>b>0")));
    EXPECT_EQ(nullptr, root->GetObject(Str("a>0>none")));
    EXPECT_FALSE(log.Contains("XML path not found"));
    EXPECT_EQ(nullptr, root->GetObject(Str("none>0>_text")));
    EXPECT_TRUE(log.Contains("XML path not found: none>0>_text, stopped at >none"));
    EXPECT_EQ("t", root->GetObject(Str("a>0>b>0>_text>more"))->ToString()->ToUTF8());
    EXPECT_TRUE(log.Contains("stopped at >a>0>b>0>_text"));
    EXPECT_THROW(root->GetObject(Str("a>x")), pravix::FormatException*);
    EXPECT_THROW(root->GetObject(Str("a>1")), pravix::ArgumentOutOfRangeException*);
    EXPECT_THROW(root->GetNode(Str("a")), pravix::InvalidCastException*);
    EXPECT_EQ(nullptr, root->GetValue(Str("a")));
    EXPECT_THROW(pravix::NewObject<XmlReader>()->Parse(nullptr), pravix::ArgumentNullException*);
}

TEST_F(XmlReading, PredefinedEntitiesDecodeWithTheAmpersandLast)
{
    struct Case
    {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"&lt;b&gt; &quot;q&quot; &apos;s&apos; &amp;", "<b> \"q\" 's' &"},
        {"&amp;lt;", "&lt;"},
        {"&#65; &unknown;", "&#65; &unknown;"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.decoded, TextEscapes::DecodeEntities(Str(c.text))->ToUTF8());
    pravix::String* empty = pravix::String::Empty();
    EXPECT_EQ(empty, TextEscapes::DecodeEntities(empty));
    EXPECT_EQ(nullptr, TextEscapes::DecodeEntities(nullptr));
}
} // namespace
} // namespace Game
