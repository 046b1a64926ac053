#pragma once

namespace Game
{
// The workshop's crafting panel. So far: the flag that a crafting or pack-opening run is under way, which
// keeps the menu key from opening menus over it.
class RecipePanel
{
public:
    RecipePanel() = delete;

    static inline bool busy = false;
};
} // namespace Game
