#include "managed/game/uitoolkit/widgets/KiteGeometry.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteGeometry, pravix::Object) {}

namespace Game
{
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

KiteGeometry::KiteGeometry()
    : vertices(pravix::New<GameGenericList<Vector3>>()), textureCoordinates(pravix::New<GameGenericList<Vector2>>()),
      colours(pravix::New<GameGenericList<Color32>>()), panelVertices(pravix::New<GameGenericList<Vector3>>())
{
}

void KiteGeometry::Reset()
{
    vertices->Clear();
    textureCoordinates->Clear();
    colours->Clear();
    panelVertices->Clear();
}

void KiteGeometry::TransformToPanel(const TessalyEngine::Matrix4x4& widgetToPanel, bool generateNormals)
{
    panelVertices->Clear();
    const int32_t n = vertices->count;
    if (n < 1)
        return;
    const Vector3* local = vertices->items->Data();
    for (int32_t i = 0; i < n; ++i)
        panelVertices->Add(widgetToPanel.TransformPointAffine(local[i]));
    if (generateNormals)
    {
        panelNormal = Vector3::Normalise(widgetToPanel.TransformVectorLinear(Vector3(0.0f, 0.0f, -1.0f)));
        const Vector3 tangent = Vector3::Normalise(widgetToPanel.TransformVectorLinear(Vector3(1.0f, 0.0f, 0.0f)));
        panelTangent = Vector4(tangent.x, tangent.y, tangent.z, -1.0f);
    }
}

void KiteGeometry::AppendTo(GameGenericList<Vector3>* vertexList, GameGenericList<Vector2>* textureCoordinateList,
                            GameGenericList<Color32>* colourList, GameGenericList<Vector3>* normalList,
                            GameGenericList<Vector4>* tangentList)
{
    const int32_t n = panelVertices->count;
    if (n == 0)
        return;
    if (textureCoordinates->count < n || colours->count < n)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    const Vector3* positions = panelVertices->items->Data();
    const Vector2* uvs = textureCoordinates->items->Data();
    const Color32* tints = colours->items->Data();
    for (int32_t i = 0; i < n; ++i)
    {
        vertexList->Add(positions[i]);
        textureCoordinateList->Add(uvs[i]);
        colourList->Add(tints[i]);
        if (normalList != nullptr)
        {
            normalList->Add(panelNormal);
            tangentList->Add(panelTangent);
        }
    }
}
} // namespace Game
