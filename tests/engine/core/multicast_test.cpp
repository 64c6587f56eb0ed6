/*
 * Exercises the handler list behind events: adding, removing by equality, and raising with
 * arguments. Most handlers append a label to a vector passed by reference, so a test reads back
 * which handlers ran and in what order. Several handlers edit the list from inside a raise; that
 * raise must finish on the handlers it started with, and the edits show from the next one.
 */
#include "engine/core/multicast.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using engine::Multicast;
using Handler = Multicast<std::vector<std::string>&>::Handler;

// Two operations on a named object give labels that tell both apart, such as "r1.First" and
// "r2.First", so a test notices a wrong receiver as well as a wrong method.
struct Receiver
{
    std::string name;
    void First(std::vector<std::string>& calls) { calls.push_back(name + ".First"); }
    void Second(std::vector<std::string>& calls) { calls.push_back(name + ".Second"); }
};

void FreeA(std::vector<std::string>& calls)
{
    calls.push_back("FreeA");
}

void FreeB(std::vector<std::string>& calls)
{
    calls.push_back("FreeB");
}

// Handlers by the label they record, so that a table can name them.
struct Handlers
{
    // Bound handlers keep the addresses of these members, so a Handlers object must stay in place
    // for as long as a list that uses them may be raised.
    Receiver r1{"r1"};
    Receiver r2{"r2"};
    Handler lambda = [](std::vector<std::string>& calls) { calls.push_back("lambda"); };
    // Records the same label as `lambda`, so a raise can't tell the two apart; only handler
    // equality can.
    Handler sameCodeOtherLambda = [](std::vector<std::string>& calls) { calls.push_back("lambda"); };

    // Binds a new handler at each call for the named receivers and functions. Removing one that
    // was made separately therefore works only if handlers compare by receiver and operation, not
    // by identity. A label not listed here, such as "other lambda", gives the second lambda.
    Handler Make(const std::string& label)
    {
        if (label == "r1.First")
        {
            return Handler::Bind<&Receiver::First>(&r1);
        }
        if (label == "r1.Second")
        {
            return Handler::Bind<&Receiver::Second>(&r1);
        }
        if (label == "r2.First")
        {
            return Handler::Bind<&Receiver::First>(&r2);
        }
        if (label == "FreeA")
        {
            return Handler::Bind<&FreeA>();
        }
        if (label == "FreeB")
        {
            return Handler::Bind<&FreeB>();
        }
        if (label == "lambda")
        {
            return lambda; // a copy of the same delegate
        }
        return sameCodeOtherLambda;
    }
};

// Raises the list once with a fresh vector, so the result holds the labels of that raise alone.
std::vector<std::string> RaiseAndRecord(const Multicast<std::vector<std::string>&>& list)
{
    std::vector<std::string> calls;
    list.Raise(calls);
    return calls;
}

} // namespace

TEST(Multicast, RemoveTakesOutTheLastEqualHandler)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> added;
        std::string removed;
        bool removes;
        std::vector<std::string> raised;
    };
    // In the first row the order shows which duplicate went: taking out the last r1.First leaves
    // r1, r2, while taking out the first would leave r2, r1. In the lambda rows "other lambda" is
    // the label to add, but "lambda" is what it records when raised.
    const std::vector<Case> cases = {
        {"last of two equal", {"r1.First", "r2.First", "r1.First"}, "r1.First", true, {"r1.First", "r2.First"}},
        {"absent handler", {"r1.First", "FreeA"}, "FreeB", false, {"r1.First", "FreeA"}},
        {"same operation, other receiver", {"r1.First", "r2.First"}, "r2.First", true, {"r1.First"}},
        {"same receiver, other operation", {"r1.First", "r1.Second"}, "r1.First", true, {"r1.Second"}},
        {"free function", {"FreeA", "FreeB", "FreeA", "FreeB"}, "FreeA", true, {"FreeA", "FreeB", "FreeB"}},
        {"a lambda equals its copies", {"lambda", "other lambda"}, "lambda", true, {"lambda"}},
        {"a lambda equals no other lambda", {"other lambda"}, "lambda", false, {"lambda"}},
        {"from an empty list", {}, "r1.First", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared before the list, so the receivers are destroyed after the list that points at
        // them.
        Handlers handlers;
        Multicast<std::vector<std::string>&> list;
        for (const std::string& label : c.added)
        {
            list.Add(handlers.Make(label));
        }
        EXPECT_EQ(list.Remove(handlers.Make(c.removed)), c.removes);
        EXPECT_EQ(RaiseAndRecord(list), c.raised);
        EXPECT_EQ(list.Count(), c.raised.size());
    }
}

