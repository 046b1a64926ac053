#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The text sequence's skip button: a first click asks to go on, a second one while that request is
// pending asks to skip and marks the text on show. Its object carries a collider; disabled, it ignores
// clicks.
class TextSkipButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TextSkipButton, TessalyEngine::PravixBehaviour)
public:
    TextSkipButton() = default;

    PRAVIX_MESSAGE(void, OnClick);
};
} // namespace Game
