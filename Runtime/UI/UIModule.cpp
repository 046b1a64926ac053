#include "Runtime/UI/UIModule.h"

#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"

void RegisterUIModule()
{
    UI::Canvas::RegisterObjectClass();
    UI::CanvasGroup::RegisterObjectClass();
    UI::CanvasRenderer::RegisterObjectClass();
    UI::CreateCanvasManager();
}

void CleanupUIModule()
{
    UI::DestroyCanvasManager();
    UI::Canvas::ForgetCanvasMaterials();
}

TESSALY_MODULE_REGISTRATION(tessaly_ui, &RegisterUIModule, &CleanupUIModule);
