#include "managed/game/services/XmlReader.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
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

XmlNode* XmlReader::Parse(pravix::String* content)
{
    if (content == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("content")));
    const std::u16string_view text = content->View();
    const size_t length = text.size();

    XmlNode* document = pravix::NewObject<XmlNode>();
    document->SetItem(XmlNode::TextKey(), pravix::String::Empty());
    XmlNode* current = document;
    XmlNodeList* parents = pravix::NewObject<XmlNodeList>();
    std::u16string pending, elementName, attributeName, attributeValue;
    bool inInstruction = false, inComment = false, inSection = false, inElement = false;
    bool collectingName = false, collectingAttributeName = false, collectingAttributeValue = false;
    bool quoted = false;

    auto storeAttribute = [&]
    {
        current->SetItem(pravix::String::Concat(XmlNode::AttributePrefix(), ToText(attributeName)),
                         ToText(attributeValue));
        quoted = collectingAttributeName = collectingAttributeValue = false;
        attributeName.clear();
        attributeValue.clear();
    };
    auto endElement = [&]
    {
        inElement = collectingName = collectingAttributeName = collectingAttributeValue = quoted = false;
        attributeName.clear();
        attributeValue.clear();
    };
    // A closing tag with no element open has nothing to close: the document stays current.
    auto closeCurrent = [&]
    {
        const int32_t count = parents->GetCount();
        if (count == 0)
            return;
        current = pravix::Cast<XmlNode>(parents->GetItem(count - 1));
        parents->m_Items->RemoveAt(count - 1);
    };
    auto openElement = [&]
    {
        pravix::String* name = ToText(elementName);
        pravix::Object* existing = current->GetItem(name);
        auto* siblings = pravix::As<XmlNodeList>(existing);
        if (existing != nullptr && siblings == nullptr)
            pravix::Throw(pravix::NewObject<pravix::FormatException>(
                pravix::String::Concat(pravix::String::Concat(pravix::Str("XML element <"), name),
                                       pravix::Str("> has the name of a key its parent keeps a text under"))));
        if (siblings == nullptr)
        {
            siblings = pravix::NewObject<XmlNodeList>();
            current->SetItem(name, siblings);
        }
        XmlNode* node = pravix::NewObject<XmlNode>();
        node->SetItem(XmlNode::TextKey(), pravix::String::Empty());
        node->SetItem(XmlNode::NameKey(), name);
        siblings->Add(node);
        parents->Add(current);
        current = node;
    };

    for (size_t i = 0; i < length; i++)
    {
        const char16_t c = text[i];
        const char16_t next = i + 1 < length ? text[i + 1] : u'x';
        const char16_t afterNext = i + 2 < length ? text[i + 2] : u'x';
        const char16_t previous = i > 0 ? text[i - 1] : u'x';
        if (inInstruction)
        {
            if (c == m_InstructionMark && next == m_TagCloser)
            {
                inInstruction = false;
                i++;
            }
        }
        else if (!quoted && c == m_TagOpener && next == m_InstructionMark)
            inInstruction = true;
        else if (inComment)
        {
            if (previous == m_CommentDash && c == m_CommentDash && next == m_TagCloser)
            {
                inComment = false;
                i++;
            }
        }
        else if (!quoted && c == m_TagOpener && next == m_DeclarationMark)
        {
            if (i + kSectionOpener.size() < length && text.substr(i, kSectionOpener.size()) == kSectionOpener)
            {
                inSection = true;
                i += kSectionOpener.size() - 1;
            }
            else
                inComment = true;
        }
        else if (inSection)
        {
            if (c == m_SectionCloser && next == m_SectionCloser && afterNext == m_TagCloser)
            {
                inSection = false;
                i += 2;
            }
            else
                pending += c;
        }
        else if (inElement && collectingName)
        {
            if (c != m_Separator && c != m_TagCloser)
            {
                elementName += c;
                continue;
            }
            collectingName = false;
            if (c == m_TagCloser)
                inElement = false;
            if (elementName.empty())
                elementName += c;
            else
            {
                FlushContent(current, pending);
                if (elementName.front() == m_EndMark)
                    closeCurrent();
                else
                    openElement();
                elementName.clear();
            }
        }
        else if (inElement)
        {
            if (!quoted && c == m_EndMark && next == m_TagCloser)
            {
                storeAttribute();
                closeCurrent();
                i++;
                endElement();
            }
            else if (!quoted && c == m_TagCloser)
            {
                storeAttribute();
                endElement();
            }
            else if (collectingAttributeName)
            {
                if (c == m_Separator || c == m_AssignmentMark)
                {
                    collectingAttributeName = false;
                    collectingAttributeValue = true;
                }
                else
                    attributeName += c;
            }
            else if (collectingAttributeValue)
            {
                if (c == m_Quote)
                {
                    if (quoted)
                        storeAttribute();
                    else
                        quoted = true;
                }
                else if (quoted)
                    attributeValue += c;
                else if (c == m_Separator || c == m_AssignmentMark)
                    // Unquoted: nothing is kept. An assignment mark after a space (k ="v") ends the value too,
                    // so the quoted text after it starts an attribute of its own.
                    storeAttribute();
            }
            else if (c != m_Separator)
            {
                attributeName.assign(1, c);
                attributeValue.clear();
                collectingAttributeName = true;
            }
        }
        else if (c == m_TagOpener)
        {
            inElement = true;
            collectingName = true;
        }
        else
            pending += c;
    }
    return document;
}
} // namespace Game
