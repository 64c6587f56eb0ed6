/*
 * Keeps the lists of debug actions and variables and tracks which console is current. Awake makes
 * this console the current one. The static registrations and ShowConsole look the current console
 * up on each call, so an entry registered before any console has woken is dropped, not queued for
 * later.
 */
#include "engine/debug/debug_console.h"

namespace engine
{

void DebugConsole::Awake()
{
    current = this;
}

void DebugConsole::OnDestroy()
{
    // A newer console may have taken over since Awake, and its claim must survive the older one's
    // destruction.
    if (current.Get() == this)
    {
        current.Reset();
    }
}

void DebugConsole::RegisterAction(std::string label, std::function<void()> handler)
{
    if (DebugConsole* console = Current())
    {
        console->actions.push_back({std::move(label), std::move(handler)});
    }
}

void DebugConsole::RegisterVariable(std::shared_ptr<ConsoleIntVariable> variable)
{
    // Null variables are turned away here, which lets FindVariable dereference each entry
    // unchecked.
    if (DebugConsole* console = Current(); console && variable)
    {
        console->variables.push_back(std::move(variable));
    }
}

void DebugConsole::ShowConsole()
{
    if (DebugConsole* console = Current())
    {
        console->Show();
    }
}

bool DebugConsole::InvokeAction(std::string_view label) const
{
    for (const Action& action : actions)
    {
        if (action.label == label)
        {
            // A copy: the action may register more actions.
            const std::function<void()> handler = action.handler;
            handler();
            return true;
        }
    }
    return false;
}

ConsoleIntVariable* DebugConsole::FindVariable(std::string_view name) const
{
    for (const auto& variable : variables)
    {
        if (variable->Name() == name)
        {
            return variable.get();
        }
    }
    return nullptr;
}

} // namespace engine
