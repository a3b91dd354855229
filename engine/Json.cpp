#include "engine/Json.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace engine
{

void JsonReader::Fail(const std::string& field, const std::string& reason) const
{
    throw JsonError(field.empty() ? path + ": " + reason : path + "." + field + ": " + reason);
}

std::string JsonReader::Describe(const Json& value)
{
    switch (value.type())
    {
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_float:
        return fmt::format("{}", value.get<double>()); // shortest form: 1.5, 1e+12
    case Json::value_t::string:
    {
        const std::string& s = value.get_ref<const std::string&>();
        Json shown = s.size() > 40 ? s.substr(0, 40) + "..." : s;
        return shown.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    default:
        return value.dump();
    }
}

const Json* JsonReader::Member(const Json& j, const char* field) const
{
    if (!j.is_object()) Fail("", "expected an object, got " + Describe(j));
    auto it = j.find(field);
    return it == j.end() ? nullptr : &*it;
}

void JsonReader::Read(const Json& v, const std::string& field, int& out) const
{
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    auto outOfRange = [&] { return fmt::format("expected an integer in [{}, {}], got {}", lo, hi, Describe(v)); };
    if (v.is_number_unsigned())
    {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) Fail(field, outOfRange());
        out = static_cast<int>(v.get<uint64_t>());
    }
    else if (v.is_number_integer())
    {
        int64_t n = v.get<int64_t>();
        if (n < lo || n > hi) Fail(field, outOfRange());
        out = static_cast<int>(n);
    }
    else if (v.is_number_float())
    {
        // A whole number written as 3.0 is still an integer.
        double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) Fail(field, "expected an integer, got " + Describe(v));
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) Fail(field, outOfRange());
        out = static_cast<int>(d);
    }
    else
        Fail(field, "expected an integer, got " + Describe(v));
}

void JsonReader::Read(const Json& v, const std::string& field, double& out) const
{
    if (!v.is_number()) Fail(field, "expected a number, got " + Describe(v));
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(field, "expected a finite number, got " + Describe(v));
    out = d;
}

void JsonReader::Read(const Json& v, const std::string& field, float& out) const
{
    double d = 0;
    Read(v, field, d);
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(field, "expected a number in the float range, got " + Describe(v));
    out = static_cast<float>(d);
}

void JsonReader::Read(const Json& v, const std::string& field, bool& out) const
{
    if (!v.is_boolean()) Fail(field, "expected true or false, got " + Describe(v));
    out = v.get<bool>();
}

void JsonReader::Read(const Json& v, const std::string& field, std::string& out) const
{
    if (!v.is_string()) Fail(field, "expected a string, got " + Describe(v));
    out = v.get<std::string>();
}

std::optional<Json> ParseJson(const std::string& text, std::string* error)
{
    try
    {
        return Json::parse(text);
    }
    catch (const Json::exception& e)
    {
        if (error)
        {
            // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and cause.
            std::string message = e.what();
            size_t tag = message.find("] ");
            *error = message.rfind("[json.exception.", 0) == 0 && tag != std::string::npos ? message.substr(tag + 2)
                                                                                           : message;
        }
        return std::nullopt;
    }
}

} // namespace engine
