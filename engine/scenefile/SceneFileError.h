#pragma once

#include <stdexcept>
#include <string>

namespace eg {

// A content error in a scene file. The message already names the file and the node path, so
// whoever catches it can log it as it stands.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(const std::string& fileName, const std::string& where, const std::string& what);
};

}  // namespace eg
