// Start-up of the renderer tests: the player's start-up with the object model, transform, graphics and
// mesh and renderer classes and the tests' renderer and listener in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Renderer/RendererModule.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Transform/TransformModule.h"

namespace
{
class RendererTestEnvironment : public RegisteredClassesEnvironment
{
public:
    RendererTestEnvironment()
        : RegisteredClassesEnvironment({&RegisterBaseClassesModule, &RegisterTransformModule, &RegisterGraphicsModule,
                                        &RegisterMeshModule, &RegisterRendererModule, &RegisterRendererTestClasses})
    {
    }
    // As the player's start-up: the post-initialisers (the identity transform) and the message support.
    void SetUp() override
    {
        RegisteredClassesEnvironment::SetUp();
        if (m_Started)
            return;
        m_Started = true;
        GetTypeRegistry().CallPostInitializers();
        RegisterRendererTestHandlers();
    }

private:
    bool m_Started = false;
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RendererTestEnvironment());
} // namespace
