/*
 * Plays the game from code: it opens a session of its own or borrows a running one, moves it on in
 * frames of fixed length, taps and presses things, and reports the state as a line of JSON. Open
 * or Attach has to come first, because the stepping, tapping and reporting methods go through the
 * `session` pointer they set. Game time passes through StepFrames, which stops early once a quit
 * is asked for. The tap methods turn a node, tag or enemy into a screen point and end in
 * TapScreen. Levels, money and the game state are read from the game's static managers.
 */
#include "app/game_harness.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/bus_events.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/console_default_actions_and_variables.h"
#include "framework/services/game_currency_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_loader.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"
#include "game/game_scene.h"
#include "game/rigs/hands_rig.h"
#include "game/ui/current_skin_controller.h"
#include "game/rigs/robot_rig.h"

namespace app
{

namespace
{

/// Frames from a tap's press to its release (0.05 s at the fixed frame time), plus one to deliver it.
constexpr int TapFrames = 4;

/// Whether a world point lies on screen in front of the camera; its screen point when it does.
std::optional<engine::Vec2> OnScreen(const engine::Camera& camera, engine::Vec3 world)
{
    const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    // Depth is tested as well as x and y, since a point behind the camera can still project into
    // the 0 to 1 range.
    if (viewport.z <= camera.NearClip() || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
        viewport.y > 1.0f)
    {
        return std::nullopt;
    }
    // Viewport fractions become pixels: (0.5, 0.25) on a 1000 by 800 screen gives (500, 200).
    return engine::Vec2(viewport.x * float(engine::Screen::Width()), viewport.y * float(engine::Screen::Height()));
}

/// Where a tap at the node should land: the middle of its collider when it has one (a robot's bone pivots sit
/// at its joints, between the parts), else its position.
engine::Vec3 AimPoint(const engine::Node& node)
{
    const engine::Collider* collider = node.GetComponent<engine::Collider>();
    return collider && collider->IsActiveAndEnabled() ? collider->WorldBounds().Center() : node.Position();
}

void CollectTagged(engine::Node& node, std::string_view tag, std::vector<engine::Node*>& out)
{
    // An inactive node ends the walk here, because its descendants cannot be active in the
    // hierarchy either.
    if (!node.ActiveInHierarchy())
    {
        return;
    }
    if (node.CompareTag(tag))
    {
        out.push_back(&node);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        CollectTagged(*node.Child(i), tag, out);
    }
}

} // namespace

GameHarness::~GameHarness()
{
    Close();
}

bool GameHarness::Open(const Settings& settings)
{
    // The reset comes before the session opens, so that it clears what an earlier run left and not
    // what this one sets up.
    engine::ResetRegistry::ResetAll();
    Options options;
    options.headless = !settings.drawn;
    options.autoplay = settings.drawn;
    options.log = settings.log;
    options.seed = settings.seed;
    options.saveDir = settings.saveDir.string();
    options.stateDir = settings.stateDir.string();
    if (!ownSession.Open(options))
    {
        return false;
    }
    // Set after a successful Open only; on failure the pointer keeps its former value.
    session = &ownSession;
    StepFrames(1);
    if (settings.location)
    {
        LoadLocation(*settings.location);
    }
    return true;
}

// The session stays the caller's: Close forgets the pointer but does not close a session that was
// attached.
void GameHarness::Attach(Session& running)
{
    session = &running;
    // The first frame starts the scene (the level is placed, the state is Menu).
    if (running.GetRuntime().GetClock().frameCount == 0)
    {
        StepFrames(1);
    }
}

void GameHarness::Close()
{
    // Both tests matter: an attached session must not be closed here, and a second Close, such as
    // the destructor's after an explicit one, finds nothing left to do.
    if (session == &ownSession && ownSession.IsOpen())
    {
        ownSession.Close();
        engine::ResetRegistry::ResetAll();
    }
    session = nullptr;
}

void GameHarness::LoadLocation(int number)
{
    // Locations are numbered from 1 for the caller and from 0 in the data, so location 3 is index
    // 2.
    game::GameDataManager::SetCurrentLocationIndex(number - 1);
    game::GameDataManager::LoadLocation();
    Reload();
}

void GameHarness::SetLevel(int level)
{
    vantrel::PubSubManager::Publish(vantrel::LevelSetEvent{level});
    StepFrames(2);
}

engine::Result<bool> GameHarness::SetSpecialRope(int rope)
{
    const int count = int(game::GameDataManager::SpecialRopeSkins().size());
    engine::ConsoleIntVariable* variable = vantrel::ConsoleDefaultActionsAndVariables::SpecialRope();
    // 0 is the ordinary rope and is accepted even when there are no special skins; with 3 skins, 0
    // to 3 pass and 4 fails. A missing console variable gives the same error.
    if (rope < 0 || rope > count || !variable)
    {
        return engine::Result<bool>::Failure("no special rope " + std::to_string(rope) + " (there are " +
                                             std::to_string(count) + ")");
    }
    // Compared before SetValue, while the previous value can still be read.
    if (variable->Value() == rope)
    {
        // The scene may have reloaded since: the new player still shoots the ordinary rope.
        variable->OnChanged.Raise(*variable);
    }
    variable->SetValue(rope);
    StepFrames(1);
    return engine::Result<bool>::Success(true);
}

void GameHarness::LoadLocation(const game::LocationLayout& layout)
{
    // Registered under the current location before the reload, so that the layout is in place when
    // the scene is built again.
    game::LocationLoader::Register(game::GameDataManager::CurrentLocation(), layout);
    Reload();
}

void GameHarness::Reload()
{
    // The scene is loaded at once, and the frame after it lets the new scene start before the
    // caller looks at it.
    session->GetRuntime().GetScene().LoadNow(game::GameSceneIndex);
    StepFrames(1);
}

// Runs at most `frames` frames, and none for zero or a negative count. The quit test comes before
// each frame, so callers that loop on this method must test for a quit themselves or they would
// spin without time moving.
void GameHarness::StepFrames(int frames)
{
    // A quit asked for (a script's "quit", a screenshot taken) ends the run's frames.
    for (int i = 0; i < frames && !session->GetRuntime().QuitRequested(); ++i)
    {
        session->Frame(Session::FixedFrameTime);
    }
}

void GameHarness::StepSeconds(double seconds)
{
    const engine::Clock& clock = session->GetRuntime().GetClock();
    // The small tolerance absorbs rounding in the summed frame times: a clock that lands a hair
    // below the target does not cost an extra frame.
    const double end = clock.gameTime + seconds - 1e-9;
    // Game time may run slower than real time or stand still, so the wait is also bounded in real
    // time: 2 s of game time may take 2001 s on the real clock. A negative argument counts as 0
    // here, leaving 1 s.
    const double realLimit = clock.realTime + std::max(seconds, 0.0) * 1000.0 + 1.0;
    // The test is at the end, so even 0 seconds asks for one frame.
    do
    {
        StepFrames(1);
    } while (clock.gameTime < end && clock.realTime < realLimit && !session->GetRuntime().QuitRequested());
}

// The timeout is counted on the clock's real time, so it still runs out while game time is
// stopped. The state is tested before the timeout: a state already reached returns true without a
// frame, even with a timeout of 0, and one reached in the last frame still counts.
bool GameHarness::WaitUntilState(vantrel::GameState state, double timeoutSeconds)
{
    const engine::Clock& clock = session->GetRuntime().GetClock();
    const double end = clock.realTime + timeoutSeconds;
    while (State() != state)
    {
        if (clock.realTime >= end || session->GetRuntime().QuitRequested())
        {
            return false;
        }
        StepFrames(1);
    }
    return true;
}

void GameHarness::TapScreen(engine::Vec2 point)
{
    engine::ScriptedInput* pointer = session->ScriptedPointer();
    // Without a scripted pointer there is no tap and no frame is run.
    if (!pointer)
    {
        return;
    }
    // The press is stamped with the clock's current real time, and the frames that follow carry
    // the clock past the release, so the tap is over when this returns.
    pointer->Tap(session->GetRuntime().GetClock().realTime, point, 0.05);
    StepFrames(TapFrames);
}

engine::Result<engine::Vec2> GameHarness::TapNode(std::string_view path)
{
    engine::Node* node = FindNode(path);
    // FindNode also returns inactive nodes, so activity is checked here.
    if (!node || !node->ActiveInHierarchy())
    {
        return engine::Result<engine::Vec2>::Failure("no active node \"" + std::string(path) + "\"");
    }
    std::optional<engine::Vec2> point;
    if (const auto* widget = node->GetComponent<engine::RectTransform>())
    {
        // A widget: the middle of its rectangle on screen, tapped through the screens as a finger would.
        engine::Vec2 corners[4];
        widget->ScreenCorners(corners);
        // Corners 0 and 2 are taken as opposite ones, so their average is the centre: (100, 200)
        // and (300, 260) give (200, 230). Unlike a world node, a widget is not checked against the
        // screen's edges.
        point = (corners[0] + corners[2]) * 0.5f;
    }
    else if (engine::Camera* camera = engine::Camera::Main())
    {
        point = OnScreen(*camera, AimPoint(*node));
    }
    // Reached by a world node outside the view, and also when there is no main camera to project
    // it.
    if (!point)
    {
        return engine::Result<engine::Vec2>::Failure("node \"" + std::string(path) + "\" is not on screen");
    }
    TapScreen(*point);
    return engine::Result<engine::Vec2>::Success(*point);
}

engine::Result<engine::Vec2> GameHarness::TapTag(std::string_view tag, int n)
{
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        return engine::Result<engine::Vec2>::Failure("no camera");
    }
    // Gathered from the roots down, parents before children; this order settles ties in
    // TapNearest.
    std::vector<engine::Node*> tagged;
    engine::Scene& scene = session->GetRuntime().GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
    {
        CollectTagged(*scene.Root(i), tag, tagged);
    }
    return TapNearest(*camera, tagged, n,
                      "node number " + std::to_string(n) + " with tag \"" + std::string(tag) + "\"");
}

