/*
 * Walks a JSON document through small readers, each holding a pointer to one value and the path
 * that led there. Child and At make further readers that share one file name and one error text,
 * so a fault found by one of them stops them all. After a fault they still return a usable reader,
 * so a caller can chain calls and check Ok once at the end.
 */
#include "engine/core/data_reader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace engine
{

namespace
{

// Readers keep a pointer to this value, so it must outlive them, which the static ensures.
const nlohmann::json& NullValue()
{
    static const nlohmann::json null;
    return null;
}

std::string Describe(const nlohmann::json& v)
{
    return std::string(v.type_name());
}

bool Convert(const nlohmann::json& v, bool& out, std::string& expected)
{
    expected = "a boolean";
    if (!v.is_boolean())
    {
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool Convert(const nlohmann::json& v, std::int32_t& out, std::string& expected)
{
    expected = "a 32-bit integer";
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!v.is_number_integer())
    {
        return false;
    }
    const auto wide = v.get<std::int64_t>();
    // The unsigned test is needed because 18446744073709551615 read as a signed 64-bit value
    // becomes -1, which would pass the range check.
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max() ||
        (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())))
    {
        return false;
    }
    out = std::int32_t(wide);
    return true;
}

bool Convert(const nlohmann::json& v, double& out, std::string& expected)
{
    expected = "a number";
    if (!v.is_number())
    {
        return false;
    }
    if (!std::isfinite(v.get<double>()))
    {
        expected = "a finite number";
        return false;
    }
    out = v.get<double>();
    return true;
}

bool Convert(const nlohmann::json& v, float& out, std::string& expected)
{
    double wide = 0;
    // The range is checked while the value is still a double: 1e39 is refused, as converting it to
    // float would be undefined.
    if (!Convert(v, wide, expected) || std::abs(wide) > double(std::numeric_limits<float>::max()))
    {
        expected = "a number within the range of a float";
        return false;
    }
    out = float(wide);
    return true;
}

bool Convert(const nlohmann::json& v, std::string& out, std::string& expected)
{
    expected = "a string";
    if (!v.is_string())
    {
        return false;
    }
    out = v.get<std::string>();
    return true;
}

} // namespace

DataReader::DataReader(const nlohmann::json& v, std::string file)
    : value(&v), shared(std::make_shared<Shared>(Shared{std::move(file), {}}))
{
}

DataReader::DataReader(const nlohmann::json* v, std::shared_ptr<Shared> s, std::string p)
    : value(v), shared(std::move(s)), path(std::move(p))
{
}

std::string DataReader::FieldPath(std::string_view field) const
{
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

void DataReader::Fail(std::string_view field, std::string_view what)
{
    // Only the first fault is kept, since later ones are often its consequences. A full text looks
    // like "a.json: waves[2].count: missing".
    if (shared->error.empty())
    {
        // An empty field name blames the value this reader holds, not one of its members.
        const std::string where = field.empty() ? (path.empty() ? std::string("(root)") : path) : FieldPath(field);
        shared->error = shared->file + ": " + where + ": " + std::string(what);
    }
}

bool DataReader::Has(std::string_view field) const
{
    return value->is_object() && value->contains(field);
}

namespace
{

template <typename T>
bool ReadField(DataReader& reader, const nlohmann::json& value, std::string_view field, T& out, bool required)
{
    if (!reader.Ok())
    {
        return false;
    }
    if (!value.is_object())
    {
        reader.Fail({}, "expected an object, found " + Describe(value));
        return false;
    }
    const auto it = value.find(field);
    if (it == value.end())
    {
        if (required)
        {
            reader.Fail(field, "missing");
        }
        // An absent optional field counts as success and leaves out untouched.
        return !required;
    }
    std::string expected;
    // Converting into a local keeps the caller's default intact when the type is wrong.
    T converted{};
    if (!Convert(*it, converted, expected))
    {
        // Objects and arrays are named by type only; for simple values an excerpt of the value
        // follows.
        reader.Fail(field, "expected " + expected + ", found " + Describe(*it) +
                               (it->is_structured() ? "" : " " + engine::JsonText::Excerpt(*it)));
        return false;
    }
    out = std::move(converted);
    return true;
}

} // namespace

template <typename T>
requires FieldType<T>
bool DataReader::Read(std::string_view field, T& out)
{
    return ReadField(*this, *value, field, out, true);
}

template <typename T>
requires FieldType<T>
bool DataReader::ReadOptional(std::string_view field, T& out)
{
    return ReadField(*this, *value, field, out, false);
}

// The template bodies are visible only in this source file, so other files link against these
// instances. A new field type needs a Convert overload, a place in the FieldType concept and a
// line in both groups.
template bool DataReader::Read(std::string_view, bool&);
template bool DataReader::Read(std::string_view, std::int32_t&);
template bool DataReader::Read(std::string_view, float&);
template bool DataReader::Read(std::string_view, double&);
template bool DataReader::Read(std::string_view, std::string&);
template bool DataReader::ReadOptional(std::string_view, bool&);
template bool DataReader::ReadOptional(std::string_view, std::int32_t&);
template bool DataReader::ReadOptional(std::string_view, float&);
template bool DataReader::ReadOptional(std::string_view, double&);
template bool DataReader::ReadOptional(std::string_view, std::string&);

DataReader DataReader::Child(std::string_view field)
{
    if (Ok() && !value->is_object())
    {
        Fail({}, "expected an object, found " + Describe(*value));
    }
    if (Ok() && !Has(field))
    {
        Fail(field, "missing");
    }
    if (!Ok())
    {
        // The path still grows after a fault, although the reader now points at null.
        return DataReader(&NullValue(), shared, FieldPath(field));
    }
    return DataReader(&value->find(field).value(), shared, FieldPath(field));
}

std::size_t DataReader::Size() const
{
    // A value that is not an array gives 0 without recording a fault, so a loop over it simply
    // does not run.
    return value->is_array() ? value->size() : 0;
}

DataReader DataReader::At(std::size_t index)
{
    // Element 2 of "waves" becomes "waves[2]", and of a root array "[2]".
    const std::string elementPath = path + "[" + std::to_string(index) + "]";
    if (Ok() && (!value->is_array() || index >= value->size()))
    {
        // The fault is reported at the array's own path, with the index in the message.
        Fail({}, "expected an array with an element " + std::to_string(index));
    }
    if (!Ok())
    {
        return DataReader(&NullValue(), shared, elementPath);
    }
    return DataReader(&(*value)[index], shared, elementPath);
}

} // namespace engine
