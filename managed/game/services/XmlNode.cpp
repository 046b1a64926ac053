#include "managed/game/services/XmlNode.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/XmlReader.h"

GAME_CLASS(XmlNode, pravix::Hashtable) {}

namespace Game
{
pravix::Object* XmlNode::GetObject(pravix::String* path)
{
    auto* parts = path->Split(XmlReader::TagCloserText()->Chars()[0]);
    XmlNode* current = this;
    XmlNodeList* list = nullptr;
    bool expectingKey = true;
    for (int32_t k = 0; k < parts->Length(); k++)
    {
        pravix::String* part = parts->Data()[k];
        if (!expectingKey)
        {
            current = pravix::Cast<XmlNode>(list->GetItem(pravix::Int32::Parse(part)));
            expectingKey = true;
            continue;
        }
        pravix::Object* found = current->GetItem(part);
        if ((list = pravix::As<XmlNodeList>(found)) != nullptr)
        {
            expectingKey = false;
            continue;
        }
        if (k + 1 < parts->Length())
        {
            auto* message = pravix::NewObject<pravix::StringBuilder>();
            message->Append(pravix::Literal<"XML path not found: ">())->Append(path);
            message->Append(pravix::Literal<", stopped at ">());
            for (int32_t j = 0; j <= k; j++)
                message->Append(XmlReader::TagCloserText())->Append(parts->Data()[j].Get());
            TessalyEngine::Debug::WriteInfo(message->ToString());
        }
        return found;
    }
    return expectingKey ? static_cast<pravix::Object*>(current) : list;
}

XmlNode* XmlNode::GetNode(pravix::String* path)
{
    return pravix::Cast<XmlNode>(GetObject(path));
}

XmlNodeList* XmlNode::GetNodeList(pravix::String* path)
{
    return pravix::Cast<XmlNodeList>(GetObject(path));
}

pravix::String* XmlNode::GetValue(pravix::String* path)
{
    return pravix::As<pravix::String>(GetObject(path));
}
} // namespace Game
