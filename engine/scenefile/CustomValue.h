#pragma once

#include <string>
#include <variant>

namespace eg {

// A typed custom property of a scene-file node, as its owner receives it.
using CustomValue = std::variant<int, float, bool, std::string>;

}  // namespace eg
