/*
 * Checks that ShortTypeName reduces a type to its bare name, whether the type is given as a
 * template argument or as a typeid result.
 */
#include "engine/core/type_name.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"

struct GlobalThing
{
};

namespace outer::inner
{
template <typename T>
struct Holder
{
    struct Part
    {
    };
};
struct Manager
{
};
} // namespace outer::inner

namespace
{
struct Hidden
{
};
struct Polymorphic
{
    // A virtual member makes typeid on a base reference report the object's real type.
    virtual ~Polymorphic() = default;
};
} // namespace

TEST(ShortTypeName, DropsNamespacesEnclosingTypesAndTemplateArguments)
{
    EXPECT_EQ(engine::ShortTypeName<engine::Node>(), "Node");
    EXPECT_EQ(engine::ShortTypeName<outer::inner::Manager>(), "Manager");
    EXPECT_EQ(engine::ShortTypeName<GlobalThing>(), "GlobalThing");
    EXPECT_EQ(engine::ShortTypeName<Hidden>(), "Hidden");
    EXPECT_EQ((engine::ShortTypeName<std::vector<std::map<int, std::string>>>()), "vector");
    // The argument has "::" and commas of its own, so cutting at the last "::" would land inside
    // the brackets and miss Holder.
    EXPECT_EQ((engine::ShortTypeName<outer::inner::Holder<std::map<int, outer::inner::Manager>>>()), "Holder");
    EXPECT_EQ(engine::ShortTypeName<outer::inner::Holder<int>::Part>(), "Part");
    EXPECT_EQ(engine::ShortTypeName<int>(), "int");

    struct Local : Polymorphic
    {
    } local;
    const Polymorphic* asBase = &local;
    EXPECT_EQ(engine::ShortTypeName(typeid(*asBase)), "Local") << "the dynamic type, function-local";
}
