#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// An option button of the popup dialog: the toolkit's click on its collider answers the dialog above it
// with the button's option index.
class PopupOptionButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PopupOptionButton, TessalyEngine::PravixBehaviour)
public:
    PopupOptionButton() = default;

    PRAVIX_MESSAGE(void, OnClick);

    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
