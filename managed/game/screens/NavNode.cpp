#include "managed/game/screens/NavNode.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/NavSelector.h"

GAME_CLASS(NavNode, TessalyEngine::PravixBehaviour) {}

namespace Game
{
NavSelector* NavNode::SelectorAbove(TessalyEngine::Component* child)
{
    TessalyEngine::Transform* parent = child->GetTransform()->GetParent();
    if (!TessalyEngine::Object::IsAlive(parent))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    NavSelector* selector = parent->GetGameObject()->GetComponent<NavSelector>();
    if (!TessalyEngine::Object::IsAlive(selector))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return selector;
}

void NavNode::Awake()
{
    m_Renderer = GetComponent<TessalyEngine::Renderer>();
}

void NavNode::Update()
{
    NavSelector* selector = SelectorAbove(this);
    const float target = TessalyEngine::Object::AreSame(selector->Current, this) ? 1.0f : 0.5f;
    TessalyEngine::Material* material = m_Renderer->GetMaterial();
    pravix::String* property = pravix::Literal<"_Color">();
    TessalyEngine::Color color = material->GetColor(property);
    color.a = TessalyEngine::Mathf::StepTowards(color.a, target, TessalyEngine::Time::GetDeltaTime() * 3.0f);
    material->SetColor(property, color);
}
} // namespace Game
