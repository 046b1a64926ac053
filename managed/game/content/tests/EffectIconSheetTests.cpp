#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ElementType.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/SystemType.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
namespace
{
// The sprite names of the atlas that the shared source's effect icon prefab draws from.
std::set<std::string> EffectIconPrefabSprites()
{
    std::ifstream file(std::filesystem::path(TESSALY_CONTENT_DIR) / "Assets/Shared.tessaly", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    JsonSourceDocument document;
    EXPECT_TRUE(document.Parse(source.data(), source.size())) << document.ErrorReason();
    std::map<int64_t, const JsonValue*> byId;
    for (const JsonValue& object : FindJsonMember(&document.Root(), "objects")->GetArray())
        byId[FindJsonMember(&object, "id")->GetInt64()] = &object;
    auto fieldsOf = [&](const JsonValue* reference)
    { return FindJsonMember(byId.at(FindJsonMember(reference, "m_PathID")->GetInt64()), "fields"); };
    std::set<std::string> sprites;
    for (const auto& [id, object] : byId)
    {
        const JsonValue* fields = FindJsonMember(object, "fields");
        const JsonValue* name = FindJsonMember(fields, "m_Name");
        if (name == nullptr || !name->IsString() || std::string(name->GetString()) != "Effect Icon")
            continue;
        for (const JsonValue& component : FindJsonMember(fields, "m_Component")->GetArray())
            if (const JsonValue* atlas = FindJsonMember(fieldsOf(FindJsonMember(&component, "component")), "atlas"))
                for (const JsonValue& sprite : FindJsonMember(fieldsOf(atlas), "spriteList")->GetArray())
                    sprites.insert(FindJsonMember(&sprite, "name")->GetString());
    }
    return sprites;
}

// The turn order's entries and the target panel show each timed effect on a unit by the icon its effect names, drawn
// from the sheet of the content's effect icon prefab: every effect of the game names one that sheet holds, or the
// entry shows only the effect's turns, a speck over the unit's name and health bar.
TEST(EffectIconSheet, EveryEffectNamesAnIconTheEffectIconPrefabsSheetHolds)
{
    GameTestWorld world;
    ASSERT_TRUE(world.Started());
    const std::set<std::string> sprites = EffectIconPrefabSprites();
    ASSERT_FALSE(sprites.empty()) << "no atlas on the effect icon prefab";
    pravix::Class* base = pravix::ClassOf<UnitEffectBase>();
    size_t effects = 0;
    for (pravix::Class* klass : pravix::FindImage("Game.dll")->GetClasses())
    {
        if (!klass->IsSubclassOf(base) || (klass->flags & pravix::kTypeAbstract) != 0)
            continue;
        // Held inactive, so that no effect starts on a unit it lacks.
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Holder"));
        holder->SetActive(false);
        auto* effect = pravix::Cast<UnitEffectBase>(holder->AddComponent(pravix::RuntimeType::Create(klass)));
        const std::string icon = effect->GetIconName()->ToUTF8();
        EXPECT_EQ(1u, sprites.count(icon)) << klass->name << " shows \"" << icon << "\", which the sheet lacks";
        effects++;
    }
    EXPECT_GT(effects, 50u);
}
} // namespace
} // namespace Game
