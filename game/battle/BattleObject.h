#pragma once

// An object of the battle that moves and draws itself and has no collision shape of its own:
// flak bursts, mushroom clouds, megalaser part crates, the boss warning. The Battlefield keeps
// them in its lists (or, for the boss warning, in a pointer) and calls Update once per update
// step and Draw once per frame, in the order of its update and drawing steps.

#include "game/battle/ObjectList.h"

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class BattleObject
{
public:
    using List = ObjectList<BattleObject>;

    virtual ~BattleObject() = default;

    // One update step. An object kept in a list removes itself through RemoveFrom.
    virtual void Update() = 0;
    // g's origin is the world origin (screen x 320, y 0).
    virtual void Draw(Vexo::Graphics* g) const = 0;

    // Appends the object to the list and remembers where it is.
    static BattleObject* AddTo(List& list, BattleObject* object)
    {
        object->list = &list;
        object->node = list.Append(object);
        return object;
    }

protected:
    // Removes (and, once the list's walks are done, deletes) this object.
    void RemoveFromList()
    {
        if (list)
            list->Remove(node);
    }

private:
    List* list = nullptr;
    List::Node* node = nullptr;
};

} // namespace IronBarrage
