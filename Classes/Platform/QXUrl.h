#pragma once

#include <string>
#include <string_view>

// Building web and mail addresses from the game's texts. Words and mail texts are
// percent-encoded, and only secure web addresses are handed to a browser.
class QXUrl {
public:
    // Every byte but the unreserved letters, digits and "-._~" as "%" and two uppercase hex
    // digits (UTF-8 text byte by byte).
    static std::string PercentEncode(std::string_view text);
    // True for "https://" (in any letter case) followed by at least one character.
    static bool IsSecureWebAddress(std::string_view address);
    // "mailto:" with the address and the subject and body as query fields, all encoded.
    static std::string MailTo(std::string_view address, std::string_view subject,
                              std::string_view body);
};
