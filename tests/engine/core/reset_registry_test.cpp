#include "engine/core/reset_registry.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/screen.h"

using engine::ResetRegistry;

namespace
{

/// A manager added after everything else, as a new one would be: registering is all it takes.
struct FreshManager
{
    static inline int launches = 0;
    static void Reset() { launches = 0; }
};

struct FreshRegistration
{
    FreshRegistration() { ResetRegistry::Add("tests::FreshManager", &FreshManager::Reset); }
    ~FreshRegistration() { ResetRegistry::Remove("tests::FreshManager"); }
};

TEST(ResetRegistry, ResetsAFreshlyRegisteredOwnerWithEveryOther)
{
    FreshRegistration registration;
    FreshManager::launches = 3;
    engine::Screen::SetSize(100, 200); // an owner registered by its own source file

    ResetRegistry::ResetAll();

    EXPECT_EQ(FreshManager::launches, 0);
    EXPECT_EQ(engine::Screen::Width(), engine::Screen::DefaultWidth);
}

TEST(ResetRegistry, RunsInNameOrderAndForgetsARemovedOwner)
{
    const std::vector<std::string> names = ResetRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "engine::Screen"), names.end());

    {
        FreshRegistration registration;
        ResetRegistry::Add("tests::FreshManager", &FreshManager::Reset); // a second registration replaces the first
        EXPECT_EQ(ResetRegistry::Names().size(), names.size() + 1);
    }
    EXPECT_EQ(ResetRegistry::Names(), names);
    EXPECT_FALSE(ResetRegistry::Remove("tests::FreshManager"));

    FreshManager::launches = 2;
    ResetRegistry::ResetAll();
    EXPECT_EQ(FreshManager::launches, 2);
}

} // namespace
