#include "Runtime/GfxDevice/GraphicsCallbackLists.h"

GraphicsCallbackLists& GraphicsCallbackLists::Get()
{
    static GraphicsCallbackLists lists;
    return lists;
}
