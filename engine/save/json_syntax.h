#pragma once

#include <string_view>

namespace engine
{

/// A check of JSON text that allocates nothing, for records saved while the game plays. It proves plain JSON
/// valid: objects, arrays, ASCII strings with the standard escapes, numbers without an exponent, true, false
/// and null, nested up to MaxDepth. Anything else (text beyond ASCII in strings, exponents, deeper nesting, or
/// text that is not JSON) it does not claim; IsJson then asks the JSON library, which decides.
class JsonSyntax
{
public:
    static constexpr int MaxDepth = 256;

    /// Whether the text is one JSON value with only whitespace around it.
    static bool IsJson(std::string_view text);
    /// Whether the quick check alone proves the text valid (false says nothing either way).
    static bool ProvenValid(std::string_view text);
};

} // namespace engine
