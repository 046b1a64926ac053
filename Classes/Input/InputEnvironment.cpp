#include "Classes/Input/InputEnvironment.h"

namespace inputenvironment
{
class DefaultInputEnvironment : public InputEnvironment
{
public:
    ios::View* GameView() override { return nullptr; }
    ios::Size ViewBounds(const void*) override { return ios::Size{}; }
    ios::Size ScreenPixelSize() override { return ios::Size{}; }
    ScreenOrientation ContentOrientation() override { return kPortrait; }
    bool IsMultipleTouchEnabled() override { return true; }
    bool IsForceTouchAvailable() override { return false; }
    bool IsSystemVersionAtLeast(int, int) override { return true; }
};

DefaultInputEnvironment s_Default;
InputEnvironment* s_Environment = nullptr;
} // namespace inputenvironment

void SetInputEnvironment(InputEnvironment* environment)
{
    inputenvironment::s_Environment = environment;
}

InputEnvironment& GetInputEnvironment()
{
    return inputenvironment::s_Environment != nullptr ? *inputenvironment::s_Environment : inputenvironment::s_Default;
}
