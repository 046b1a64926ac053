#pragma once

#include "Platform/Pravix/String.h"

namespace Game
{
// Replaces the name tags of a text by the names the player chose or the game stored, tag by tag in a
// fixed order, each value read at its step: a value holding a later tag is expanded again, one holding an
// earlier tag is not. Tag 21 draws one random line per call.
class TextTemplate
{
public:
    TextTemplate() = delete;

    // Tag n (1 to 21) is TagOpener + n + TagCloser.
    static pravix::String* TagOpener() { return pravix::Literal<"%N">(); }
    static pravix::String* TagCloser() { return pravix::Literal<"%">(); }
    static pravix::String* TextAKey() { return pravix::Literal<"templateTextA">(); }
    static pravix::String* TextBKey() { return pravix::Literal<"templateTextB">(); }
    static pravix::String* TextCKey() { return pravix::Literal<"templateTextC">(); }
    static pravix::String* TextADefault() { return pravix::Literal<"Ashford">(); }
    static pravix::String* TextBDefault() { return pravix::Literal<"Brinmoor">(); }
    static pravix::String* TextCDefault() { return pravix::Literal<"Coldwater">(); }

    static pravix::String* Tag(int32_t number);
    // Null raises NullReferenceException. The tags of roster places the roster does not fill stay.
    static pravix::String* ExpandNames(pravix::String* text);
};
} // namespace Game
