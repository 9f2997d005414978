#pragma once

#include <functional>

namespace eg {
class Node;
class Object;
class PushButton;
}  // namespace eg

// Wires the button of a pooled list cell to the screen showing it. A cell from the pool may
// still carry an earlier screen's handler, so the old ones go first; the button lets touches
// through, so that a drag over the cell still reaches what lies under it (a scroll view).
void wirePooledCellButton(eg::PushButton* button, eg::Object* target,
                          std::function<void(eg::Node*)> handler);
