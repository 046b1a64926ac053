#include "managed/game/world/Faller.h"

#include <cstdio>
#include <string>

#include "managed/engine/Collider2D.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Faller, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// Fixed steps between the landing and the rest report: one second at the sample's 0.02.
constexpr int32_t kStepsToRest = 50;
} // namespace

void Faller::Say(const char* line)
{
    const std::string text = GetGameObject()->GetName()->ToUTF8() + ": " + line;
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(text.c_str()));
}

void Faller::FixedUpdate()
{
    fixedSteps++;
    if (landedAt <= 0 || fixedSteps < landedAt + kStepsToRest)
        return;
    char line[80];
    std::snprintf(line, sizeof(line), "resting at y = %.2f", static_cast<double>(GetTransform()->GetPosition().y));
    Say(line);
    landedAt = -1;
}

void Faller::OnCollisionEnter2D(TessalyEngine::Collision2D* collision)
{
    if (landedAt != 0)
        return;
    landedAt = fixedSteps;
    const std::string other = collision->GetGameObject()->GetName()->ToUTF8();
    pravix::Array<TessalyEngine::ContactPoint2D>* contacts = collision->GetContacts();
    const TessalyEngine::Vector2 normal =
        contacts->Length() > 0 ? (*contacts)[0].normal : TessalyEngine::Vector2(0.0f, 0.0f);
    const TessalyEngine::Vector2 velocity = collision->GetRelativeVelocity();
    char line[200];
    std::snprintf(line, sizeof(line),
                  "OnCollisionEnter2D %s at fixed step %d, %d contacts, normal (%.2f, %.2f), relative velocity "
                  "(%.2f, %.2f)",
                  other.c_str(), fixedSteps, static_cast<int>(contacts->Length()), static_cast<double>(normal.x),
                  static_cast<double>(normal.y), static_cast<double>(velocity.x), static_cast<double>(velocity.y));
    Say(line);
}
} // namespace Game
