#pragma once
#include <cstdint>

// What a legacy animation's bound slot writes. The material property kinds share their word with the
// property and component they address (PackMaterialPropertyKind).
enum BoundCurveKind : int32_t
{
    kBoundCurveUnbound = 0,
    kBoundCurveLocalPosition = 1,
    kBoundCurveLocalRotation = 2,
    kBoundCurveLocalScale = 3,
    // A Vector3 curve in degrees.
    kBoundCurveLocalEuler = 4,
    kBoundCurveFloatField = 5,
    // A bool field stored in one byte.
    kBoundCurveBoolField = 6,
    kBoundCurveGameObjectActive = 7,
    kBoundCurveMaterialReference = 8,
    kBoundCurveSpriteReference = 9,
    kBoundCurveMaterialFloat = 10,
    // One component of a vector or colour property.
    kBoundCurveMaterialVectorComponent = 11,
    // One component of a texture's scale-and-offset vector: scale x, y, offset x, y.
    kBoundCurveMaterialScaleOffset = 12,
    // A property that a component's own binding object reads and writes, through the binding cache.
    kBoundCurveCustomBinding = 13,
};
