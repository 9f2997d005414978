#pragma once

#include "view/common/CCBDialog.h"

// The one-time announcement that the daily challenge has opened. Go starts today's challenge
// (which closes every dialog); Close, for the keyboard's Esc too, goes on with the level.
class DCNewFeatureLayer : public CCBDialog {
public:
    DCNewFeatureLayer();

    void onGo();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;
};
