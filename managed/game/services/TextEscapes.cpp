#include "managed/game/services/TextEscapes.h"

#include "managed/game/services/XmlReader.h"

namespace Game
{
pravix::String* TextEscapes::DecodeEntities(pravix::String* text)
{
    if (pravix::String::IsNullOrEmpty(text))
        return text;
    text = text->Replace(pravix::Literal<"&apos;">(), pravix::Literal<"'">());
    text = text->Replace(pravix::Literal<"&quot;">(), XmlReader::QuoteText());
    text = text->Replace(pravix::Literal<"&gt;">(), XmlReader::TagCloserText());
    text = text->Replace(pravix::Literal<"&lt;">(), XmlReader::TagOpenerText());
    return text->Replace(pravix::Literal<"&amp;">(), pravix::Literal<"&">());
}
} // namespace Game
