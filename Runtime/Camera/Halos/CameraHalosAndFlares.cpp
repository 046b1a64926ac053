#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Halos/FlareLayer.h"
#include "Runtime/Camera/Halos/FlareManager.h"
#include "Runtime/Camera/Halos/HaloPass.h"

void Camera::RenderHalosAndFlares(const CameraCullingOutput& output, const Matrix4x4f& worldToCamera)
{
    if (output.replacementShader != nullptr)
        return;
    RenderHaloPass(*this, worldToCamera, GetPosition());
    GameObject* gameObject = GetGameObjectPtr();
    const auto* layer =
        gameObject != nullptr
            ? static_cast<const FlareLayer*>(gameObject->FindComponentOfExactType(*FlareLayer::GetStaticTypeRecord()))
            : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        FlareManager::Get().RenderFlares();
}
