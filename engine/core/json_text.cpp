/*
 * Turns outside text into a JSON value or into a failure whose message starts with the document's
 * name. A file is sized, read whole and then passed through the same parse step as text already in
 * memory. That step tests length first and nesting second, so the library only gets text within
 * both limits. Exceptions the library throws while parsing are caught here and returned as
 * failures.
 */
#include "engine/core/json_text.h"

#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

// Counted in bytes of the dumped text, quotes included; the "..." comes on top, so an excerpt has
// at most 43.
constexpr std::size_t MaxExcerpt = 40;

struct TextPosition
{
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPosition PositionOf(std::string_view text, std::size_t offset)
{
    TextPosition position;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ++position.line;
            position.column = 1;
        }
        else
        {
            ++position.column;
        }
    }
    return position;
}

/// The offset of the first bracket nested deeper than `maxDepth`, skipping strings; npos when none is.
std::size_t TooDeepAt(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                // Steps over the escaped character, so an escaped quote does not end the string.
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '{' || c == '[')
        {
            if (++depth > maxDepth)
            {
                return i;
            }
        }
        else if (c == '}' || c == ']')
        {
            // Kinds of bracket are not compared here; the parser reports brackets that do not
            // pair.
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string At(std::string_view name, TextPosition position)
{
    return std::string(name) + ": line " + std::to_string(position.line) + ", column " +
           std::to_string(position.column) + ": ";
}

/// The library's message without its "[json.exception.name.101] " tag, cut short.
std::string WithoutPrefix(std::string what)
{
    if (const std::size_t tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
    {
        what = what.substr(tag + 2);
    }
    return what.substr(0, 200);
}

} // namespace

Result<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view name)
{
    using R = Result<nlohmann::json>;
    if (text.size() > MaxBytes)
    {
        return R::Failure(std::string(name) + ": " + std::to_string(text.size()) + " bytes, over the limit of " +
                          std::to_string(MaxBytes));
    }
    // Checked on the raw text, before any nested value is built.
    if (const std::size_t deep = TooDeepAt(text, MaxDepth); deep != std::string_view::npos)
    {
        return R::Failure(At(name, PositionOf(text, deep)) + "nested deeper than " + std::to_string(MaxDepth) +
                          " objects and arrays");
    }
    // parse_error derives from exception, so its handler has to come first.
    try
    {
        return R::Success(nlohmann::json::parse(text));
    }
    catch (const nlohmann::json::parse_error& e)
    {
        // "[json.exception.parse_error.101] parse error at line 3, column 18: syntax error ...": keep it from
        // the position on, cut short (it quotes the last token read).
        const std::string what = e.what();
        if (const std::size_t at = what.find("parse error at line "); at != std::string::npos)
        {
            return R::Failure(std::string(name) + ": " + what.substr(at + 15, 200));
        }
        // e.byte counts from 1 while PositionOf takes an offset from 0; a byte of 0 carries no
        // position and maps to the start.
        return R::Failure(At(name, PositionOf(text, e.byte == 0 ? 0 : e.byte - 1)) + WithoutPrefix(what));
    }
    catch (const nlohmann::json::exception& e)
    {
        // A number too large for a double ("1e400") is refused while parsing, without a position.
        return R::Failure(std::string(name) + ": " + WithoutPrefix(e.what()));
    }
}

Result<nlohmann::json> JsonText::LoadFile(const std::filesystem::path& file)
{
    using R = Result<nlohmann::json>;
    std::error_code error;
    // If the size cannot be read, opening the file decides, and Parse measures what was actually
    // read.
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > MaxBytes)
    {
        return R::Failure(file.string() + ": " + std::to_string(size) + " bytes, over the limit of " +
                          std::to_string(MaxBytes));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return R::Failure(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::string JsonText::Excerpt(const nlohmann::json& value)
{
    if (value.is_structured())
    {
        return std::string(value.type_name());
    }
    // Indent -1 keeps the dump on one line; the replace handler substitutes invalid UTF-8 instead
    // of throwing.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MaxExcerpt)
    {
        text = text.substr(0, MaxExcerpt) + "...";
    }
    return text;
}

} // namespace engine
