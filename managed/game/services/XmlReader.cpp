#include "managed/game/services/XmlReader.h"

#include <string>
#include <string_view>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(XmlReader, pravix::Object) {}

namespace Game
{
namespace
{
constexpr std::u16string_view kSectionOpener = u"<![CDATA[";

pravix::String* ToText(const std::u16string& text)
{
    return pravix::String::FromUTF16(text);
}

// Appends the content read since the last tag to the node's text.
void FlushContent(XmlNode* node, std::u16string& content)
{
    if (content.empty())
        return;
    auto* text = pravix::Cast<pravix::String>(node->GetItem(XmlNode::TextKey()));
    node->SetItem(XmlNode::TextKey(), pravix::String::Concat(text, ToText(content)));
    content.clear();
}
} // namespace

XmlReader::XmlReader()
    : m_TagOpener(TagOpenerText()->Chars()[0]), m_TagCloser(TagCloserText()->Chars()[0]),
      m_Separator(pravix::Literal<" ">()->Chars()[0]), m_Quote(QuoteText()->Chars()[0]),
      m_EndMark(EndMarkText()->Chars()[0]), m_InstructionMark(pravix::Literal<"?">()->Chars()[0]),
      m_AssignmentMark(pravix::Literal<"=">()->Chars()[0]), m_DeclarationMark(pravix::Literal<"!">()->Chars()[0]),
      m_CommentDash(pravix::Literal<"-">()->Chars()[0]), m_SectionCloser(pravix::Literal<"]">()->Chars()[0])
{
}

// One reading of a text: the element being filled and its parents, the content and the tag's parts read so far,
// and which markup the scan stands in.
class XmlReader::Scan
{
public:
    Scan(const XmlReader& marks, std::u16string_view text)
        : m_Marks(marks), m_Text(text), m_Document(pravix::NewObject<XmlNode>()), m_Current(m_Document),
          m_Parents(pravix::NewObject<XmlNodeList>())
    {
        m_Document->SetItem(XmlNode::TextKey(), pravix::String::Empty());
    }

    XmlNode* Read()
    {
        for (size_t i = 0; i < m_Text.size(); i++)
        {
            const char16_t c = m_Text[i];
            if (SkipMarkup(c, i))
                continue;
            if (m_InElement && m_CollectingName)
                ReadElementName(c);
            else if (m_InElement)
                ReadInsideTag(c, i);
            else if (c == m_Marks.m_TagOpener)
            {
                m_InElement = true;
                m_CollectingName = true;
            }
            else
                m_Pending += c;
        }
        return m_Document;
    }

private:
    char16_t At(size_t i) const { return i < m_Text.size() ? m_Text[i] : u'x'; }

    // Processing instructions and comments are dropped; a character section's text is kept as content. True
    // when the character belongs to one of them, with the position moved past the marks read with it.
    bool SkipMarkup(char16_t c, size_t& i)
    {
        const char16_t next = At(i + 1);
        if (m_InInstruction)
        {
            if (c == m_Marks.m_InstructionMark && next == m_Marks.m_TagCloser)
            {
                m_InInstruction = false;
                i++;
            }
        }
        else if (!m_Quoted && c == m_Marks.m_TagOpener && next == m_Marks.m_InstructionMark)
            m_InInstruction = true;
        else if (m_InComment)
        {
            if (i > 0 && m_Text[i - 1] == m_Marks.m_CommentDash && c == m_Marks.m_CommentDash &&
                next == m_Marks.m_TagCloser)
            {
                m_InComment = false;
                i++;
            }
        }
        else if (!m_Quoted && c == m_Marks.m_TagOpener && next == m_Marks.m_DeclarationMark)
        {
            if (i + kSectionOpener.size() < m_Text.size() && m_Text.substr(i, kSectionOpener.size()) == kSectionOpener)
            {
                m_InSection = true;
                i += kSectionOpener.size() - 1;
            }
            else
                m_InComment = true;
        }
        else if (m_InSection)
        {
            if (c == m_Marks.m_SectionCloser && next == m_Marks.m_SectionCloser && At(i + 2) == m_Marks.m_TagCloser)
            {
                m_InSection = false;
                i += 2;
            }
            else
                m_Pending += c;
        }
        else
            return false;
        return true;
    }

