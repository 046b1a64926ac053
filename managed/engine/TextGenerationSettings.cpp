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
ENGINE_VALUE_TYPE(TextGenerationSettings)
{
    using TessalyEngine::TextGenerationSettings;
    c.Field("font", &TextGenerationSettings::font);
    c.Field("color", &TextGenerationSettings::color);
    c.Field("fontSize", &TextGenerationSettings::fontSize);
    c.Field("lineSpacing", &TextGenerationSettings::lineSpacing);
    c.Field("richText", &TextGenerationSettings::richText);
    c.Field("scaleFactor", &TextGenerationSettings::scaleFactor);
    c.Field("fontStyle", &TextGenerationSettings::fontStyle);
    c.Field("textAnchor", &TextGenerationSettings::textAnchor);
    c.Field("alignByGeometry", &TextGenerationSettings::alignByGeometry);
    c.Field("bestFit", &TextGenerationSettings::bestFit);
    c.Field("bestFitMinSize", &TextGenerationSettings::bestFitMinSize);
    c.Field("bestFitMaxSize", &TextGenerationSettings::bestFitMaxSize);
    c.Field("updateBounds", &TextGenerationSettings::updateBounds);
    c.Field("verticalOverflow", &TextGenerationSettings::verticalOverflow);
    c.Field("horizontalOverflow", &TextGenerationSettings::horizontalOverflow);
    c.Field("generationExtents", &TextGenerationSettings::generationExtents);
    c.Field("pivot", &TextGenerationSettings::pivot);
    c.Field("generateOutOfBounds", &TextGenerationSettings::generateOutOfBounds);
}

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
