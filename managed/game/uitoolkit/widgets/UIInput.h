#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The text-input field. The event system asks only whether the selected object carries one; typing lands
// with the field itself.
class UIInput : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIInput, TessalyEngine::PravixBehaviour)
public:
    UIInput() = default;
};
} // namespace Game
