#include "Platform/QXPlatformUtil.h"

#include <string_view>
#include <utility>

#include "base/AppConfig.h"
#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("QXPlatformUtil");
    return instance;
}

QXPlatformUtil::UrlOpener& installedOpener() {
    static QXPlatformUtil::UrlOpener opener;
    return opener;
}

bool isSecureWebAddress(std::string_view address) {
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

// Every byte but the unreserved letters, digits and "-._~" as "%" and two uppercase hex digits.
std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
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

}  // namespace

void QXPlatformUtil::SetUrlOpener(UrlOpener opener) {
    installedOpener() = std::move(opener);
}

void QXPlatformUtil::OpenUrl(const std::string& address) {
    if (!isSecureWebAddress(address)) {
        logger().error("OpenUrl refused an address that is not https (%zu bytes)", address.size());
        return;
    }
    if (installedOpener()) {
        installedOpener()(address);
    }
}

void QXPlatformUtil::OpenDictionary(const std::string& word) {
    OpenUrl(AppConfig::setting("dictionaryUrl") + percentEncode(word));
}
