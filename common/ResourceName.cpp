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

// Whether a segment of a name would take one of the sync folder's own names, or make a folder
// of one: the list at the folder's top, and the ".new" name of any staged copy.
bool isReservedSegment(const std::string& segment, bool first) {
    const std::string staged = ResourceName::STAGED_SUFFIX;
    return (first && segment == ResourceName::LIST_FILE) ||
           (segment.size() >= staged.size() &&
            segment.compare(segment.size() - staged.size(), staged.size(), staged) == 0);
}

}  // namespace

bool ResourceName::isSafe(const std::string& name) {
    if (name.empty() || name.size() > MAX_LENGTH) {
        return false;
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find('/', begin);
        const std::string segment = name.substr(begin, end - begin);
        if (!isSafeSegment(segment) || isReservedSegment(segment, begin == 0)) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        begin = end + 1;
    }
}