engine::Result<engine::Vec2> GameHarness::TapEnemy(int n)
{
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        return engine::Result<engine::Vec2>::Failure("no camera");
    }
    std::vector<engine::Node*> bodies;
    for (game::EnemyController* enemy : session->GetRuntime().GetScene().FindComponents<game::EnemyController>())
    {
        // The main body's node is the target, not the controller's own, so the tap follows
        // wherever physics has moved the body. Dead or disabled enemies and those without an
        // active body are left out before counting.
        engine::RigidBody* main = enemy->MainRigidBody();
        if (enemy->IsActiveAndEnabled() && !enemy->IsDead() && main && main->GetNode()->ActiveInHierarchy())
        {
            bodies.push_back(main->GetNode());
        }
    }
    return TapNearest(*camera, bodies, n, "living enemy number " + std::to_string(n));
}

// Taps the n-th nearest of the nodes that are on screen, counting from 1. With visible nodes at
// distances 4, 2.5 and 7, n = 1 taps the one at 2.5 and n = 3 the one at 7, while n = 4 fails.
// Visible means inside the camera's view: a node hidden behind another still counts.
engine::Result<engine::Vec2> GameHarness::TapNearest(engine::Camera& camera, const std::vector<engine::Node*>& nodes,
                                                     int n, const std::string& what)
{
    const engine::Vec3 eye = camera.GetNode()->Position();
    std::vector<std::pair<float, engine::Vec2>> visible;
    for (engine::Node* node : nodes)
    {
        const engine::Vec3 aim = AimPoint(*node);
        if (std::optional<engine::Vec2> point = OnScreen(camera, aim))
        {
            visible.emplace_back(glm::distance(eye, aim), *point);
        }
    }
    // Sorted by distance alone; the stable sort keeps equally distant nodes in the order they were
    // found, so the same n picks the same node.
    std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (n < 1 || n > int(visible.size()))
    {
        return engine::Result<engine::Vec2>::Failure("no visible " + what + " (" + std::to_string(visible.size()) +
                                                     " visible)");
    }
    TapScreen(visible[std::size_t(n - 1)].second);
    return engine::Result<engine::Vec2>::Success(visible[std::size_t(n - 1)].second);
}

