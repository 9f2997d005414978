/*
 * Puts together the whole message before the base class is constructed, because std::runtime_error
 * takes its text in its constructor.
 */
#include "engine/scenefile/SceneFileError.h"

namespace eg {

namespace {
std::string describe(const std::string& fileName, const std::string& where,
                     const std::string& what) {
    std::string text = "scene file \"" + fileName + "\": ";
    // An empty `where` is left out together with its colon.
    if (!where.empty()) {
        text += where + ": ";
    }
    return text + what;
}
}  // namespace

SceneFileError::SceneFileError(const std::string& fileName, const std::string& where,
                               const std::string& what)
    : std::runtime_error(describe(fileName, where, what)) {}

}  // namespace eg
