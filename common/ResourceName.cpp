#include "common/ResourceName.h"

namespace {

bool isNameCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool isSafeSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") {
        return false;
    }
    for (const char c : segment) {
        if (!isNameCharacter(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ResourceName::isSafe(const std::string& name) {
    if (name.empty() || name.size() > MAX_LENGTH) {
        return false;
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find('/', begin);
        if (!isSafeSegment(name.substr(begin, end - begin))) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        begin = end + 1;
    }
}
