#include "Runtime/Camera/tests/WillRenderTestRenderer.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"

ClassTypeRecord WillRenderTestRenderer::s_TypeRecord;
ClassTypeRecord BoxTestRenderer::s_TypeRecord;

void WillRenderTestRenderer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<WillRenderTestRenderer>(
        &Tessaly::Component::s_TypeRecord, 340, "WillRenderTestRenderer", "", false));
}

void RegisterCameraTestClasses()
{
    WillRenderTestRenderer::RegisterObjectClass();
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<BoxTestRenderer>(&Renderer::s_TypeRecord, 341, "BoxTestRenderer", "", false));
}
