#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/save/json_syntax.h"

namespace
{

using engine::JsonSyntax;

struct Case
{
    std::string_view text;
    /// Whether the quick check proves it valid by itself (the rest is the library's to decide).
    bool proven;
};

// The quick check never calls valid what the JSON library refuses, and with the library behind it, always agrees.
TEST(JsonSyntax, AgreesWithTheJsonLibraryAndProvesOnlyPlainJson)
{
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const Case cases[] = {
        {R"({"Level_number":3,"Level_name":"level_3","Time":-12,"Progress":0.5,"Level_type":"normal"})", true},
        {R"( [1, -0, 0.25, true, false, null, {}, [], "a\"b\\c\/\n\u00e9"] )", true},
        {"null", true},
        {R"("\uD83D\uDE00")", false},   // a surrogate pair: valid, the library's call
        {R"("\uDE00")", false},          // a lone surrogate
        {"\"caf\xc3\xa9\"", false},      // UTF-8
        {"\"\xff\"", false},             // not UTF-8
        {"1e5", false},                  // exponent
        {"1e999", false},                // overflows a double
        {"01", false},                   // leading zero
        {"1.", false},
        {"-", false},
        {".5", false},
        {"[1,]", false},
        {R"({"a" 1})", false},
        {R"({"a":1,})", false},
        {R"({1:2})", false},
        {"\"tab\there\"", false},        // a raw control character
        {R"("\x")", false},
        {R"("\u12G4")", false},
        {"\"open", false},
        {"[1] [2]", false},
        {"tru", false},
        {"", false},
        {"   ", false},
        {deep, false},                   // deeper than the quick check goes
    };
    for (const Case& c : cases)
    {
        const bool library = nlohmann::json::accept(c.text);
        EXPECT_EQ(JsonSyntax::ProvenValid(c.text), c.proven) << c.text;
        EXPECT_TRUE(!JsonSyntax::ProvenValid(c.text) || library) << c.text;
        EXPECT_EQ(JsonSyntax::IsJson(c.text), library) << c.text;
    }
}

} // namespace