TEST(Multicast, MemberShorthandsAddAndRemoveTheBoundOperation)
{
    Receiver r1{"r1"};
    Receiver r2{"r2"};
    Multicast<std::vector<std::string>&> list;
    list.Add<&Receiver::First>(&r1);
    list.Add<&Receiver::Second>(&r1);
    list.Add<&Receiver::First>(&r2);
    EXPECT_TRUE(list.Remove<&Receiver::Second>(&r1));
    // The first removal took the only r1.Second, so a second try finds nothing and returns false.
    // r1.First is untouched, because the method is part of the comparison.
    EXPECT_FALSE(list.Remove<&Receiver::Second>(&r1));
    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"r1.First", "r2.First"}));

    // Takes out what is still bound to r1 whatever the method, here r1.First, and leaves the
    // handler of r2.
    list.RemoveReceiver(&r1);
    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"r2.First"}));
}

TEST(Multicast, EditsDuringARaiseTakeEffectFromTheNextRaise)
{
    Multicast<std::vector<std::string>&> list;
    Handler late = [](std::vector<std::string>& calls) { calls.push_back("late"); };
    Handler doomed = [](std::vector<std::string>& calls) { calls.push_back("doomed"); };
    Handler editor = [&](std::vector<std::string>& calls)
    {
        calls.push_back("editor");
        // The removal comes first: it is the edit that has to copy the list being raised.
        list.Remove(doomed);
        // Runs at each raise, so the list gains one more `late` every time.
        list.Add(late);
    };
    list.Add(editor);
    list.Add(doomed);

    // The first raise works on the list as it stood: the removed handler still runs, the added one not yet.
    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"editor", "doomed"}));
    // The first raise left editor and late. This one runs both, finds no doomed to remove, and
    // adds a second late that is heard only in the third raise.
    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"editor", "late"}));
    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"editor", "late", "late"}));
}

TEST(Multicast, RemovingEveryHandlerDuringARaiseStillFinishesThatRaise)
{
    Multicast<std::vector<std::string>&> list;
    Handler second = [](std::vector<std::string>& calls) { calls.push_back("second"); };
    list.Add(
        [&](std::vector<std::string>& calls)
        {
            calls.push_back("clearer");
            // This also drops the list's own hold on the lambda that is running now, so the raise
            // has to keep the handlers alive until it returns.
            list.Clear();
        });
    list.Add(second);
    list.Add(second);

    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"clearer", "second", "second"}));
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(RaiseAndRecord(list).empty());
}

TEST(Multicast, AThrowingHandlerStopsTheRaiseAndReachesTheRaiser)
{
    Multicast<std::vector<std::string>&> list;
    list.Add([](std::vector<std::string>& calls) { calls.push_back("before"); });
    list.Add([](std::vector<std::string>&) { throw std::runtime_error("handler failed"); });
    list.Add([](std::vector<std::string>& calls) { calls.push_back("after"); });

    std::vector<std::string> calls;
    // The exception leaves Raise itself, so the handlers after the throwing one are skipped. The
    // vector is passed by reference and keeps what was recorded before the throw.
    EXPECT_THROW(list.Raise(calls), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    // The list itself is unharmed.
    EXPECT_EQ(list.Count(), 3u);
}

TEST(Multicast, RaisingAnEmptyListIsSafe)
{
    Multicast<int> neverAdded;
    neverAdded.Raise(1);
    EXPECT_TRUE(neverAdded.Empty());

    Multicast<int> emptied;
    // Add returns the handler it stored, which gives an unnamed lambda something to be removed by.
    auto handler = emptied.Add([](int) {});
    emptied.Remove(handler);
    emptied.Raise(2);
    EXPECT_TRUE(emptied.Empty());

    Multicast<> cleared;
    cleared.Add([] {});
    cleared.Clear();
    cleared.Raise();
    EXPECT_EQ(cleared.Count(), 0u);
}

TEST(Multicast, ArgumentsReachEveryHandler)
{
    Multicast<int, const std::string&> list;
    std::vector<std::string> seen;
    list.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    list.Add([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    list.Raise(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
}

// The lists live in the object pool: a list dropped during a raise must stay whole until that raise is over, even
// while new lists of the same size take pooled memory and fill it.
TEST(Multicast, ARaiseKeepsItsListWhileNewListsTakePooledMemory)
{
    Multicast<std::vector<std::string>&> list;
    // Eight lists of three handlers each, the same count as the raised list, which holds the
    // clearer and two kept ones.
    std::vector<Multicast<std::vector<std::string>&>> others(8);
    list.Add(
        [&](std::vector<std::string>& calls)
        {
            calls.push_back("clearer");
            // The clear comes before the other lists are filled, while two handlers have yet to
            // run. If the memory were given back here, the new lists could take it and "other"
            // would turn up in place of "kept 0".
            list.Clear();
            for (auto& other : others)
            {
                for (int i = 0; i < 3; ++i)
                {
                    other.Add([](std::vector<std::string>& c) { c.push_back("other"); });
                }
            }
        });
    for (int i = 0; i < 2; ++i)
    {
        // Captures i by value, so each handler keeps its own number after the loop has moved on.
        list.Add([i](std::vector<std::string>& calls) { calls.push_back("kept " + std::to_string(i)); });
    }

    EXPECT_EQ(RaiseAndRecord(list), (std::vector<std::string>{"clearer", "kept 0", "kept 1"}));
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(RaiseAndRecord(others.back()), (std::vector<std::string>{"other", "other", "other"}));
}
