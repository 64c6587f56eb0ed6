#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

template <typename T>
concept FieldType = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

/// Reads fields of a data asset and remembers the first fault as "<file>: <field path>: <what>".
/// Required reads fail on a missing field or a wrong type; optional reads keep the default when
/// the field is absent but still fail on a wrong type. After the first fault every read fails.
class DataReader
{
public:
    /// `file` names the asset in messages; `value` must outlive the reader.
    DataReader(const nlohmann::json& value, std::string file);

    /// A required field of type bool, std::int32_t, float, double or std::string.
    template <typename T>
    requires FieldType<T>
    bool Read(std::string_view field, T& out);
    /// An optional field: absent keeps `out` as it is.
    template <typename T>
    requires FieldType<T>
    bool ReadOptional(std::string_view field, T& out);

    /// Whether the object has that field.
    bool Has(std::string_view field) const;
    /// A reader of a nested object or array field (required).
    DataReader Child(std::string_view field);
    /// Number of elements when this reader holds an array (0 otherwise).
    std::size_t Size() const;
    /// A reader of element `index` of the array this reader holds.
    DataReader At(std::size_t index);

    /// Records a fault of the caller's own (a value out of range, an unknown name...).
    void Fail(std::string_view field, std::string_view what);

    bool Ok() const { return shared->error.empty(); }
    const std::string& Error() const { return shared->error; }
    const std::string& File() const { return shared->file; }
    const nlohmann::json& Value() const { return *value; }

private:
    struct Shared
    {
        std::string file;
        std::string error;
    };
    DataReader(const nlohmann::json* value, std::shared_ptr<Shared> shared, std::string path);

    std::string FieldPath(std::string_view field) const;

    const nlohmann::json* value;
    std::shared_ptr<Shared> shared;
    std::string path;
};

} // namespace engine
