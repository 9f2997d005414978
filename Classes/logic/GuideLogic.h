#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvEventListener.h"

// Shows the tutorial pages of the guide table: all of them from the pause menu's help, or the
// pages of one guide type from a help button. Opening a guide by itself at its level (and
// remembering that it was shown) is not written yet.
class GuideLogic : public OrvEventListener {
public:
    static std::shared_ptr<GuideLogic> create();

    void init();
    void registerEvents();
    void unRegisterEvents();

    // Opens the guide with every page of `type`, in table order; `automatic` says whether the
    // game opened it by itself (its last page then offers a confirm button).
    void showType(const std::string& type, bool automatic);
    // Opens the guide with every page of the table.
    void showAll();
    // The page resource id of every row, in table order.
    std::vector<int> getAllResIds() const;

private:
    // The page resource ids of the rows whose type is `type`, or of every row when it is null.
    static std::vector<int> resIds(const std::string* type);
};
