#pragma once

#include "view/common/CCBDialog.h"

// The invitation to today's daily challenge, brought between two regular levels: Go starts
// today's challenge, Close goes on with the regular level. The choice is reported.
class DCStartLayer : public CCBDialog {
public:
    DCStartLayer();

    void onGo();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;
};
