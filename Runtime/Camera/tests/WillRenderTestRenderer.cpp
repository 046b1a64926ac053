#include "Runtime/Camera/tests/WillRenderTestRenderer.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord WillRenderTestRenderer::s_TypeRecord;

void WillRenderTestRenderer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<WillRenderTestRenderer>(
        &Tessaly::Component::s_TypeRecord, 340, "WillRenderTestRenderer", "", false));
}

void RegisterCameraTestClasses()
{
    WillRenderTestRenderer::RegisterObjectClass();
}
