#pragma once
#include <cstdint>

#include "Runtime/GameCode/Behaviour.h"

class Camera;

// Lets the camera of its game object draw lens flares. It stores only the behaviour's fields.
class FlareLayer : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(FlareLayer)

public:
    static constexpr int32_t kClassID = 124;

    FlareLayer(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

private:
    // The camera registered with the flare manager, so that it leaves even when it left the game object first.
    Camera* m_RegisteredCamera = nullptr;
};