// Clicks the button directly instead of sending a pointer event, so its place on screen does not
// matter. Among buttons sharing the name, the first that is active and interactable is used.
engine::Result<bool> GameHarness::Press(std::string_view buttonName)
{
    for (engine::Button* button : session->GetRuntime().GetScene().FindComponents<engine::Button>())
    {
        if (button->GetNode()->Name() == buttonName && button->IsActiveAndEnabled() && button->Interactable())
        {
            button->Click();
            // One frame lets the game act on the click before the caller goes on.
            StepFrames(1);
            return engine::Result<bool>::Success(true);
        }
    }
    return engine::Result<bool>::Failure("no active, interactable button \"" + std::string(buttonName) + "\"");
}

void GameHarness::Play()
{
    // Going through the button is preferred, so whatever is attached to it runs too; the steps
    // below are the fallback when it cannot be pressed.
    if (Press("Play Button"))
    {
        return;
    }
    // No main menu in the scene: take the play button's steps.
    game::GameDataManager::StartLevel();
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::Game);
    StepFrames(1);
}

vantrel::GameState GameHarness::State() const
{
    return vantrel::GameStateManager::CurrentState();
}

int GameHarness::Level() const
{
    return game::GameDataManager::CurrentLevel();
}

// Uses the same conditions as Press, so a name listed here can be pressed as long as no frame has
// run since. A name shared by two buttons appears twice.
std::vector<std::string> GameHarness::ActiveButtons() const
{
    std::vector<std::string> names;
    for (engine::Button* button : session->GetRuntime().GetScene().FindComponents<engine::Button>())
    {
        if (button->IsActiveAndEnabled() && button->Interactable())
        {
            names.push_back(button->GetNode()->Name());
        }
    }
    return names;
}

