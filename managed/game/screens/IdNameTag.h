#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A number and a name that scene objects carry, written as one line "id:<n>>name:<name>" and read back
// from that form.
class IdNameTag : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(IdNameTag, TessalyEngine::PravixBehaviour)
public:
    IdNameTag() = default;

    static constexpr pravix::TextConstant<"id:"> IdLabelText{};
    static constexpr pravix::TextConstant<">"> PairSeparatorText{};
    static constexpr pravix::TextConstant<"name:"> NameLabelText{};

    pravix::String* ToText();
    // Pieces split at '>', each a label and a value split at ':'. Id is stored before the name is read,
    // so a text without its second piece sets Id and then raises IndexOutOfRangeException; the parse's
    // own exceptions come from a number part that is not a 32-bit decimal.
    void ReadText(pravix::String* text);

    PRAVIX_FIELD(Id, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(Name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
