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
} // namespace inputenvironment

InputEnvironment& GetInputEnvironment()
{
    InputEnvironment* environment = ModuleServiceSlot<InputEnvironment>::Get();
    return environment != nullptr ? *environment : inputenvironment::s_Default;
}
