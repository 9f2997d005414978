#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Text formatting and splitting shared by labels, keys and table cells.

// printf-style formatting through a 16 KiB buffer; longer results are cut.
std::string FormatStr(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Decimal digits with "," between groups of three and a leading "-" for negative numbers.
std::string NumberWithThousandSep(long long number);

// The pieces between separators, empty pieces dropped ("a,,b," gives "a" and "b"). A null
// text gives no pieces.
std::vector<std::string> SplitString(const char* text, char separator);

// The pieces as a line reader sees them with the separator as line end: empty pieces between
// separators stay, a trailing separator adds nothing ("a,,b," gives "a", "", "b").
std::vector<std::string> split(const std::string& text, char separator);

namespace string_format_detail {

// The rest of a format once every argument is used: "%%" gives "%", anything else is copied.
void appendRest(std::ostringstream& out, std::string_view format);

template <typename First, typename... Rest>
void appendRest(std::ostringstream& out, std::string_view format, const First& first,
                const Rest&... rest) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out << '%';
                ++i;
                continue;
            }
            out << first;
            appendRest(out, format.substr(i + 2), rest...);
            return;
        }
        out << format[i];
    }
}

}  // namespace string_format_detail

// Replaces each "%" and the one character after it with the next argument, written as a text
// stream writes it (the character is not interpreted: "%d" and "%s" are alike); "%%" gives
// "%". Markers left over once the arguments run out are copied as they stand, extra arguments
// are ignored.
template <typename... Args>
std::string stringWithFormat(std::string_view format, const Args&... args) {
    std::ostringstream out;
    string_format_detail::appendRest(out, format, args...);
    return out.str();
}
