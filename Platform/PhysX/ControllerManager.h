#pragma once

namespace physx
{
class Scene;

// The character controllers of one scene, and the one manager a scene has. The engine builds no
// controller kind, so the manager holds none; it lives from its creation until it or its scene is
// released.
class ControllerManager
{
public:
    // Made by Create only.
    explicit ControllerManager(Scene& scene) : m_Scene(scene) {}
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Null, with a report, when the scene has a manager already.
    static ControllerManager* Create(Scene& scene);
    void Release();
    Scene& GetScene() const { return m_Scene; }

private:
    Scene& m_Scene;
};
} // namespace physx
