/*
 * Proves plain JSON valid by recursive descent over the text, without building a value or
 * allocating. Document starts the scan, Value picks a branch by the first character, and Container
 * calls back into Value for nested content. The methods share one cursor that only moves forward,
 * so a false from any of them ends the whole scan. IsJson takes a proof as final and hands the
 * rest to nlohmann::json.
 */
#include "engine/save/json_syntax.h"

#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

/// Numbers this long might not fit a double: the library decides those.
constexpr std::size_t LongestNumber = 300;

// Each method starts at the cursor and moves it past what it accepts. After a false the cursor and
// depth are left as they were, so a Scanner serves one scan only.
class Scanner
{
public:
    explicit Scanner(std::string_view input) : text(input) {}

    bool Document()
    {
        SkipBlanks();
        if (!Value())
        {
            return false;
        }
        SkipBlanks();
        // Text after the value fails here: "{} x" stops at 3 of 4 characters.
        return at == text.size();
    }

private:
    bool Value()
    {
        if (at >= text.size())
        {
            return false;
        }
        switch (text[at])
        {
        case '{':
            return Container('}');
        case '[':
            return Container(']');
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            // Stray characters land here too, and are refused because Number finds no digit.
            return Number();
        }
    }

    /// An object (members "key": value) or an array, up to its closing bracket.
    bool Container(char close)
    {
        // Bounds the recursion through Value and so the stack: the 257th open bracket is refused.
        if (++depth > JsonSyntax::MaxDepth)
        {
            return false;
        }
        ++at;
        SkipBlanks();
        // Only here may the bracket close without a value before it. After a comma the loop
        // demands another one, so "[1,]" fails.
        if (Take(close))
        {
            --depth;
            return true;
        }
        for (;;)
        {
            if (close == '}')
            {
                if (!String())
                {
                    return false;
                }
                SkipBlanks();
                if (!Take(':'))
                {
                    return false;
                }
                SkipBlanks();
            }
            if (!Value())
            {
                return false;
            }
            SkipBlanks();
            if (Take(close))
            {
                --depth;
                return true;
            }
            if (!Take(','))
            {
                return false;
            }
            SkipBlanks();
        }
    }

    bool String()
    {
        if (!Take('"'))
        {
            return false;
        }
        while (at < text.size())
        {
            const auto c = static_cast<unsigned char>(text[at++]);
            if (c == '"')
            {
                return true;
            }
            if (c < 0x20 || c >= 0x80)
            {
                return false; // control characters are invalid; UTF-8 is left to the library
            }
            // Escape consumes the escaped character, so an escaped quote does not end the string.
            if (c == '\\' && !Escape())
            {
                return false;
            }
        }
        return false;
    }

    bool Escape()
    {
        if (at >= text.size())
        {
            return false;
        }
        const char c = text[at++];
        if (c != 'u')
        {
            return c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't';
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at)
        {
            if (at >= text.size())
            {
                return false;
            }
            const char h = text[at];
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0)
            {
                return false;
            }
            // Builds the code from the high digit down: "00e9" gives 0, 0, 14, then 14 * 16 + 9 =
            // 233.
            code = code * 16 + unsigned(digit);
        }
        return code < 0xD800 || code > 0xDFFF; // surrogates pair up: the library checks those
    }

    bool Number()
    {
        const std::size_t start = at;
        Take('-');
        if (Take('0'))
        {
            if (Digit())
            {
                return false; // no leading zeros
            }
        }
        else if (!Digits())
        {
            return false;
        }
        if (Take('.') && !Digits())
        {
            return false;
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
        {
            return false; // an exponent may overflow: the library decides
        }
        // The sign and the point count too. An integer of 300 digits stays below 1e300, within a
        // double's range of about 1.8e308.
        return at - start <= LongestNumber;
    }

    // Wants at least one digit, which refuses "-" and "1.".
    bool Digits()
    {
        const std::size_t start = at;
        while (Digit())
        {
            ++at;
        }
        return at > start;
    }
    bool Digit() const { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

    bool Word(std::string_view word)
    {
        // substr cuts at the end of the text, so a truncated "tru" simply compares unequal.
        if (text.substr(at, word.size()) != word)
        {
            return false;
        }
        at += word.size();
        return true;
    }

    bool Take(char c)
    {
        if (at < text.size() && text[at] == c)
        {
            ++at;
            return true;
        }
        return false;
    }

    void SkipBlanks()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        {
            ++at;
        }
    }

    std::string_view text;
    // Stays at or below text.size(): each advance follows a bounds check or a match.
    std::size_t at = 0;
    int depth = 0;
};

} // namespace

bool JsonSyntax::ProvenValid(std::string_view text)
{
    return Scanner(text).Document();
}

bool JsonSyntax::IsJson(std::string_view text)
{
    // The library runs only when the proof fails, so invalid text is scanned twice.
    return ProvenValid(text) || nlohmann::json::accept(text);
}

} // namespace engine
