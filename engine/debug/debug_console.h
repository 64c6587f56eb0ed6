#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/debug/console_int_variable.h"

namespace engine
{

/// The developer's debug console: labelled actions (buttons) and integer variables, drawn by the
/// debug overlay layer while shown. At most one console is current: the one made last and still
/// alive. The static registrations go to the current console and do nothing when there is none
/// (release builds run without one). Main-thread use only.
class DebugConsole : public Component
{
public:
    struct Action
    {
        std::string label;
        std::function<void()> handler;
    };

    /// The live console, or null.
    static DebugConsole* Current() { return current.Get(); }

    /// Adds an action to the current console (after the ones already there).
    static void RegisterAction(std::string label, std::function<void()> handler);
    /// Lists a variable in the current console; the console shares it with the caller.
    static void RegisterVariable(std::shared_ptr<ConsoleIntVariable> variable);
    /// Shows the current console.
    static void ShowConsole();

    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }

    const std::vector<Action>& Actions() const { return actions; }
    const std::vector<std::shared_ptr<ConsoleIntVariable>>& Variables() const { return variables; }
    /// Runs the first action with that label (what a click on its button does). False when none.
    bool InvokeAction(std::string_view label) const;
    /// The listed variable with that name, or null.
    ConsoleIntVariable* FindVariable(std::string_view name) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<DebugConsole> current;
    std::vector<Action> actions;
    std::vector<std::shared_ptr<ConsoleIntVariable>> variables;
    bool visible = false;
};

} // namespace engine
