#pragma once
#include <memory>

class IAnimationBinding;

// The binding of float curves "material.<property>" and "material.<property>.<letter>" on a renderer's
// material properties, written into the renderer's own property block and read from it or its materials.
std::unique_ptr<IAnimationBinding> CreateRendererMaterialAnimationBinding();
