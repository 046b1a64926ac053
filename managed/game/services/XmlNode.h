#pragma once

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/String.h"
#include "managed/game/services/XmlNodeList.h"

namespace Game
{
// One element of a document read by XmlReader, as a hash table: its text under TextKey, its name under
// NameKey, each attribute under AttributePrefix + name, and for each name of child element an
// XmlNodeList of those children.
class XmlNode : public pravix::Hashtable
{
    PRAVIX_OBJECT(XmlNode, pravix::Hashtable)
public:
    XmlNode() = default;

    static constexpr pravix::TextConstant<"_text"> TextKey{};
    static constexpr pravix::TextConstant<"_name"> NameKey{};
    static constexpr pravix::TextConstant<"@"> AttributePrefix{};

    // Walks a path of element names and indices joined by '>' ("table>0>row>2>_text"). A path ending in a
    // name gives that list, one ending in an index the node, one ending in a text key the text. A name that
    // is not there gives null; when more of the path was left, that is logged. A bad index raises.
    pravix::Object* GetObject(pravix::String* path);
    // GetObject as a node or a list; another kind of value raises InvalidCastException.
    XmlNode* GetNode(pravix::String* path);
    XmlNodeList* GetNodeList(pravix::String* path);
    // GetObject when it is a text, else null.
    pravix::String* GetValue(pravix::String* path);
};
} // namespace Game
