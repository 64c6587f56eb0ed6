#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "framework/core/game_state.h"

namespace engine
{
class Camera;
class Node;
} // namespace engine

namespace game
{
struct LocationLayout;
}

namespace app
{

/// Plays the real game headless, for tests, QA scripts and the autoplayer: boots the real launch sequence
/// (with the given save and state directories and seed), taps through the scripted pointer, steps fixed
/// frames and reads the game's state. Operations that cannot be done (no such button, a node off screen)
/// return an error saying why.
class GameHarness
{
public:
    struct Settings
    {
        std::filesystem::path saveDir;
        std::filesystem::path stateDir;
        std::uint64_t seed = 0;
        bool log = false;
        /// Play this location instead of the one the saved progress names (a number from 1, or a layout).
        std::optional<int> location;
        /// Draw every frame with the renderer in a hidden window (for pictures), at the same fixed frame time and
        /// with the same scripted pointer as a headless run.
        bool drawn = false;
    };

    GameHarness() = default;
    ~GameHarness();

    /// Starts the game with the settings and runs its first frame (the scene has started: state Menu).
    bool Open(const Settings& settings);
    /// Drives a session that is already open (the application's --script runs).
    void Attach(Session& session);
    void Close();

    Session& GetSession() { return *session; }

    /// Places a location from now on: the location file "Locations/Location N", or a layout of the caller's
    /// (kept under the current location's path) — and reloads the scene with it.
    void LoadLocation(int number);
    /// Sets the saved level as the debug console does: the level and its location saved, the location loaded and
    /// the scene reloaded into the menu.
    void SetLevel(int level);
    void LoadLocation(const game::LocationLayout& layout);
    /// Sets the debug console's "SpecialRope" variable: 1 to the number of special ropes picks that rope (in
    /// the order their assets load) for the player's shots from now on, until the scene reloads; 0 changes
    /// nothing. Picking the value it already holds picks it again. An error for a number past the last rope.
    engine::Result<bool> SetSpecialRope(int rope);

    void StepFrames(int frames);
    /// Runs frames until `seconds` of game time have passed (at least one frame).
    void StepSeconds(double seconds);
    /// Runs frames until the state is reached; false when `timeoutSeconds` of real time pass first.
    bool WaitUntilState(vantrel::GameState state, double timeoutSeconds);

    /// A tap (press, then release a few frames later) at a screen point, pixels from the bottom left.
    void TapScreen(engine::Vec2 point);
    /// A tap on a node on screen (the middle of its collider when it has one, else its position); an error when
    /// there is no such active node or it is off screen.
    engine::Result<engine::Vec2> TapNode(std::string_view path);
    /// A tap on the N-th (from 1) visible node with the tag, nearest to the camera first; at the middle of the
    /// node's collider when it has one, else at its position.
    engine::Result<engine::Vec2> TapTag(std::string_view tag, int n = 1);
    /// A tap on the main body of the N-th (from 1) living enemy in view, nearest to the camera first: unlike
    /// the "Enemy" tag, which marks every part of a robot, two numbers are always two robots.
    engine::Result<engine::Vec2> TapEnemy(int n = 1);
    /// Clicks the active, interactable button on the node of that name.
    engine::Result<bool> Press(std::string_view buttonName);
    /// What the play button does: the menu's own button when the scene has one, otherwise its steps.
    void Play();

    vantrel::GameState State() const;
    int Level() const;
    /// One JSON line: state, level, location index, platform and path-point index, enemies alive and dead,
    /// bosses dead, money, game time, and the names of the active and interactable buttons.
    std::string Dump() const;
    std::vector<std::string> ActiveButtons() const;

    /// A node of the scene by its path from a root ("Game Scene/Player"), active or not; null when none.
    static engine::Node* FindNode(std::string_view path);

private:
    void Reload();
    /// Taps the N-th of the nodes that are on screen, nearest to the camera first; `what` names it in the error.
    engine::Result<engine::Vec2> TapNearest(engine::Camera& camera, const std::vector<engine::Node*>& nodes, int n,
                                            const std::string& what);

    Session ownSession;
    Session* session = nullptr;
};

} // namespace app
