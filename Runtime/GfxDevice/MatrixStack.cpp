#include "Runtime/GfxDevice/MatrixStack.h"

void MatrixStack::Reset()
{
    matrices[0].MakeIdentity();
    depth = 1;
}
