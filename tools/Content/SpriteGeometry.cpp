#include "tools/Content/SpriteGeometry.h"

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"

namespace
{
// A number of the fields' member, or the fallback when it is not given.
float NumberOf(const JsonValue* object, const char* name, float fallback)
{
    const JsonValue* value = FindJsonMember(object, name);
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->GetDouble()) : fallback;
}

JsonValue Vector(JsonDocument& document, std::initializer_list<std::pair<const char*, float>> members)
{
    JsonValue value(rapidjson::kObjectType);
    for (const auto& [name, number] : members)
        value.AddMember(rapidjson::StringRef(name), JsonValue(static_cast<double>(number)), document.GetAllocator());
    return value;
}
} // namespace

bool BuildSpriteQuadFields(const JsonValue* fields, int pictureWidth, int pictureHeight, JsonDocument& generated,
                           std::string& reason)
{
    const JsonValue* rect = FindJsonMember(fields, "m_Rect");
    float x = NumberOf(rect, "x", 0.0f);
    float y = NumberOf(rect, "y", 0.0f);
    float width = NumberOf(rect, "width", 0.0f);
    float height = NumberOf(rect, "height", 0.0f);
    if (width == 0.0f && height == 0.0f)
    {
        x = y = 0.0f;
        width = static_cast<float>(pictureWidth);
        height = static_cast<float>(pictureHeight);
    }
    if (!(width > 0.0f && height > 0.0f && x >= 0.0f && y >= 0.0f && x + width <= static_cast<float>(pictureWidth) &&
          y + height <= static_cast<float>(pictureHeight)))
    {
        reason = FormatToString("the sprite's rectangle (%g, %g, %g, %g) is empty or leaves its %d x %d picture", x, y,
                                width, height, pictureWidth, pictureHeight);
        return false;
    }
    const JsonValue* pivot = FindJsonMember(fields, "m_Pivot");
    const float pivotX = NumberOf(pivot, "x", 0.0f);
    const float pivotY = NumberOf(pivot, "y", 0.0f);
    const float pixelsToUnits = NumberOf(fields, "m_PixelsToUnits", 100.0f);
    if (!(pixelsToUnits > 0.0f))
    {
        reason = FormatToString("the sprite's pixels per unit (%g) are not above 0", pixelsToUnits);
        return false;
    }

    generated.SetObject();
    auto& allocator = generated.GetAllocator();
    const auto rectangle = [&] {
        return Vector(generated, {{"x", x}, {"y", y}, {"width", width}, {"height", height}});
    };
    generated.AddMember("m_Rect", rectangle(), allocator);
    // The rectangle's centre lies at -offset / pixels per unit from the pivot.
    generated.AddMember(
        "m_Offset", Vector(generated, {{"x", width * (pivotX - 0.5f)}, {"y", height * (pivotY - 0.5f)}}), allocator);

    const float left = -pivotX * width / pixelsToUnits;
    const float right = (1.0f - pivotX) * width / pixelsToUnits;
    const float bottom = -pivotY * height / pixelsToUnits;
    const float top = (1.0f - pivotY) * height / pixelsToUnits;
    JsonValue vertices(rapidjson::kArrayType);
    for (const auto& [cornerX, cornerY] : {std::pair{left, bottom}, {right, bottom}, {left, top}, {right, top}})
    {
        JsonValue vertex(rapidjson::kObjectType);
        vertex.AddMember("pos", Vector(generated, {{"x", cornerX}, {"y", cornerY}, {"z", 0.0f}}), allocator);
        vertices.PushBack(vertex, allocator);
    }
    JsonValue indices(rapidjson::kArrayType);
    for (int index : {0, 2, 1, 1, 2, 3})
        indices.PushBack(index, allocator);

    JsonValue renderData(rapidjson::kObjectType);
    renderData.AddMember("vertices", vertices, allocator);
    renderData.AddMember("indices", indices, allocator);
    renderData.AddMember("textureRect", rectangle(), allocator);
    // A vertex at (px, py) samples texel (px * units + x + width * pivot, py * units + y + height * pivot).
    renderData.AddMember(
        "uvTransform",
        Vector(generated,
               {{"x", pixelsToUnits}, {"y", x + width * pivotX}, {"z", pixelsToUnits}, {"w", y + height * pivotY}}),
        allocator);
    generated.AddMember("m_RD", renderData, allocator);
    return true;
}
