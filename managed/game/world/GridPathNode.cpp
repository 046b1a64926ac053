#include "managed/game/world/GridPathNode.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(GridPathNode, pravix::Object)
{
    c.Field("position", &Game::GridPathNode::position);
    c.Field("parent", &Game::GridPathNode::parent);
    c.Field("total", &Game::GridPathNode::total);
    c.Field("costSoFar", &Game::GridPathNode::costSoFar);
    c.Field("estimate", &Game::GridPathNode::estimate);
}
