#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

FilterFlag ReportingShader(FilterObjectAttributes a, FilterData, FilterObjectAttributes b, FilterData, PairFlags& flags)
{
    if ((a | b) & kTrigger)
        flags = kNotifyTouchFound | kNotifyTouchLost | kDetectDiscreteContact;
    else
        flags = kSolveContact | kDetectDiscreteContact | kNotifyTouchFound | kNotifyTouchPersists | kNotifyTouchLost |
                kNotifyContactPoints | kDetectContinuousContact;
    return FilterFlag::kKeep;
}

TestWorld::TestWorld(uint32_t workers, uint32_t sceneFlags, SimulationFilterShader shader) : dispatcher(workers)
{
    foundation = Foundation::Create(kPhysicsVersion, allocator, errors);
    physics = Physics::Create(kPhysicsVersion, TolerancesScale());
    material = physics->CreateMaterial(0.5f, 0.5f, 0.0f);
    SceneDesc desc;
    desc.gravity = Vec3(0.0f, -9.81f, 0.0f);
    desc.filterShader = shader;
    desc.cpuDispatcher = &dispatcher;
    desc.flags = sceneFlags;
    scene = physics->CreateScene(desc);
}

TestWorld::~TestWorld()
{
    scene->Release();
    physics->Release();
    foundation->Release();
    EXPECT_EQ(allocator.live, 0);
}

RigidStatic* TestWorld::AddStaticBox(const Vec3& position, const Vec3& halfExtents, const Quat& rotation)
{
    RigidStatic* actor = physics->CreateRigidStatic(Transform(position, rotation));
    actor->CreateShape(BoxGeometry{halfExtents}, *material, kSimulationShape | kSceneQueryShape);
    scene->AddActor(*actor);
    return actor;
}

RigidDynamic* TestWorld::AddBox(const Vec3& position, const Vec3& halfExtents, float mass)
{
    RigidDynamic* body = physics->CreateRigidDynamic(Transform(position));
    body->CreateShape(BoxGeometry{halfExtents}, *material, kSimulationShape | kSceneQueryShape);
    body->SetMass(mass);
    SetSolidInertia(*body);
    scene->AddActor(*body);
    return body;
}

RigidDynamic* TestWorld::AddSphere(const Vec3& position, float radius, float mass)
{
    RigidDynamic* body = physics->CreateRigidDynamic(Transform(position));
    body->CreateShape(SphereGeometry{radius}, *material, kSimulationShape | kSceneQueryShape);
    body->SetMass(mass);
    SetSolidInertia(*body);
    scene->AddActor(*body);
    return body;
}

void TestWorld::SetSolidInertia(RigidDynamic& body)
{
    Shape* shape;
    body.GetShapes(&shape, 1);
    const float m = body.GetMass();
    const Geometry& g = shape->GetGeometry();
    if (g.GetType() == GeometryType::kSphere)
    {
        const float i = 0.4f * m * g.Sphere().radius * g.Sphere().radius;
        body.SetMassSpaceInertiaTensor(Vec3(i, i, i));
        return;
    }
    const Vec3 s = g.Box().halfExtents * 2.0f;
    body.SetMassSpaceInertiaTensor(Vec3(m / 12.0f * (s.y * s.y + s.z * s.z), m / 12.0f * (s.x * s.x + s.z * s.z),
                                        m / 12.0f * (s.x * s.x + s.y * s.y)));
}

void TestWorld::Step(int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        ASSERT_TRUE(scene->Simulate(dt));
        ASSERT_TRUE(scene->FetchResults(true));
    }
}
