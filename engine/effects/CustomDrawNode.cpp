/*
 * Gives the node an empty default drawing, so a subclass that doesn't override it shows nothing.
 */
#include "engine/effects/CustomDrawNode.h"

namespace eg {

void CustomDrawNode::draw(RenderContext&, const Affine&) {}

}  // namespace eg
