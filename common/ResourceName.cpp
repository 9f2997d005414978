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

// The sync folder's own names: its list, and every staged copy's.
bool isReserved(const std::string& name) {
    const std::string staged = ResourceName::STAGED_SUFFIX;
    return name == ResourceName::LIST_FILE ||
           (name.size() >= staged.size() &&
            name.compare(name.size() - staged.size(), staged.size(), staged) == 0);
}

}  // namespace

bool ResourceName::isSafe(const std::string& name) {
    if (name.empty() || name.size() > MAX_LENGTH || isReserved(name)) {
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
