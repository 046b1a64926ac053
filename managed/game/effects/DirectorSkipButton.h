#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The scene screens' skip button: the first press completes the line being typed, a later one goes on.
// It presses itself every frame while the game runs fast, and on the controller's first face button
// while the message feed holds the pointer focus. Its object carries a collider; disabled, it ignores
// every press. It shows (its children drawn, its collider on) only while the director speaks a line.
class DirectorSkipButton : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DirectorSkipButton, TessalyEngine::PravixBehaviour)
public:
    DirectorSkipButton() = default;

    void Press();
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, Update);

private:
    // Whether a spoken line's window is up, so that a press has a line to complete or leave.
    static bool LineShown();
    void Show(bool shown);
};
} // namespace Game
