#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

using Json = nlohmann::json;

// Reading plain records by public field name. A record type provides
//     static void FromJson(const Json& j, T& out, JsonReader& r)
//     {
//         r.Required(j, "id", out.id);
//         r.Optional(j, "diffuseTex", out.diffuseTex);
//     }
// and, where it is written back, `Json ToJson() const`. Members may be int, float, double, bool,
// std::string, other records, and std::vector of any of these. Errors name the record path and the
// field, e.g. "GameData.levels[3].gameType: expected an integer, got 1.5".
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class JsonReader;

// A type read as a nested record: it provides the static FromJson above.
template <class T>
concept JsonRecord = requires(const Json& j, T& out, JsonReader& r)
{
    T::FromJson(j, out, r);
};

class JsonReader
{
public:
    explicit JsonReader(std::string recordPath) : path(std::move(recordPath)) {}

    // A member that must be present. Ints reject non-integral or out-of-range numbers.
    template <class T> void Required(const Json& j, const char* field, T& out);
    // A member that may be missing (keeps `out`); present with the wrong type is still an error.
    template <class T> void Optional(const Json& j, const char* field, T& out);

    const std::string& Path() const { return path; }
    // Throws JsonError "<path>.<field>: <reason>" ("<path>: <reason>" for an empty field).
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const;

    // A value for messages: numbers and short strings as written, arrays and objects by kind.
    static std::string Describe(const Json& value);

private:
    std::string path;

    // The member `field` of the record `j`, or null when absent; fails when `j` is no object.
    const Json* Member(const Json& j, const char* field) const;

    void Read(const Json& v, const std::string& field, int& out) const;
    void Read(const Json& v, const std::string& field, float& out) const;
    void Read(const Json& v, const std::string& field, double& out) const;
    void Read(const Json& v, const std::string& field, bool& out) const;
    void Read(const Json& v, const std::string& field, std::string& out) const;
    template <class T> void Read(const Json& v, const std::string& field, std::vector<T>& out) const;
    template <JsonRecord T> void Read(const Json& v, const std::string& field, T& out) const;
};

// Deeper nesting than this is refused: nothing the game reads nests more than a few levels, and code that
// walks a value recursively (printing it, copying it) must not run out of stack on a hostile text.
inline constexpr size_t MAX_JSON_DEPTH = 512;

// Parses `text` as JSON; on failure returns nullopt and sets `error` to the parser's message with the
// line and column (syntax errors, numbers beyond double such as 1e999, nesting beyond MAX_JSON_DEPTH).
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);

// Parses `text` and reads it as the record T named `recordName` in errors. Never throws: a syntax
// error or a field error returns nullopt and sets `error` to one line that says what and where.
template <class T>
std::optional<T> ReadRecord(const std::string& text, const std::string& recordName, std::string* error = nullptr);

// --- Template members ---

template <class T> void JsonReader::Required(const Json& j, const char* field, T& out)
{
    const Json* v = Member(j, field);
    if (!v) Fail(field, "missing required member");
    Read(*v, field, out);
}

template <class T> void JsonReader::Optional(const Json& j, const char* field, T& out)
{
    if (const Json* v = Member(j, field)) Read(*v, field, out);
}

template <class T> void JsonReader::Read(const Json& v, const std::string& field, std::vector<T>& out) const
{
    if (!v.is_array()) Fail(field, "expected an array, got " + Describe(v));
    // Built aside so that a failure part-way leaves `out` as it was.
    std::vector<T> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); i++)
    {
        T item{};
        Read(v[i], field + "[" + std::to_string(i) + "]", item);
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

template <JsonRecord T> void JsonReader::Read(const Json& v, const std::string& field, T& out) const
{
    if (!v.is_object()) Fail(field, "expected an object, got " + Describe(v));
    JsonReader child(field.empty() ? path : path + "." + field);
    T::FromJson(v, out, child);
}

template <class T>
std::optional<T> ReadRecord(const std::string& text, const std::string& recordName, std::string* error)
{
    std::string parseError;
    std::optional<Json> json = ParseJson(text, &parseError);
    if (!json)
    {
        if (error) *error = recordName + ": " + parseError;
        return std::nullopt;
    }
    try
    {
        T out{};
        JsonReader reader(recordName);
        T::FromJson(*json, out, reader);
        if (error) error->clear();
        return out;
    }
    catch (const std::exception& e)
    {
        // JsonError, or a library error from a record that reads the document by hand.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace engine
