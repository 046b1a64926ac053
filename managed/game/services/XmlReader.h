#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/game/services/XmlNode.h"

namespace Game
{
// A forgiving reader of the game's XML text tables into a tree of XmlNode: it validates nothing, matches
// no end tag against its start tag and decodes no entities. Only the space separates inside tags.
class XmlReader : public pravix::Object
{
    PRAVIX_OBJECT(XmlReader, pravix::Object)
public:
    XmlReader();

    // The markup characters' texts; the entity decoder produces the same ones.
    static constexpr pravix::TextConstant<"<"> TagOpenerText{};
    static constexpr pravix::TextConstant<">"> TagCloserText{};
    static constexpr pravix::TextConstant<"\""> QuoteText{};
    static constexpr pravix::TextConstant<"/"> EndMarkText{};

    // The document node: the top-level elements' lists and the text between them; no name entry. An end
    // tag with no element open is ignored. A start tag named like a key that holds a text in its parent
    // (the text or name key, an attribute) raises FormatException naming the element. Null raises.
    XmlNode* Parse(pravix::String* content);

private:
    class Scan;

    char16_t m_TagOpener;
    char16_t m_TagCloser;
    char16_t m_Separator;
    char16_t m_Quote;
    char16_t m_EndMark;
    char16_t m_InstructionMark;
    char16_t m_AssignmentMark;
    char16_t m_DeclarationMark;
    char16_t m_CommentDash;
    char16_t m_SectionCloser;
};
} // namespace Game
