/*
 * Switches the listed nodes off when its own node is enabled and on when it is disabled, skipping
 * empty references.
 */
#include "game/ui/hide_while_shown.h"

#include "engine/core/node.h"

namespace game
{

void HideWhileShown::OnEnable()
{
    Show(false);
}

void HideWhileShown::OnDisable()
{
    Show(true);
}

void HideWhileShown::Show(bool shown)
{
    for (const engine::Ref<engine::Node>& node : hidden)
    {
        if (engine::Node* n = node.Get())
        {
            n->SetActive(shown);
        }
    }
}

} // namespace game
