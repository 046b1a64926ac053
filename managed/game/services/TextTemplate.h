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
    static constexpr pravix::TextConstant<"%N"> TagOpener{};
    static constexpr pravix::TextConstant<"%"> TagCloser{};
    static constexpr pravix::TextConstant<"templateTextA"> TextAKey{};
    static constexpr pravix::TextConstant<"templateTextB"> TextBKey{};
    static constexpr pravix::TextConstant<"templateTextC"> TextCKey{};
    static constexpr pravix::TextConstant<"Ashford"> TextADefault{};
    static constexpr pravix::TextConstant<"Brinmoor"> TextBDefault{};
    static constexpr pravix::TextConstant<"Coldwater"> TextCDefault{};

    static pravix::String* Tag(int32_t number);
    // Null raises NullReferenceException. The tags of roster places the roster does not fill stay.
    static pravix::String* ExpandNames(pravix::String* text);
};
} // namespace Game
