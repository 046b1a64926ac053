#pragma once
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/geometry/IMeshModifier.h"
#include "managed/ui/graphics/UiGraphicBase.h"

namespace TessalyEngine::UI
{
// A component that rewrites its object's graphic geometry; enabling, disabling or animating it makes the
// graphic rebuild.
class MeshEffectBase : public UiBehaviourBase, public IMeshModifier
{
    PRAVIX_OBJECT(MeshEffectBase, UiBehaviourBase)
public:
    MeshEffectBase() = default;

    UiGraphicBase* GetGraphic();

    // Over a helper made from the mesh, written back and disposed of also when the modification throws.
    void ModifyMesh(Mesh* mesh) override;
    void ModifyMesh(VertexHelper* helper) override = 0;

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override;

protected:
    void MarkGraphicVertices();

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Graphic, pravix::kFieldPrivate, pravix::Ref<UiGraphicBase>);
};
} // namespace TessalyEngine::UI