    void ReadElementName(char16_t c)
    {
        if (c != m_Marks.m_Separator && c != m_Marks.m_TagCloser)
        {
            m_ElementName += c;
            return;
        }
        m_CollectingName = false;
        if (c == m_Marks.m_TagCloser)
            m_InElement = false;
        if (m_ElementName.empty())
        {
            m_ElementName += c;
            return;
        }
        FlushContent(m_Current, m_Pending);
        if (m_ElementName.front() == m_Marks.m_EndMark)
            CloseCurrent();
        else
            OpenElement();
        m_ElementName.clear();
    }

    void ReadInsideTag(char16_t c, size_t& i)
    {
        if (!m_Quoted && c == m_Marks.m_EndMark && At(i + 1) == m_Marks.m_TagCloser)
        {
            StoreAttribute();
            CloseCurrent();
            i++;
            EndElement();
        }
        else if (!m_Quoted && c == m_Marks.m_TagCloser)
        {
            StoreAttribute();
            EndElement();
        }
        else if (m_CollectingAttributeName)
        {
            if (c == m_Marks.m_Separator || c == m_Marks.m_AssignmentMark)
            {
                m_CollectingAttributeName = false;
                m_CollectingAttributeValue = true;
            }
            else
                m_AttributeName += c;
        }
        else if (m_CollectingAttributeValue)
            ReadAttributeValue(c);
        else if (c != m_Marks.m_Separator)
        {
            m_AttributeName.assign(1, c);
            m_AttributeValue.clear();
            m_CollectingAttributeName = true;
        }
    }

    void ReadAttributeValue(char16_t c)
    {
        if (c == m_Marks.m_Quote)
        {
            if (m_Quoted)
                StoreAttribute();
            else
                m_Quoted = true;
        }
        else if (m_Quoted)
            m_AttributeValue += c;
        else if (c == m_Marks.m_Separator || c == m_Marks.m_AssignmentMark)
            // Unquoted: nothing is kept. An assignment mark after a space (k ="v") ends the value too, so the
            // quoted text after it starts an attribute of its own.
            StoreAttribute();
    }

    void StoreAttribute()
    {
        m_Current->SetItem(pravix::String::Concat(XmlNode::AttributePrefix(), ToText(m_AttributeName)),
                           ToText(m_AttributeValue));
        m_Quoted = m_CollectingAttributeName = m_CollectingAttributeValue = false;
        m_AttributeName.clear();
        m_AttributeValue.clear();
    }

    void EndElement()
    {
        m_InElement = m_CollectingName = m_CollectingAttributeName = m_CollectingAttributeValue = m_Quoted = false;
        m_AttributeName.clear();
        m_AttributeValue.clear();
    }

    // A closing tag with no element open has nothing to close: the document stays current.
    void CloseCurrent()
    {
        const int32_t count = m_Parents->GetCount();
        if (count == 0)
            return;
        m_Current = pravix::Cast<XmlNode>(m_Parents->GetItem(count - 1));
        m_Parents->m_Items->RemoveAt(count - 1);
    }

    void OpenElement()
    {
        pravix::String* name = ToText(m_ElementName);
        pravix::Object* existing = m_Current->GetItem(name);
        auto* siblings = pravix::As<XmlNodeList>(existing);
        if (existing != nullptr && siblings == nullptr)
            pravix::Throw(pravix::NewObject<pravix::FormatException>(
                pravix::String::Concat(pravix::String::Concat(pravix::Str("XML element <"), name),
                                       pravix::Str("> has the name of a key its parent keeps a text under"))));
        if (siblings == nullptr)
        {
            siblings = pravix::NewObject<XmlNodeList>();
            m_Current->SetItem(name, siblings);
        }
        XmlNode* node = pravix::NewObject<XmlNode>();
        node->SetItem(XmlNode::TextKey(), pravix::String::Empty());
        node->SetItem(XmlNode::NameKey(), name);
        siblings->Add(node);
        m_Parents->Add(m_Current);
        m_Current = node;
    }

    const XmlReader& m_Marks;
    const std::u16string_view m_Text;
    // The scan lives on the stack for one call, where the collector sees its references.
    XmlNode* m_Document;
    XmlNode* m_Current;
    XmlNodeList* m_Parents;
    std::u16string m_Pending, m_ElementName, m_AttributeName, m_AttributeValue;
    bool m_InInstruction = false, m_InComment = false, m_InSection = false, m_InElement = false;
    bool m_CollectingName = false, m_CollectingAttributeName = false, m_CollectingAttributeValue = false;
    bool m_Quoted = false;
};

XmlNode* XmlReader::Parse(pravix::String* content)
{
    if (content == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("content")));
    return Scan(*this, content->View()).Read();
}
} // namespace Game