namespace
{

/// What the living robots wear: "location" (the location's texture), "special N" (special enemy skin N, from 1),
/// "mixed" when they differ, "none" without living robots.
std::string RobotSkin(const game::LocationManager* location)
{
    // Stays empty until the first living robot with a rig has been seen, which is how "none" is
    // told from a real look at the end.
    std::string worn;
    if (!location)
    {
        return "none";
    }
    const auto& specials = game::GameDataManager::SpecialEnemySkins();
    for (const game::PlatformManager* platform : location->Platforms())
    {
        for (const game::EnemyController* enemy : platform->Enemies())
        {
            const game::RobotRig* rig = enemy->Rig();
            if (enemy->IsDead() || !rig)
            {
                continue;
            }
            std::string look = "location";
            for (std::size_t i = 0; i < specials.size(); ++i)
            {
                // A special skin is recognised by comparing the material's main texture with the
                // one made from the skin's data. Index 0 is reported as "special 1"; without a
                // match the look stays "location".
                if (rig->GetMaterial().MainTexture() == game::MakeTexture(specials[i].SpecialSkinTexture))
                {
                    look = "special " + std::to_string(i + 1);
                }
            }
            // One differing robot settles the answer: "location" followed by "special 2" returns
            // "mixed" without looking at the rest.
            if (!worn.empty() && worn != look)
            {
                return "mixed";
            }
            worn = look;
        }
    }
    return worn.empty() ? "none" : worn;
}

} // namespace

