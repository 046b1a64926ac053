#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/FormClassSwitch.h"

namespace Game
{
// Switches its label's font size.
class FontSizeVariant : public FormClassSwitch
{
    PRAVIX_OBJECT(FontSizeVariant, FormClassSwitch)
public:
    FontSizeVariant() = default;

    void ApplyLayoutA() override;
    void RecordLayoutA() override;
    void RecordLayoutB() override;
    void ApplyLayoutB() override;
    // After a change, a label in a scrolling list has the list laid out again and its scroll view refreshed.
    PRAVIX_MESSAGE(void, LateUpdate);

    PRAVIX_FIELD(fontSizeA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fontSizeB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(refreshPending, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
