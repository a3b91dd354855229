#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine
{

// std::from_chars for whole numbers and, where the C++ library lacks the floating-point overloads (libc++ 14,
// the browser build's), a strtod-based stand-in that refuses what from_chars refuses: leading spaces, a '+'
// and hexadecimal. The C library's number format does not depend on a locale there.
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value)
{
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>)
        return std::from_chars(first, last, value);
    else
    {
        const char* digits = first != last && *first == '-' ? first + 1 : first;
        const bool refused = digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n' ||
                             *digits == '\r' || *digits == '\f' || *digits == '\v' ||
                             (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
        if (refused) return {first, std::errc::invalid_argument};
        const std::string text(first, last); // strtod needs the terminating zero
        char* end = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return {first, std::errc::invalid_argument};
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = static_cast<T>(parsed);
        return {stop, std::errc()};
    }
#endif
}

} // namespace engine
