/*
 * Posts closures, mostly from other threads, and checks that Runtime::Frame runs them on the
 * thread that calls it, before that frame's input stage. The queue is static and shared by the
 * whole process, so each test calls Drain before it posts, to start without leftovers. Work goes
 * from Post into the queue, waits there for the next frame, and is lost if ResetRegistry::ResetAll
 * comes first.
 */
#include "engine/time/main_thread_queue.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reset_registry.h"
#include "engine/time/runtime.h"

using namespace engine;

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheStartOfTheNextFrame)
{
    std::vector<std::string> events;
    std::vector<std::thread::id> ranOn;
    Runtime runtime;
    MainThreadQueue::Drain();
    runtime.OnInput.Add([&] { events.push_back("input"); });

    std::thread poster(
        [&]
        {
            for (const char* name : {"first", "second"})
            {
                MainThreadQueue::Post(
                    [&events, &ranOn, name]
                    {
                        events.push_back(name);
                        ranOn.push_back(std::this_thread::get_id());
                    });
            }
        });
    // Joining here makes sure that both posts are queued, in order, before the frame starts.
    poster.join();
    EXPECT_TRUE(events.empty()) << "nothing runs before the frame";

    runtime.Frame(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "input"}));
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    // Work posted by posted work waits for the next frame.
    events.clear();
    // The first frame runs the outer closure, which only queues the inner one; the second frame
    // runs the inner one ahead of its own input stage.
    MainThreadQueue::Post([&] { MainThreadQueue::Post([&] { events.push_back("posted while draining"); }); });
    runtime.Frame(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"input"}));
    runtime.Frame(0.01);
    EXPECT_EQ(events, (std::vector<std::string>{"input", "posted while draining", "input"}));
}

TEST(MainThreadQueue, KeepsEveryPostAndEachThreadsOrderUnderContention)
{
    constexpr int Threads = 4;
    constexpr int PostsPerThread = 2000;
    // Sized up front, and written only by closures that run on the main thread inside Frame, so it
    // needs no lock.
    std::vector<std::vector<int>> seen(Threads);
    Runtime runtime;
    MainThreadQueue::Drain();
    std::atomic<int> finished = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
    {
        posters.emplace_back(
            [&seen, &finished, t]
            {
                for (int i = 0; i < PostsPerThread; ++i)
                {
                    MainThreadQueue::Post([&seen, t, i] { seen[t].push_back(i); });
                }
                ++finished;
            });
    }
    // Frames run while the posters are still at work.
    while (finished < Threads)
    {
        runtime.Frame(0.01);
    }
    for (std::thread& poster : posters)
    {
        poster.join();
    }
    // A poster can post after the loop's last frame has emptied the queue and still be counted as
    // finished before the loop looks again. With all posters joined, one more frame runs what is
    // left.
    runtime.Frame(0.01);
    for (const auto& list : seen)
    {
        ASSERT_EQ(list.size(), std::size_t(PostsPerThread));
        for (int i = 0; i < PostsPerThread; ++i)
        {
            ASSERT_EQ(list[i], i);
        }
    }
}

TEST(MainThreadQueue, TheProcessResetDropsWorkNotYetRun)
{
    Runtime runtime;
    MainThreadQueue::Drain();
    bool ran = false;
    MainThreadQueue::Post([&ran] { ran = true; });
    ResetRegistry::ResetAll(); // a run closed before its next frame
    runtime.Frame(0.01);
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
}
