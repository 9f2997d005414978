/*
 * Lets a scene file override the mask's alpha threshold through a custom property.
 */
#include "view/common/QXStencilNode.h"

void QXStencilNode::customProperty(const std::string& name, const eg::CustomValue& value) {
    if (name == "m_fAlphaThreshold" && std::holds_alternative<float>(value)) {
        m_fAlphaThreshold = std::get<float>(value);
    }
}
