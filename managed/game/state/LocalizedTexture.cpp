#include "managed/game/state/LocalizedTexture.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Material.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/Texture.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageManager.h"

GAME_CLASS(LocalizedTexture, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Material;
using TessalyEngine::Object;
using TessalyEngine::Texture;

namespace
{
// The current language's picture named like the given one, or none; a resource there that is no texture
// raises InvalidCastException.
Texture* LocalisedCopy(Texture* picture)
{
    if (!Object::IsAlive(picture))
        return nullptr;
    Object* loaded = LanguageManager::LoadLocalizedResource(picture->GetName());
    return Object::IsAlive(loaded) ? pravix::Cast<Texture>(loaded) : nullptr;
}

void ApplyToMaterial(Material* material)
{
    if (!material->HasProperty(LocalizedTexture::MainTextureName()))
        return;
    if (Texture* copy = LocalisedCopy(material->GetTexture(LocalizedTexture::MainTextureName())))
        material->SetTexture(LocalizedTexture::MainTextureName(), copy);
}
} // namespace

void LocalizedTexture::Apply(Object* target)
{
    if (!Object::IsAlive(target))
    {
        TessalyEngine::Debug::WriteError(NoTargetError());
        return;
    }
    pravix::Class* type = target->GetClass();
    if (type == TessalyEngine::GUITexture::StaticClass())
    {
        auto* gui = static_cast<TessalyEngine::GUITexture*>(target);
        if (Texture* copy = LocalisedCopy(gui->GetTexture()))
            gui->SetTexture(copy);
    }
    else if (type == Material::StaticClass())
        ApplyToMaterial(static_cast<Material*>(target));
    else if (type == TessalyEngine::MeshRenderer::StaticClass())
        ApplyToMaterial(static_cast<TessalyEngine::MeshRenderer*>(target)->GetMaterial());
    else
        TessalyEngine::Debug::WriteError(pravix::String::Concat(UnsupportedTargetError(), pravix::Str(type->name)));
}

void LocalizedTexture::Start()
{
    Apply(target);
}

void LocalizedTexture::OnLanguageChanged()
{
    Apply(target);
}
} // namespace Game
