#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/RendererService.h"
#include "Runtime/Transform/Transform.h"

// Records the hierarchy messages its game object receives.
class TransformListener : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(TransformListener)

public:
    TransformListener(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    void OnDeactivate(DeactivateOperation deactivateOperation) override
    {
        (void)deactivateOperation;
        if (onDeactivate)
            onDeactivate();
    }
    // Runs while the game object's deactivation walk is under way.
    std::function<void()> onDeactivate;
    // (message name, integer argument) in arrival order.
    std::vector<std::pair<std::string, int64_t>> received;
    // Arrival stamps across all listeners, one per received entry.
    std::vector<int> stamps;
    static int s_NextStamp;
    std::vector<int64_t> FlagsOf(const char* message) const;
    int CountOf(const char* message) const;
};

// A renderer as the transform layer sees one through RendererService: flags, bounds, world matrix.
class BoundsTestRenderer : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(BoundsTestRenderer)

public:
    BoundsTestRenderer(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    bool transformInfoDirty = false;
    bool boundsDirty = false;
    int updates = 0;
    AABB localBounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    // The static batch root it is drawn with; null draws it with its own transform.
    Transform* batchRoot = nullptr;
};

// The renderer service over bounds test renderers; a sprite renderer is a bounds renderer with a sprite
// of 200 × 100 pixels at 100 per unit whose origin is its lower-left quarter point, unless the test
// clears hasSprite.
class FakeRendererService : public RendererService
{
public:
    const ClassTypeRecord* GetRendererType() override { return BoundsTestRenderer::GetStaticTypeRecord(); }
    bool HasDirtyFlags(Tessaly::Component& renderer) override;
    void UpdateTransformInfo(Tessaly::Component& renderer) override;
    void ClearDirtyFlags(Tessaly::Component& renderer) override;
    AABB GetLocalBounds(Tessaly::Component& renderer) override { return Of(renderer).localBounds; }
    Matrix4x4f GetWorldMatrix(Tessaly::Component& renderer) override { return Of(renderer).worldMatrix; }
    Transform* GetEffectiveTransform(Tessaly::Component& renderer) override;
    const ClassTypeRecord* GetSpriteRendererType() override { return BoundsTestRenderer::GetStaticTypeRecord(); }
    bool GetSprite(Tessaly::Component& renderer, SpriteMetrics& sprite) override;

    bool hasSprite = true;

private:
    static BoundsTestRenderer& Of(Tessaly::Component& renderer) { return static_cast<BoundsTestRenderer&>(renderer); }
};

// The test classes for the test binary's class registration, after its modules start and before numbering.
void RegisterTransformTestClasses();
// The handlers of the transform classes and of the listener; after every rebuild of the message registry.
void RegisterTransformTestHandlers();

// Every transform test runs on the engine's own Transform classes and rebuilds the message handlers,
// which other tests of the binary may have cleared.
class TransformTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A registered, active game object with a transform of the class (Transform or RectTransform).
    Transform* NewTransform(const char* name, int32_t classID = Transform::kClassID);
    TransformListener* Listen(Transform& transform);
    // Destroys the hierarchy below and including the transform, children first.
    void DestroyHierarchy(Transform* transform);

private:
    std::vector<GameObject*> m_GameObjects;
};

// Checks the tree of a root against its Transform objects: the pre-order list, parent indices,
// subtree sizes, back links, the free list and the capacity. Empty when all hold.
std::string CheckTransformTree(const Transform& root);
