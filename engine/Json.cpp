/*
 * Parses JSON text under a nesting limit and reads its values into typed fields, with errors that
 * say what went wrong and where. ParseJson drives the library's parser with a LimitedParser, which
 * builds the tree and notes why it stopped. A record's FromJson then calls Required or Optional,
 * which find the value through Member and convert it with the Read overload for the field's type.
 * A mismatch ends in Fail, whose JsonError ReadRecord turns into an error text.
 */
#include "engine/Json.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace engine
{

// With path "GameData" and field "levels[3]" the text starts "GameData.levels[3]: ".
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
        // The cut at 40 bytes can split a UTF-8 character, and dump would throw on the broken
        // rest; replace puts a substitute character there instead.
        return shown.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    default:
        return value.dump();
    }
}

// The pointer leads into j and is valid while j is unchanged. A member written as null is present,
// not absent, so even Optional goes on to Read it and reports the wrong type.
const Json* JsonReader::Member(const Json& j, const char* field) const
{
    if (!j.is_object()) Fail("", "expected an object, got " + Describe(j));
    auto it = j.find(field);
    return it == j.end() ? nullptr : &*it;
}

// Numbers are checked in the form the library stores them, and out is written after the checks
// pass, so a failure leaves it as it was.
void JsonReader::Read(const Json& v, const std::string& field, int& out) const
{
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    auto outOfRange = [&] { return fmt::format("expected an integer in [{}, {}], got {}", lo, hi, Describe(v)); };
    // Must come before is_number_integer, which is true for unsigned values too; a huge one would
    // turn negative as int64_t. 3000000000 is refused here, being above 2147483647.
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
        // 2.5 fails here. The finite test is needed because infinity equals its own floor.
        if (!std::isfinite(d) || d != std::floor(d)) Fail(field, "expected an integer, got " + Describe(v));
        // Checked before the cast, since converting a double outside the int range is undefined
        // behaviour. 1e10 is whole but stops here.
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
    // ParseJson already refuses numbers such as 1e999, but a Json value built in code can hold
    // infinity or NaN.
    if (!std::isfinite(d)) Fail(field, "expected a finite number, got " + Describe(v));
    out = d;
}

void JsonReader::Read(const Json& v, const std::string& field, float& out) const
{
    double d = 0;
    Read(v, field, d);
    // 1e39 is a fine double but beyond the largest float, about 3.4e38. Smaller values are rounded
    // to float precision.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(field, "expected a number in the float range, got " + Describe(v));
    out = static_cast<float>(d);
}

void JsonReader::Read(const Json& v, const std::string& field, bool& out) const
{
    // Numbers are not converted: 0 and 1 are errors.
    if (!v.is_boolean()) Fail(field, "expected true or false, got " + Describe(v));
    out = v.get<bool>();
}

void JsonReader::Read(const Json& v, const std::string& field, std::string& out) const
{
    if (!v.is_string()) Fail(field, "expected a string, got " + Describe(v));
    out = v.get<std::string>();
}

namespace
{
// "line L, column C" of a byte offset, counted from 1 as the parser counts them.
std::string Location(const std::string& text, size_t offset)
{
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; i++)
        if (text[i] == '\n')
        {
            line++;
            lineStart = i + 1;
        }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

// The offset of the bracket that opens nesting level MAX_JSON_DEPTH + 1, outside strings.
size_t TooDeepAt(const std::string& text)
{
    // Brackets inside strings do not nest, and an escaped quote does not end a string, so both are
    // tracked.
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); i++)
    {
        char c = text[i];
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > MAX_JSON_DEPTH) return i;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            depth--;
    }
    return text.size();
}

// The library's tree builder, with a depth limit and the byte offset of a failure kept for its message.
class LimitedParser : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    // The base methods are hidden, not overridden: the parser calls these because it is given a
    // LimitedParser pointer. A base pointer would bypass the limit.
    explicit LimitedParser(Json& root) : json_sax_dom_parser(root, false) {}

    // When Deeper refuses, the base adds no level and the false return stops the parser.
    bool start_object(std::size_t n) { return Deeper() && json_sax_dom_parser::start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && json_sax_dom_parser::start_array(n); }
    bool end_object()
    {
        depth--;
        return json_sax_dom_parser::end_object();
    }
    bool end_array()
    {
        depth--;
        return json_sax_dom_parser::end_array();
    }
    // Position 11 with the five-byte token 1e999 gives offset 6. The text is copied because the
    // exception belongs to the caller.
    template <class Exception> bool parse_error(std::size_t position, const std::string& token, const Exception& ex)
    {
        // `position` is just past the token: its start is where a reader looks.
        errorOffset = position >= token.size() ? position - token.size() : 0;
        message = ex.what();
        return false;
    }

    // Arrays and objects open at this point; the end methods must count down, or siblings would
    // add up as if nested.
    size_t depth = 0;
    bool tooDeep = false;
    size_t errorOffset = 0;
    std::string message; // the library's, with its "[json.exception...] " tag

private:
    bool Deeper()
    {
        if (++depth <= MAX_JSON_DEPTH) return true;
        tooDeep = true;
        return false;
    }
};
} // namespace

std::optional<Json> ParseJson(const std::string& text, std::string* error)
{
    Json root;
    LimitedParser builder(root);
    bool parsed = false;
    try
    {
        // The flag true demands that nothing but whitespace follows the value; false refuses
        // comments.
        parsed = Json::sax_parse(text, &builder, Json::input_format_t::json, true, false);
    }
    catch (const Json::exception& e)
    {
        builder.message = e.what();
    }
    if (parsed) return root;
    if (error)
    {
        // Comes first because a stop by Deeper does not go through parse_error and leaves message
        // empty. The place is found by scanning the text again.
        if (builder.tooDeep)
        {
            *error =
                fmt::format("nesting deeper than {} levels at {}", MAX_JSON_DEPTH, Location(text, TooDeepAt(text)));
            return std::nullopt;
        }
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and cause. A number
        // overflow ("1e999") carries no place of its own: it gets the offset where the parser stopped.
        std::string message = builder.message;
        size_t tag = message.find("] ");
        if (message.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) message = message.substr(tag + 2);
        if (message.find(" at line ") == std::string::npos) message += " at " + Location(text, builder.errorOffset);
        *error = message;
    }
    return std::nullopt;
}

} // namespace engine
