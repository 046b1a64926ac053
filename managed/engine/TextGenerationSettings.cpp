#include "managed/engine/TextGenerationSettings.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/Mathf.h"

ENGINE_ENUM(TextAnchor)
{
    c.Literal("UpperLeft", TessalyEngine::kTextAnchorUpperLeft);
    c.Literal("UpperCenter", TessalyEngine::kTextAnchorUpperCenter);
    c.Literal("UpperRight", TessalyEngine::kTextAnchorUpperRight);
    c.Literal("MiddleLeft", TessalyEngine::kTextAnchorMiddleLeft);
    c.Literal("MiddleCenter", TessalyEngine::kTextAnchorMiddleCenter);
    c.Literal("MiddleRight", TessalyEngine::kTextAnchorMiddleRight);
    c.Literal("LowerLeft", TessalyEngine::kTextAnchorLowerLeft);
    c.Literal("LowerCenter", TessalyEngine::kTextAnchorLowerCenter);
    c.Literal("LowerRight", TessalyEngine::kTextAnchorLowerRight);
}
ENGINE_VALUE_TYPE(TextGenerationSettings) {}

namespace TessalyEngine
{
namespace
{
bool NearlySameColor(const Color& a, const Color& b)
{
    return Mathf::NearlyEqual(a.r, b.r) && Mathf::NearlyEqual(a.g, b.g) && Mathf::NearlyEqual(a.b, b.b) &&
           Mathf::NearlyEqual(a.a, b.a);
}
} // namespace

bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const
{
    return NearlySameColor(color, other.color) && fontSize == other.fontSize &&
           Mathf::NearlyEqual(scaleFactor, other.scaleFactor) && bestFitMinSize == other.bestFitMinSize &&
           bestFitMaxSize == other.bestFitMaxSize && Mathf::NearlyEqual(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && textAnchor == other.textAnchor && richText == other.richText &&
           alignByGeometry == other.alignByGeometry && bestFit == other.bestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           Mathf::NearlyEqual(generationExtents.x, other.generationExtents.x) &&
           Mathf::NearlyEqual(generationExtents.y, other.generationExtents.y) &&
           Mathf::NearlyEqual(pivot.x, other.pivot.x) && Mathf::NearlyEqual(pivot.y, other.pivot.y) &&
           Object::CompareObjects(font.Get(), other.font.Get());
}

bool TextGenerationSettings::EqualsObject(pravix::Object* other) const
{
    if (other == nullptr || other->GetClass() != StaticClass())
        return false;
    const TextGenerationSettings copy = pravix::Unbox<TextGenerationSettings>(other);
    return Equals(copy);
}
} // namespace TessalyEngine
