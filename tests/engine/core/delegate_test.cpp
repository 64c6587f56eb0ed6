#include "engine/core/delegate.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Call = engine::Delegate<void(std::vector<std::string>&)>;

/// Counts the copies of a capture alive, so that a test sees every copy ended exactly once.
struct Tracked
{
    static inline int alive = 0;
    std::string label;
    explicit Tracked(std::string text) : label(std::move(text)) { ++alive; }
    Tracked(const Tracked& other) : label(other.label) { ++alive; }
    Tracked(Tracked&& other) noexcept : label(std::move(other.label)) { ++alive; }
    ~Tracked() { --alive; }
};

/// A delegate whose lambda captures `Padding` bytes besides its label: small ones stay inside the delegate, large
/// ones go to the object pool.
template <std::size_t Padding>
Call Recording(const std::string& label)
{
    std::array<char, Padding> padding{};
    padding[0] = 'x';
    return Call([tracked = Tracked(label), padding](std::vector<std::string>& calls)
                { calls.push_back(tracked.label + (padding[0] == 'x' ? "" : "?")); });
}

std::vector<std::string> Calls(const Call& call)
{
    std::vector<std::string> calls;
    call(calls);
    return calls;
}

// Whether the callable lives inside or in the pool, copies call the same thing, a copy outlives its original, moves
// leave the source empty, and every copy of the capture ends exactly once.
TEST(Delegate, CopiesMovesAndEndsItsCallableWhereverItLives)
{
    struct Case
    {
        const char* what;
        Call (*make)(const std::string&);
        bool inlined;
    };
    const Case cases[] = {
        {"a few bytes of capture", &Recording<8>, true},
        {"a capture too large to keep inside", &Recording<engine::Delegate<void()>::InlineSize * 2>, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Tracked::alive, 0);
        {
            auto original = std::make_unique<Call>(c.make("first"));
            EXPECT_EQ(original->HoldsInline(), c.inlined);
            Call copy = *original;
            original.reset(); // the copy owns a callable of its own
            EXPECT_EQ(Calls(copy), std::vector<std::string>{"first"});

            Call moved = std::move(copy);
            EXPECT_FALSE(static_cast<bool>(copy));
            EXPECT_EQ(Calls(moved), std::vector<std::string>{"first"});

            Call assigned = c.make("second");
            const Call equalBefore = assigned;
            assigned = moved; // the old callable ends, the new one is a copy
            EXPECT_EQ(Calls(assigned), std::vector<std::string>{"first"});
            EXPECT_TRUE(assigned == moved);
            EXPECT_FALSE(assigned == equalBefore);
            const Call& same = assigned;
            assigned = same; // a self-assignment keeps it
            EXPECT_EQ(Calls(assigned), std::vector<std::string>{"first"});
        }
        EXPECT_EQ(Tracked::alive, 0);
    }
}

// A callable that tests as empty (a null function pointer, an empty std::function) makes an empty delegate that
// throws like an empty std::function when called, and so does a default one.
TEST(Delegate, EmptyCallablesMakeEmptyDelegates)
{
    void (*none)() = nullptr;
    const std::function<void()> empty;
    for (const engine::Delegate<void()>& delegate :
         {engine::Delegate<void()>(none), engine::Delegate<void()>(empty), engine::Delegate<void()>()})
    {
        EXPECT_FALSE(static_cast<bool>(delegate));
        EXPECT_THROW(delegate(), std::bad_function_call);
    }
    int calls = 0;
    const std::function<void()> counting = [&calls] { ++calls; };
    const engine::Delegate<void()> wrapped(counting);
    ASSERT_TRUE(static_cast<bool>(wrapped));
    wrapped();
    EXPECT_EQ(calls, 1);
}

// Arguments reach the callable as the signature passes them: by reference where it takes references, moved where
// it takes values; a mutable lambda keeps its state between calls.
TEST(Delegate, PassesArgumentsAsTheSignatureSays)
{
    engine::Delegate<void(int&, std::unique_ptr<int>)> take(
        [count = 0](int& out, std::unique_ptr<int> value) mutable { out = *value + ++count; });
    int out = 0;
    take(out, std::make_unique<int>(40));
    EXPECT_EQ(out, 41);
    take(out, std::make_unique<int>(40));
    EXPECT_EQ(out, 42);
}

} // namespace