std::string GameHarness::Dump() const
{
    int alive = 0;
    int dead = 0;
    // -1 is what the line shows when the scene has no player.
    int platformIndex = -1;
    int pathPointIndex = -1;
    if (game::LocationManager* location = game::GameManager::CurrentLocation())
    {
        for (const game::PlatformManager* platform : location->Platforms())
        {
            for (const game::EnemyController* enemy : platform->Enemies())
            {
                (enemy->IsDead() ? dead : alive) += 1;
            }
        }
    }
    const auto players = session->GetRuntime().GetScene().FindComponents<game::PlayerMoveController>();
    const auto shooters = session->GetRuntime().GetScene().FindComponents<game::PlayerShootController>();
    if (!players.empty())
    {
        platformIndex = players.front()->PlatformIndex();
        pathPointIndex = players.front()->PathPointIndex();
    }
    // The ordered type writes the keys as they are added below, so moving an assignment changes
    // the text of the line.
    nlohmann::ordered_json line;
    line["state"] = std::string(vantrel::ToString(State()));
    line["level"] = Level();
    // This is the index from 0, whereas LoadLocation takes a number from 1.
    line["location"] = game::GameDataManager::CurrentLocationIndex();
    line["platform"] = platformIndex;
    line["pathPoint"] = pathPointIndex;
    line["enemiesAlive"] = alive;
    line["enemiesDead"] = dead;
    line["bossesDead"] = game::GameManager::BossesDead();
    line["money"] = vantrel::GameCurrencyManager::CurrencyAmount();
    line["skin"] = game::GameDataManager::CurrentSkinIndex();
    // What the player's hands wear: their mesh and the colour of their gloves.
    const auto wearers = session->GetRuntime().GetScene().FindComponents<game::CurrentSkinController>();
    const game::HandsRig* hands =
        wearers.empty() ? nullptr : wearers.front()->GetNode()->GetComponentInChildren<game::HandsRig>();
    // Without a hands rig or glove material the "hands" key is left out altogether, not written as
    // null.
    if (hands && hands->GloveMaterial())
    {
        const engine::Vec4 glove = hands->GloveMaterial()->Color();
        // Three decimals: 0.12345 becomes 0.123. Widening to double first keeps float noise out of
        // the text, so 0.2f prints as 0.2.
        const auto rounded = [](float channel) { return std::round(double(channel) * 1000.0) / 1000.0; };
        line["hands"] = {{"mesh", hands->MeshName()},
                         {"glove", {rounded(glove.x), rounded(glove.y), rounded(glove.z)}}};
    }
    // Rounded to the frame so that the line is the same on every machine.
    line["gameTime"] = std::round(session->GetRuntime().GetClock().gameTime * 1000.0) / 1000.0;
    line["buttons"] = ActiveButtons();
    line["robotSkin"] = RobotSkin(game::GameManager::CurrentLocation());
    line["rope"] = shooters.empty() ? std::string() : shooters.front()->CurrentRopeTemplate();
    // Called without an indent, dump puts the whole object on one line.
    return line.dump();
}

// The first part of the path names a root and the rest is looked up below it: "A/B/C" finds root
// A, then asks it for "B/C". Inactive nodes are not filtered out. An empty path or no current
// scene gives null.
engine::Node* GameHarness::FindNode(std::string_view path)
{
    engine::Scene* scene = engine::Scene::CurrentOrNull();
    if (!scene || path.empty())
    {
        return nullptr;
    }
    const std::size_t slash = path.find('/');
    // Without a slash, `slash` is npos and substr returns the whole path.
    const std::string_view rootName = path.substr(0, slash);
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
    {
        engine::Node* root = scene->Root(i);
        if (root->Name() != rootName || root->IsDestroyed())
        {
            continue;
        }
        if (slash == std::string_view::npos)
        {
            return root;
        }
        // Several roots may share a name, so a failed lookup goes on to the next root instead of
        // giving up.
        if (engine::Node* found = root->Find(path.substr(slash + 1)))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace app
