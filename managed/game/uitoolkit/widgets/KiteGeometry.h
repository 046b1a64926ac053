#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// A widget's quads between its drawing code and its panel's draw calls: drawn once in the widget's
// space, transformed into the panel's space when the widget moves, appended to draw calls as often as
// the panel regroups. Lists keep their stores across resets. Main thread only.
class KiteGeometry : public pravix::Object
{
    PRAVIX_OBJECT(KiteGeometry, pravix::Object)
public:
    KiteGeometry();

    bool HasGeometry() const { return vertices->count > 0; }
    bool IsTransformed() const
    {
        return panelVertices && panelVertices->count > 0 && panelVertices->count == vertices->count;
    }
    // Empties the four lists; the normal and tangent stay.
    void Reset();
    // The normal and tangent are computed once here, not per vertex.
    void TransformToPanel(const TessalyEngine::Matrix4x4& widgetToPanel, bool generateNormals);
    // Normals and tangents are both given or both null. Texture coordinates or colours shorter than the
    // transformed vertices raise the index error before anything is appended.
    void AppendTo(GameGenericList<TessalyEngine::Vector3>* vertexList,
                  GameGenericList<TessalyEngine::Vector2>* textureCoordinateList,
                  GameGenericList<TessalyEngine::Color32>* colourList,
                  GameGenericList<TessalyEngine::Vector3>* normalList,
                  GameGenericList<TessalyEngine::Vector4>* tangentList);

    // Written by the widget's drawing code, four entries per quad and of equal length.
    PRAVIX_FIELD(vertices, pravix::kFieldPublic, pravix::Ref<GameGenericList<TessalyEngine::Vector3>>);
    PRAVIX_FIELD(textureCoordinates, pravix::kFieldPublic, pravix::Ref<GameGenericList<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(colours, pravix::kFieldPublic, pravix::Ref<GameGenericList<TessalyEngine::Color32>>);
    PRAVIX_FIELD(panelVertices, pravix::kFieldPublic, pravix::Ref<GameGenericList<TessalyEngine::Vector3>>);
    PRAVIX_FIELD(panelNormal, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(panelTangent, pravix::kFieldPublic, TessalyEngine::Vector4);
};
} // namespace Game
