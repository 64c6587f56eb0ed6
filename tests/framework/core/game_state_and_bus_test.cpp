/*
 * Pins down the order in which GameStateManager and PubSubManager call their handlers, including
 * handlers that change state, throw or register others midway. The state tests subscribe to one
 * static signal and drive it through SetCurrentState. The bus tests register bound methods or
 * lambdas per event type, publish, and read the calls back from a shared list. The last test
 * covers routines that wait for a publish and need frames to notice it. All of this state is
 * static, so the tests rely on the fixture's reset to stay independent, and the fixture aliases
 * serve only to name the suites.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/bus_events.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::GameState;
using vantrel::GameStateManager;
using vantrel::LevelSetEvent;
using vantrel::PubSubManager;

using GameStateChange = testsupport::FrameworkTest;

TEST_F(GameStateChange, WritingTheSameStateAgainRaisesNothing)
{
    int raised = 0;
    GameStateManager::OnGameStateChange.Add([&](GameState) { ++raised; });
    GameStateManager::SetCurrentState(GameState::Menu);
    GameStateManager::SetCurrentState(GameState::Menu);
    // The first write differs from the state after a reset and raises once; the second finds Menu
    // already set and returns without raising.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
}

TEST_F(GameStateChange, NestedChangeRunsBeforeTheOuterRaiseContinues)
{
    std::vector<std::string> seen;
    GameStateManager::OnGameStateChange.Add(
        [&](GameState s)
        {
            seen.push_back("first:" + std::to_string(int(s)));
            // The nested raise passes LevelFailed, so this condition also ends the recursion after
            // one level.
            if (s == GameState::Game)
            {
                GameStateManager::SetCurrentState(GameState::LevelFailed);
            }
        });
    GameStateManager::OnGameStateChange.Add(
        [&](GameState s)
        {
            seen.push_back("second:" + std::to_string(int(s)) + " now " +
                           std::to_string(int(GameStateManager::CurrentState())));
        });

    GameStateManager::SetCurrentState(GameState::Game);
    // Game is 3 and LevelFailed is 5. The outer raise calls the first handler with 3, which sets
    // 5; the inner raise then calls both handlers with 5; only then does the outer raise reach the
    // second handler with 3. By that time CurrentState is already 5, so a handler's argument can
    // be older than the current state.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:3", "first:5", "second:5 now 5", "second:3 now 5"}));
}

TEST_F(GameStateChange, AThrowingHandlerStopsTheRaiseAfterTheStateChanged)
{
    bool laterRan = false;
    GameStateManager::OnGameStateChange.Add([](GameState) { throw std::runtime_error("handler failed"); });
    GameStateManager::OnGameStateChange.Add([&](GameState) { laterRan = true; });
    EXPECT_THROW(GameStateManager::SetCurrentState(GameState::Menu), std::runtime_error);
    EXPECT_FALSE(laterRan);
    // The state is written before the handlers run, so a caller that catches the exception must
    // not take it for a refused change.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
}

/// A listener that registers the way scene components do: bound to itself.
struct Listener
{
    // One list for all three methods, so that the order between different kinds of handlers shows.
    std::vector<std::string> calls;
    void OnLevel(const LevelSetEvent& e) { calls.push_back("level " + std::to_string(e.Level)); }
    void OnAny() { calls.push_back("plain"); }
    void OnOther() { calls.push_back("other"); }
};

using EventBus = testsupport::FrameworkTest;

TEST_F(EventBus, ParameterizedListenersRunBeforeParameterlessOnesOfTheExactType)
{
    Listener listener;
    // The plain handler is registered first yet expected second, which shows that the kind of
    // handler decides the order and not the time of registration.
    PubSubManager::RegisterListener<LevelSetEvent>(PubSubManager::Action::Bind<&Listener::OnAny>(&listener));
    PubSubManager::RegisterListener<LevelSetEvent>(
        vantrel::ParameterizedAction<LevelSetEvent>::Bind<&Listener::OnLevel>(&listener));
    // Bound to another event type, so "other" must not turn up in the list.
    PubSubManager::RegisterListener<vantrel::SpecialRopeSetEvent>(
        PubSubManager::Action::Bind<&Listener::OnOther>(&listener));

    PubSubManager::Publish(LevelSetEvent{7});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"level 7", "plain"}));
}

TEST_F(EventBus, AParameterlessHandlerAddedDuringThePublishRunsInItsSecondStep)
{
    Listener listener;
    bool added = false;
    PubSubManager::RegisterListener<LevelSetEvent>(vantrel::ParameterizedAction<LevelSetEvent>(
        [&](const LevelSetEvent&)
        {
            // Without this guard the second publish would register both handlers again, and the
            // new plain one would already run in that same publish, giving one more "plain" at the
            // end.
            if (!added)
            {
                added = true;
                PubSubManager::RegisterListener<LevelSetEvent>(
                    PubSubManager::Action::Bind<&Listener::OnAny>(&listener));
                PubSubManager::RegisterListener<LevelSetEvent>(
                    vantrel::ParameterizedAction<LevelSetEvent>::Bind<&Listener::OnLevel>(&listener));
            }
        }));
    PubSubManager::Publish(LevelSetEvent{1});
    // The parameterless list is looked up after the parameterized one ran; the new parameterized
    // handler waits for the next publish.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"plain"}));
    PubSubManager::Publish(LevelSetEvent{2});
    // The first "plain" is left from the first publish. In the second, the lambda records nothing,
    // OnLevel adds "level 2", and the plain handler follows.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"plain", "level 2", "plain"}));
}

TEST_F(EventBus, UnregisteringTheLastHandlerDropsTheEntry)
{
    Listener listener;
    // Bind makes handlers that compare by method and object, so a caller can unregister without
    // having kept the original.
    const auto handler = vantrel::ParameterizedAction<LevelSetEvent>::Bind<&Listener::OnLevel>(&listener);
    PubSubManager::RegisterListener<LevelSetEvent>(handler);
    EXPECT_TRUE(PubSubManager::HasParameterizedListeners<LevelSetEvent>());
    // A newly made, equal handler removes it.
    PubSubManager::UnregisterListener<LevelSetEvent>(
        vantrel::ParameterizedAction<LevelSetEvent>::Bind<&Listener::OnLevel>(&listener));
    EXPECT_FALSE(PubSubManager::HasParameterizedListeners<LevelSetEvent>());
    PubSubManager::Publish(LevelSetEvent{3});
    EXPECT_TRUE(listener.calls.empty());
    // Unregistering again, or for a type nobody listens to, is silent.
    PubSubManager::UnregisterListener<LevelSetEvent>(handler);
    PubSubManager::UnregisterListener<vantrel::UnlockAllSkinsEvent>(
        PubSubManager::Action::Bind<&Listener::OnAny>(&listener));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(EventBus, RegisteredTwiceAndRemovedOnceRunsOnce)
{
    Listener listener;
    for (int i = 0; i < 2; ++i)
    {
        PubSubManager::RegisterListener<vantrel::UnlockAllSkinsEvent>(
            PubSubManager::Action::Bind<&Listener::OnAny>(&listener));
    }
    PubSubManager::Publish(vantrel::UnlockAllSkinsEvent{});
    EXPECT_EQ(listener.calls.size(), 2u);
    PubSubManager::UnregisterListener<vantrel::UnlockAllSkinsEvent>(
        PubSubManager::Action::Bind<&Listener::OnAny>(&listener));
    listener.calls.clear();
    PubSubManager::Publish(vantrel::UnlockAllSkinsEvent{});
    // Two registrations gave two calls and one removal leaves one, so each RegisterListener needs
    // its own UnregisterListener.
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(EventBus, ListenersOfOtherTypesAreNotCalledAndPublishingCreatesNoEntry)
{
    struct Base
    {
    };
    struct Derived : Base
    {
    };
    int baseCalls = 0;
    // The bus looks up the published type exactly and does not walk up to base classes, so a
    // Derived event passes this handler by.
    PubSubManager::RegisterListener<Base>(PubSubManager::Action([&] { ++baseCalls; }));
    PubSubManager::Publish(Derived{});
    EXPECT_EQ(baseCalls, 0);
    EXPECT_FALSE(PubSubManager::HasParameterlessListeners<Derived>());
    EXPECT_FALSE(PubSubManager::HasParameterizedListeners<Derived>());
}

using WaitableEvents = testsupport::FrameworkTest;

TEST_F(WaitableEvents, RoutinesWaitForTheNextPublish)
{
    PubSubManager::Initialize();
    auto* bus = PubSubManager::Behaviour();
    ASSERT_NE(bus, nullptr);
    const std::type_index type = typeid(vantrel::UnlockAllSkinsEvent);

    // A publish before anyone waited does nothing, and creates no entry.
    PubSubManager::PublishCoroutineEvent<vantrel::UnlockAllSkinsEvent>();
    // -1 means that the type has no entry, which differs from an entry whose count is zero.
    EXPECT_EQ(bus->CounterOf(type), -1);

    const engine::RoutineHandle first = PubSubManager::RegisterCoroutineListener<vantrel::UnlockAllSkinsEvent>();
    Frames(3);
    EXPECT_TRUE(first.IsRunning());

    PubSubManager::PublishCoroutineEvent<vantrel::UnlockAllSkinsEvent>();
    // Registered between the publish and the first waiter's next check: both keep waiting.
    const engine::RoutineHandle second = PubSubManager::RegisterCoroutineListener<vantrel::UnlockAllSkinsEvent>();
    Frames(2);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // One publish has been counted since the first registration, yet neither routine has ended:
    // the second registration puts off the first waiter too, and both now need the publish below.
    EXPECT_EQ(bus->CounterOf(type), 1);

    PubSubManager::PublishCoroutineEvent<vantrel::UnlockAllSkinsEvent>();
    // The waiters check when a frame runs them, so the publish alone is not enough; one frame ends
    // both.
    Frames(1);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
}

} // namespace
