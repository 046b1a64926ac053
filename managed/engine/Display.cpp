#include "managed/engine/Display.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/DisplayCalls.h"

ENGINE_CLASS(Display, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
void* Handle(intptr_t display)
{
    return reinterpret_cast<void*>(display);
}
} // namespace

int32_t Display::GetRenderingWidth()
{
    int32_t width = 0, height = 0;
    InternalCalls::DisplayGetRenderingExtImpl(Handle(nativeDisplay), &width, &height);
    return width;
}

int32_t Display::GetRenderingHeight()
{
    int32_t width = 0, height = 0;
    InternalCalls::DisplayGetRenderingExtImpl(Handle(nativeDisplay), &width, &height);
    return height;
}

int32_t Display::GetSystemWidth()
{
    int32_t width = 0, height = 0;
    InternalCalls::DisplayGetSystemExtImpl(Handle(nativeDisplay), &width, &height);
    return width;
}

int32_t Display::GetSystemHeight()
{
    int32_t width = 0, height = 0;
    InternalCalls::DisplayGetSystemExtImpl(Handle(nativeDisplay), &width, &height);
    return height;
}

Vector3 Display::RelativeMouseAt(Vector3 position)
{
    int32_t x = 0, y = 0;
    const int32_t display = InternalCalls::DisplayRelativeMouseAtImpl(static_cast<int32_t>(position.x),
                                                                      static_cast<int32_t>(position.y), &x, &y);
    return Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(display));
}

void Display::EnsureList()
{
    if (displays != nullptr)
        return;
    Display* placeholder = pravix::New<Display>();
    DisplayArray* list = DisplayArray::New(1);
    (*list)[0] = placeholder;
    displays = list;
    mainDisplay = placeholder;
}

Display::DisplayArray* Display::GetDisplays()
{
    EnsureList();
    return displays;
}

Display* Display::GetMainDisplay()
{
    EnsureList();
    return mainDisplay;
}

void Display::AddDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    onDisplaysUpdated = DisplaysUpdatedDelegate::Combine(onDisplaysUpdated, handler);
}

void Display::RemoveDisplaysUpdated(DisplaysUpdatedDelegate* handler)
{
    onDisplaysUpdated = DisplaysUpdatedDelegate::Remove(onDisplaysUpdated, handler);
}

void Display::RecreateDisplayList(pravix::Array<intptr_t>* handles)
{
    pravix::Ref<pravix::Array<intptr_t>> reported = handles;
    // Checked first: an empty report would leave mainDisplay naming a display no longer listed.
    if (reported->Length() == 0)
        return;
    DisplayArray* list = DisplayArray::New(reported->Length());
    for (int32_t i = 0; i < reported->Length(); i++)
        (*list)[i] = pravix::New<Display>((*reported)[i]);
    displays = list;
    mainDisplay = (*list)[0];
}

void Display::FireDisplaysUpdated()
{
    if (onDisplaysUpdated != nullptr)
        onDisplaysUpdated->Invoke();
}
} // namespace TessalyEngine
