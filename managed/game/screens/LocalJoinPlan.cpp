#include "managed/game/screens/LocalJoinPlan.h"

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GUI.h"
#include "managed/engine/Material.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::Vector3;

LocalJoinPlan::PointList* LocalJoinPlan::NewSpawnPoints()
{
    auto* points = pravix::NewObject<PointList>();
    for (const Vector3& point : {Vector3(-1, 1, -10), Vector3(1, 1, -10), Vector3(-1, -1, -10), Vector3(1, -1, -10)})
        points->Add(point);
    return points;
}

TessalyEngine::GameObject* LocalJoinPlan::CloneAtNextPoint(TessalyEngine::GameObject* playerTemplate,
                                                           PointList* spawnPoints, int32_t joinedCount)
{
    if (joinedCount > MaxJoinedPlayers - 1)
        return nullptr;
    const Vector3 point = (*spawnPoints)[0];
    spawnPoints->RemoveAt(0);
    return pravix::Cast<TessalyEngine::GameObject>(
        TessalyEngine::Object::Instantiate(playerTemplate, point, TessalyEngine::Quaternion::IdentityRotation()));
}

void LocalJoinPlan::DrawLabels(int32_t joinedCount, String* hint)
{
    String* count = String::Concat(PlayerCountPrefix(), pravix::Str(std::to_string(joinedCount).c_str()));
    count = String::Concat(String::Concat(count, PlayerCountSeparator()),
                           pravix::Str(std::to_string(MaxJoinedPlayers).c_str()));
    TessalyEngine::GUI::Label(TessalyEngine::Rect(10, 10, 300, 32), count);
    if (joinedCount <= MaxJoinedPlayers - 1)
        TessalyEngine::GUI::Label(TessalyEngine::Rect(10, 32, 300, 54), hint);
}

Color LocalJoinPlan::ColorOfFirstHeld(const bool (&held)[4])
{
    const Color colors[] = {Color::Green(), Color::Red(), Color::Blue(), Color::Yellow()};
    for (int32_t i = 0; i < 4; i++)
        if (held[i])
            return colors[i];
    return Color::White();
}

void LocalJoinPlan::ShowUnbound(TessalyEngine::Renderer* body)
{
    body->GetMaterial()->SetMainColor(Color(1, 1, 1, 0.2f));
}

void LocalJoinPlan::ShowAndTurn(TessalyEngine::Component* player, TessalyEngine::Renderer* body, Color color, float x,
                                float y)
{
    body->GetMaterial()->SetMainColor(color);
    const float turn = TessalyEngine::Time::GetDeltaTime() * kTurnDegreesPerSecond;
    TessalyEngine::Transform* transform = player->GetTransform();
    transform->RotateAroundAxis(Vector3(0, -1, 0), turn * x, TessalyEngine::kSpaceWorld);
    transform->RotateAroundAxis(Vector3(1, 0, 0), turn * y, TessalyEngine::kSpaceWorld);
}
} // namespace Game
