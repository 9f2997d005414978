/*
 * Encodes text for use inside web and mail addresses and tests whether an address starts with the
 * https scheme; the functions keep no state.
 */
#include "Platform/QXUrl.h"

std::string QXUrl::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the string does not have to grow in the
    // loop.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // char may be signed; without the cast a byte such as 0xC3 could give a negative index
        // into kHex. As unsigned it splits into 12 and 3 and becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

bool QXUrl::IsSecureWebAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (address.size() <= kScheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = address[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) {
            return false;
        }
    }
    return true;
}

std::string QXUrl::MailTo(std::string_view address, std::string_view subject,
                          std::string_view body) {
    // Encoding each part keeps the fields apart: an "&" in the subject becomes "%26" and cannot
    // start a new field.
    return "mailto:" + PercentEncode(address) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}
