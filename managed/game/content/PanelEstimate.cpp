#include "managed/game/content/PanelEstimate.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "managed/game/content/ProgressPanel.h"

namespace Game
{
pravix::String* PanelEstimate(float value)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(value);
    return pravix::String::Format(ProgressPanel::NumberFormat(), arguments);
}
} // namespace Game
