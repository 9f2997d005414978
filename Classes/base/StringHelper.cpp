/*
 * Formats numbers and texts and cuts texts into pieces, without any state kept between calls. The
 * two splitters differ in how they treat empty pieces, so one cannot replace the other; appendRest
 * ends the recursion that stringWithFormat starts in the header.
 */
#include "base/StringHelper.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr std::size_t kFormatBufferSize = 16 * 1024;

}  // namespace

std::string FormatStr(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the full text would need, so a cut result is still positive and
    // terminated; only an encoding error is negative and gives an empty string.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(buffer);
}

std::string NumberWithThousandSep(long long number) {
    // The magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude =
        number < 0 ? 0ULL - static_cast<unsigned long long>(number) : number;
    std::string reversed;
    int digits = 0;
    do {
        // The separator goes in before the fourth, seventh and later digits, so none ever leads:
        // 1234567 builds "765,432,1", which reads backwards as "1,234,567".
        if (digits > 0 && digits % 3 == 0) {
            reversed += ',';
        }
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (number < 0) {
        reversed += '-';
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::vector<std::string> SplitString(const char* text, char separator) {
    std::vector<std::string> pieces;
    if (text == nullptr) {
        return pieces;
    }
    std::string piece;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != separator) {
            piece += *c;
        } else if (!piece.empty()) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    // Reading fails once the text is used up, which is why an empty text gives no pieces.
    while (std::getline(in, piece, separator)) {
        pieces.push_back(piece);
    }
    return pieces;
}

namespace string_format_detail {

void appendRest(std::ostringstream& out, std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        out << format[i];
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
        }
    }
}

}  // namespace string_format_detail
