#include "managed/game/screens/tests/walk/ScreenReading.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Physics.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Screen.h"
#include "managed/engine/TextAsset.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LocalisedLabel.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/TextTableSettings.h"
#include "managed/game/services/XmlReader.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace screenwalk
{
namespace
{
using TessalyEngine::Camera;
using TessalyEngine::Collider;
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

std::string Text(pravix::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The names from the root object down, each after the siblings' names it shares with a "#n". A reading names
// many objects under the same parents: each parent's children are named once a reading, and each path once.
class PathNames
{
public:
    const std::string& Of(Transform* transform)
    {
        const auto known = m_Paths.find(transform);
        if (known != m_Paths.end())
            return known->second;
        Transform* parent = transform->GetParent();
        std::string path = parent != nullptr ? Of(parent) + "/" + NameAmongSiblings(parent, transform)
                                             : Text(transform->GetGameObject()->GetName());
        return m_Paths.emplace(transform, std::move(path)).first->second;
    }

private:
    std::string NameAmongSiblings(Transform* parent, Transform* child)
    {
        auto named = m_Children.find(parent);
        if (named == m_Children.end())
        {
            std::vector<std::pair<Transform*, std::string>> children;
            for (int32_t i = 0; i < parent->GetChildCount(); i++)
            {
                Transform* each = parent->GetChild(i);
                children.emplace_back(each, Text(each->GetGameObject()->GetName()));
            }
            named = m_Children.emplace(parent, std::move(children)).first;
        }
        // The child's own name is among its siblings', read in the same reading.
        const auto own = std::find_if(named->second.begin(), named->second.end(),
                                      [child](const auto& sibling) { return sibling.first == child; });
        const std::string name = own != named->second.end() ? own->second : Text(child->GetGameObject()->GetName());
        int before = 0;
        for (auto sibling = named->second.begin(); sibling != own; ++sibling)
            before += sibling->second == name ? 1 : 0;
        return before > 0 ? name + "#" + std::to_string(before + 1) : name;
    }

    std::map<Transform*, std::string> m_Paths;
    std::map<Transform*, std::vector<std::pair<Transform*, std::string>>> m_Children;
};

// The scene's behaviours of the kinds a reading looks at, each kind in the engine's order, as a search for that
// kind finds them: one search of the scene's behaviours where a search for each kind went over all of them again.
struct SceneBehaviours
{
    std::vector<Game::KiteWidget*> widgets;
    Game::GameStateHub* hub = nullptr;
    std::vector<Game::PointerPicker*> pickers;
    std::vector<Game::UICamera*> toolkitCameras;
    std::vector<Game::KiteSprite*> sprites;
};

// The kinds of SceneBehaviours a class is of, a bit each.
enum BehaviourKind : unsigned
{
    kWidgetKind = 1,
    kHubKind = 2,
    kPickerKind = 4,
    kToolkitCameraKind = 8,
    kSpriteKind = 16,
};

// A class's kinds follow from the classes alone, so each class is looked at once a walker, not once a behaviour a
// reading.
unsigned KindsOf(const pravix::Class* klass)
{
    static std::unordered_map<const pravix::Class*, unsigned> known;
    const auto [entry, added] = known.emplace(klass, 0u);
    if (added)
    {
        const auto is = [klass](pravix::Class* kind) { return klass->IsSubclassOf(kind); };
        entry->second = (is(pravix::ClassOf<Game::KiteWidget>()) ? kWidgetKind : 0u) |
                        (is(pravix::ClassOf<Game::GameStateHub>()) ? kHubKind : 0u) |
                        (is(pravix::ClassOf<Game::PointerPicker>()) ? kPickerKind : 0u) |
                        (is(pravix::ClassOf<Game::UICamera>()) ? kToolkitCameraKind : 0u) |
                        (is(pravix::ClassOf<Game::KiteSprite>()) ? kSpriteKind : 0u);
    }
    return entry->second;
}

SceneBehaviours FindSceneBehaviours()
{
    SceneBehaviours found;
    auto* behaviours = TessalyEngine::Object::FindAllOfType<TessalyEngine::PravixBehaviour>();
    for (int64_t i = 0; i < behaviours->Length(); i++)
    {
        TessalyEngine::PravixBehaviour* behaviour = behaviours->Data()[i].Get();
        if (behaviour == nullptr)
            continue;
        const unsigned kinds = KindsOf(behaviour->GetClass());
        if ((kinds & kWidgetKind) != 0)
            found.widgets.push_back(static_cast<Game::KiteWidget*>(behaviour));
        if ((kinds & kHubKind) != 0 && found.hub == nullptr)
            found.hub = static_cast<Game::GameStateHub*>(behaviour);
        if ((kinds & kPickerKind) != 0)
            found.pickers.push_back(static_cast<Game::PointerPicker*>(behaviour));
        if ((kinds & kToolkitCameraKind) != 0)
            found.toolkitCameras.push_back(static_cast<Game::UICamera*>(behaviour));
        if ((kinds & kSpriteKind) != 0)
            found.sprites.push_back(static_cast<Game::KiteSprite*>(behaviour));
    }
    return found;
}

// The cameras as the pointer casts through them: the deeper first, equal depths in the engine's order.
std::vector<Camera*> CamerasInPickOrder()
{
    std::vector<Camera*> cameras;
    pravix::Array<pravix::Ref<Camera>>* all = Camera::GetAllCameras();
    for (int64_t i = 0; i < all->Length(); i++)
        cameras.push_back(all->Data()[i].Get());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b)
                     { return Game::PointerPicker::CompareCameraDepths(a->GetDepth(), b->GetDepth()) < 0; });
    return cameras;
}

Camera* CameraDrawing(const std::vector<Camera*>& cameras, int32_t layer)
{
    for (Camera* camera : cameras)
    {
        if ((camera->GetCullingMask() & (1 << layer)) != 0)
            return camera;
    }
    return nullptr;
}

struct ScreenRect
{
    float left, bottom, right, top;
    bool Holds(Vector3 point) const
    {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
};

// A widget that draws now: visible, in an enabled panel of an active object, with something to draw.
struct DrawnWidget
{
    Game::KiteWidget* widget;
    ScreenRect rect;
    int32_t depth;
};

// What its panel filled it with: a label without a font, a sprite its atlas lacks, draw nothing.
bool DrawsSomething(Game::KiteWidget* widget)
{
    return widget->geometry.Get() != nullptr && widget->geometry->HasGeometry();
}

std::vector<DrawnWidget> DrawnWidgets(const std::vector<Game::KiteWidget*>& widgets,
                                      const std::vector<Camera*>& cameras)
{
    std::vector<DrawnWidget> drawn;
    for (Game::KiteWidget* widget : widgets)
    {
        if (!widget->IsVisible() || !DrawsSomething(widget))
            continue;
        Game::KitePanel* panel = widget->GetPanel();
        if (panel == nullptr || !panel->GetEnabled() || !panel->GetGameObject()->GetActiveInHierarchy())
            continue;
        Camera* camera = CameraDrawing(cameras, widget->GetGameObject()->GetLayer());
        if (camera == nullptr)
            continue;
        pravix::Array<Vector3>* corners = widget->GetWorldCorners();
        ScreenRect rect{1e9f, 1e9f, -1e9f, -1e9f};
        for (int64_t c = 0; c < corners->Length(); c++)
        {
            const Vector3 at = camera->WorldToScreenPoint(corners->Data()[c]);
            rect = {std::min(rect.left, at.x), std::min(rect.bottom, at.y), std::max(rect.right, at.x),
                    std::max(rect.top, at.y)};
        }
        drawn.push_back({widget, rect, widget->GetRaycastDepth()});
    }
    return drawn;
}

// Whether a behaviour of the object takes the toolkit's taps.
bool TakesToolkitTaps(GameObject* object)
{
    auto* behaviours = object->CollectComponents<TessalyEngine::PravixBehaviour>();
    for (int64_t i = 0; i < behaviours->Length(); i++)
    {
        TessalyEngine::PravixBehaviour* behaviour = behaviours->Data()[i].Get();
        if (!behaviour->GetEnabled())
            continue;
        for (const pravix::Class* klass = behaviour->GetClass(); klass != nullptr; klass = klass->parent)
        {
            for (const pravix::Method& method : klass->methods)
            {
                const std::string name = method.name;
                if (name == "OnClick" || name == "OnPress")
                    return true;
            }
        }
    }
    return false;
}

// Whether a tap at the point reaches the collider first, as the pointer casts.
bool FirstHit(Collider* collider, Vector3 point, int32_t mask, const std::vector<Camera*>& cameras)
{
    for (Camera* camera : cameras)
    {
        TessalyEngine::RaycastHit hit;
        if (TessalyEngine::Physics::Raycast(camera->ScreenPointToRay(point), hit, TessalyEngine::Physics::kUnbounded,
                                            mask))
            return hit.GetCollider()->GetInstanceID() == collider->GetInstanceID();
    }
    return false;
}

Game::GridCell* CellOf(GameObject* object)
{
    if (auto* cell = object->GetComponent<Game::GridCell>())
        return cell;
    auto* button = object->GetComponent<Game::MessageButton>();
    if (button != nullptr && TessalyEngine::Object::IsAlive(button->target))
        return button->target->GetComponent<Game::GridCell>();
    return nullptr;
}

std::string LabelAt(const std::vector<DrawnWidget>& drawn, Vector3 point)
{
    const DrawnWidget* top = nullptr;
    for (const DrawnWidget& widget : drawn)
    {
        if (pravix::As<Game::UILabel>(widget.widget) != nullptr && widget.rect.Holds(point) &&
            (top == nullptr || widget.depth > top->depth))
            top = &widget;
    }
    return top != nullptr ? Text(pravix::As<Game::UILabel>(top->widget)->GetText()) : std::string();
}

// The open panels: enabled, in active objects, drawing at least one widget.
std::string OpenPanels(const std::vector<DrawnWidget>& drawn)
{
    std::set<std::string> names;
    for (const DrawnWidget& widget : drawn)
        names.insert(Text(widget.widget->GetPanel()->GetGameObject()->GetName()));
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Every table of every language the game has, read as the game reads them: language, table, key to text.
using Tables = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

// The tables the game's text table settings name.
std::vector<std::string> TableNames()
{
    std::vector<std::string> names;
    auto* settings = pravix::As<Game::TextTableSettings>(TessalyEngine::Resources::Load(
        pravix::Literal<"Languages/TextTables">(), TessalyEngine::Object::RuntimeTypeOf<Game::TextTableSettings>()));
    if (TessalyEngine::Object::IsAlive(settings) && settings->tableNames.Get() != nullptr)
    {
        for (int64_t i = 0; i < settings->tableNames->Length(); i++)
            names.push_back(Text(settings->tableNames->Data()[i]));
    }
    return names;
}

Tables ReadTables()
{
    Tables tables;
    const std::vector<std::string> tableNames = TableNames();
    auto* languages = Game::LanguageManager::GetAvailableLanguages();
    auto* reader = pravix::NewObject<Game::XmlReader>();
    for (int64_t l = 0; l < languages->Length(); l++)
    {
        const std::string language = Text(languages->Data()[l]);
        auto& byTable = tables[language];
        for (const std::string& table : tableNames)
        {
            auto* asset = pravix::As<TessalyEngine::TextAsset>(TessalyEngine::Resources::Load(
                pravix::String::FromUTF8(("Languages/" + language + "_" + table).c_str()),
                TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::TextAsset>()));
            if (!TessalyEngine::Object::IsAlive(asset))
                continue;
            auto* texts = pravix::NewObject<Game::LanguageManager::TextTable>();
            Game::LanguageManager::FillTable(reader->Parse(asset->GetText()), texts);
            auto& keys = byTable[table];
            texts->ForEach([&](pravix::Ref<pravix::String> key, pravix::Ref<pravix::String> text)
                           { keys[Text(key.Get())] = Text(text.Get()); });
        }
    }
    return tables;
}

// Where the key of each table is missing among the languages: "bg, fo", empty when every one has it.
std::string LanguagesLacking(const Tables& tables, const std::string& table, const std::string& key)
{
    std::string lacking;
    for (const auto& [language, byTable] : tables)
    {
        const auto found = byTable.find(table);
        if (found == byTable.end() || found->second.count(key) == 0)
            lacking += (lacking.empty() ? "" : ", ") + language;
    }
    return lacking;
}

const Tables& LoadedTables()
{
    static const Tables tables = ReadTables();
    return tables;
}

// The English texts, each with the tables and keys that give it.
const std::multimap<std::string, std::pair<std::string, std::string>>& EnglishKeys()
{
    static const std::multimap<std::string, std::pair<std::string, std::string>> keys = []
    {
        std::multimap<std::string, std::pair<std::string, std::string>> byText;
        const auto english = LoadedTables().find("en");
        if (english != LoadedTables().end())
        {
            for (const auto& [table, texts] : english->second)
            {
                for (const auto& [key, text] : texts)
                    byText.emplace(text, std::make_pair(table, key));
            }
        }
        return byText;
    }();
    return keys;
}

// The faults of what the reading found drawn that the checked set does not hold yet; it gains them.
std::vector<Fault> CheckDrawn(const SceneBehaviours& behaviours, const std::vector<DrawnWidget>& drawn,
                              PathNames& paths, std::set<std::string>& checked)
{
    std::vector<Fault> faults;
    const Tables& tables = LoadedTables();
    const std::multimap<std::string, std::pair<std::string, std::string>>& english = EnglishKeys();
    const std::string missingTag = Text(Game::LanguageManager::MissingTextTag());
    for (const DrawnWidget& widget : drawn)
    {
        auto* label = pravix::As<Game::UILabel>(widget.widget);
        if (label == nullptr)
            continue;
        const std::string where = paths.Of(widget.widget->GetTransform());
        const std::string text = Text(label->GetText());
        if (!checked.insert(where + "\t" + text).second)
            continue;
        if (StartsWith(text, missingTag))
            faults.push_back({where, kMissingText, "it shows \"" + text + "\""});
        // A label that names its key is checked for that key alone.
        if (auto* localised = widget.widget->GetGameObject()->GetComponent<Game::LocalisedLabel>();
            localised != nullptr && !pravix::String::IsNullOrEmpty(localised->key.Get()))
        {
            const std::string table = pravix::String::IsNullOrEmpty(localised->table.Get())
                                          ? Text(Game::TextTableNames::General())
                                          : Text(localised->table.Get());
            const std::string key = Text(localised->key.Get());
            const std::string lacking = LanguagesLacking(tables, table, key);
            if (!lacking.empty())
                faults.push_back({where, kMissingText, "the key " + key + " of " + table + " in " + lacking});
            continue;
        }
        // Any other label shows a key's English text: each key of that text must be in every language.
        const auto [first, last] = english.equal_range(text);
        for (auto key = first; key != last; ++key)
        {
            const std::string lacking = LanguagesLacking(tables, key->second.first, key->second.second);
            if (!lacking.empty())
                faults.push_back({where, kMissingText,
                                  "the key " + key->second.second + " of " + key->second.first + " in " + lacking});
        }
    }
    for (Game::KiteSprite* sprite : behaviours.sprites)
    {
        const std::string name = Text(sprite->GetSpriteName());
        if (!sprite->IsVisible() || name.empty() || sprite->GetAtlasSprite() != nullptr)
            continue;
        // An animation's frames are one fault of its sprite.
        const std::string where = paths.Of(sprite->GetTransform());
        if (!checked.insert(where + "\tsprite").second)
            continue;
        Game::KiteAtlas* atlas = sprite->GetAtlas();
        faults.push_back(
            {where, kMissingSprite,
             "no sprite " + name + " in " +
                 (atlas != nullptr ? "the atlas " + Text(atlas->GetGameObject()->GetName()) : "no atlas")});
    }
    return faults;
}

// The active scene's name, its open panels and, in a battle whose time runs, where the battle stands.
std::string ScreenName(const SceneBehaviours& behaviours, const std::vector<DrawnWidget>& drawn)
{
    std::string screen = Text(TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName());
    const std::string panels = OpenPanels(drawn);
    if (!panels.empty())
        screen += ": " + panels;
    // A battle's stages, rounds and phases show the same panels; the walk goes through them one by one. The
    // input is locked in the opponents' phase and while the battle's scenes play. A menu that stops the
    // battle's time is one screen whichever round it stopped: walked once, not once a round.
    if (Game::GameStateHub* hub = behaviours.hub;
        TessalyEngine::Object::IsAlive(hub) && TessalyEngine::Time::GetTimeScale() > 0)
        screen += " (stage " + std::to_string(hub->stageIndex + 1) + ", round " + std::to_string(hub->roundNumber) +
                  (hub->inputLocked ? ", input locked" : "") + ")";
    return screen;
}

// The layers the pointer's pickers and the toolkit's cameras take taps on.
void TapMasks(const SceneBehaviours& behaviours, int32_t& pointerMask, int32_t& toolkitMask)
{
    pointerMask = 0;
    for (Game::PointerPicker* picker : behaviours.pickers)
    {
        if (picker->GetEnabled())
            pointerMask |= picker->PickLayerMask;
    }
    toolkitMask = 0;
    for (Game::UICamera* camera : behaviours.toolkitCameras)
    {
        if (camera->GetEnabled())
            toolkitMask |= camera->eventLayerMask;
    }
}

// Every control a tap on its collider's centre reaches first, the board's cells as two families.
std::vector<Control> ReachableControls(const std::vector<Camera*>& cameras, const std::vector<DrawnWidget>& drawn,
                                       PathNames& paths, int32_t pointerMask, int32_t toolkitMask)
{
    std::vector<Control> controls;
    const float width = static_cast<float>(TessalyEngine::Screen::GetWidth());
    const float height = static_cast<float>(TessalyEngine::Screen::GetHeight());
    std::map<std::string, Control> reachableCells;
    std::map<std::string, Control> opponentCells;
    auto* colliders = TessalyEngine::Object::FindAllOfType<Collider>();
    for (int64_t i = 0; i < colliders->Length(); i++)
    {
        Collider* collider = colliders->Data()[i].Get();
        GameObject* object = collider->GetGameObject();
        if (!collider->GetEnabled() || !object->GetActiveInHierarchy())
            continue;
        const int32_t layerBit = 1 << object->GetLayer();
        auto* button = object->GetComponent<Game::MessageButton>();
        int32_t mask = 0;
        if (button != nullptr && button->GetEnabled() && (pointerMask & layerBit) != 0)
            mask = pointerMask;
        else if ((toolkitMask & layerBit) != 0 && TakesToolkitTaps(object))
            mask = toolkitMask;
        Camera* camera = CameraDrawing(cameras, object->GetLayer());
        if (mask == 0 || camera == nullptr)
            continue;
        Vector3 centre = collider->GetTransform()->GetPosition();
        if (auto* box = pravix::As<TessalyEngine::BoxCollider>(collider))
            centre = collider->GetTransform()->TransformPoint(box->GetCenter());
        Vector3 point = camera->WorldToScreenPoint(centre);
        point.z = 0.0f;
        if (point.x < 0.0f || point.y < 0.0f || point.x >= width || point.y >= height ||
            !FirstHit(collider, point, mask, cameras))
            continue;
        Control control;
        control.id = paths.Of(collider->GetTransform());
        control.screenPoint = point;
        control.drawn = std::any_of(drawn.begin(), drawn.end(),
                                    [&](const DrawnWidget& widget) { return widget.rect.Holds(point); });
        control.label = LabelAt(drawn, point);
        if (control.label.empty())
            control.label = Text(object->GetName());
        if (Game::GridCell* cell = CellOf(object))
        {
            // Two cells stand for the board: one a person can reach and one an opponent holds, each tapped twice,
            // the first tap showing what the second does.
            control.taps = 2;
            Game::GridUnit* unit = TessalyEngine::Object::IsAlive(cell->occupant)
                                       ? cell->occupant->GetComponent<Game::GridUnit>()
                                       : nullptr;
            if (cell->walkMarked)
                reachableCells.emplace(control.id, control);
            else if (unit != nullptr && unit->GetGroup() != 0)
                opponentCells.emplace(control.id, control);
            continue;
        }
        controls.push_back(control);
    }
    for (const auto& [family, cells] :
         {std::make_pair("a reachable cell", &reachableCells), std::make_pair("an opponent's cell", &opponentCells)})
    {
        if (cells->empty())
            continue;
        Control cell = cells->begin()->second;
        cell.id = family;
        cell.label = family;
        controls.push_back(cell);
    }
    return controls;
}

// The labels of the controls a person is offered, one tap each.
std::string OfferedLabels(const std::vector<Control>& controls)
{
    // The controls a person is offered tell a dialog from the screen under it; the board's cells come and go
    // with the units' moves and tell nothing.
    std::set<std::string> offered;
    for (const Control& control : controls)
    {
        if (control.taps == 1)
            offered.insert(control.label);
    }
    std::string labels;
    for (const std::string& label : offered)
        labels += (labels.empty() ? "" : ", ") + label;
    return labels;
}

// The drawn widgets with their rectangles and labels' texts, in one line.
std::string Picture(const std::vector<DrawnWidget>& drawn, PathNames& paths)
{
    std::vector<std::string> picture;
    for (const DrawnWidget& widget : drawn)
    {
        std::string part =
            paths.Of(widget.widget->GetTransform()) + "@" + std::to_string(std::lround(widget.rect.left)) + "," +
            std::to_string(std::lround(widget.rect.bottom)) + "," + std::to_string(std::lround(widget.rect.right)) +
            "," + std::to_string(std::lround(widget.rect.top));
        if (auto* label = pravix::As<Game::UILabel>(widget.widget))
            part += "=" + Text(label->GetText());
        picture.push_back(part);
    }
    std::sort(picture.begin(), picture.end());
    std::string joined;
    for (const std::string& part : picture)
        joined += part + "|";
    return joined;
}
} // namespace

ScreenState ReadScreen(std::set<std::string>* checked, std::vector<Fault>* drawnFaults)
{
    ScreenState state;
    const SceneBehaviours behaviours = FindSceneBehaviours();
    PathNames paths;
    const std::vector<Camera*> cameras = CamerasInPickOrder();
    const std::vector<DrawnWidget> drawn = DrawnWidgets(behaviours.widgets, cameras);
    state.screen = ScreenName(behaviours, drawn);
    int32_t pointerMask = 0;
    int32_t toolkitMask = 0;
    TapMasks(behaviours, pointerMask, toolkitMask);
    state.controls = ReachableControls(cameras, drawn, paths, pointerMask, toolkitMask);
    std::sort(state.controls.begin(), state.controls.end(),
              [](const Control& a, const Control& b) { return a.id < b.id; });
    state.screen += " [" + OfferedLabels(state.controls) + "]";
    state.picture = Picture(drawn, paths);
    if (checked != nullptr && drawnFaults != nullptr)
        *drawnFaults = CheckDrawn(behaviours, drawn, paths, *checked);
    return state;
}

std::vector<Fault> CheckControls(const ScreenState& state)
{
    std::vector<Fault> faults;
    for (const Control& control : state.controls)
    {
        if (!control.drawn)
            faults.push_back({control.id, kBareCollider, "it takes taps with nothing drawn over it"});
    }
    return faults;
}

Fault FaultOfLoggedLine(const std::string& line)
{
    const std::string clip = "no clip named ";
    if (const size_t at = line.find(clip); at != std::string::npos)
        return {"-", kMissingSound, "the bundle has no clip " + line.substr(at + clip.size())};
    if (line.find("No sprite ") != std::string::npos)
        return {"-", kMissingSprite, line};
    if (line.find("Exception") != std::string::npos || line.find("exception") != std::string::npos)
        return {"-", kException, line};
    return {"-", kErrorLogged, line};
}
} // namespace screenwalk
