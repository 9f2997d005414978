#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvEventListener.h"

// Shows the tutorial pages of the guide table: by itself once per guide type, when the level
// the table names for the type starts (a daily-challenge day level counts as minus its
// number), and from the help buttons (all pages from the pause menu, one type's pages from
// the other help buttons) as often as asked. Only the automatic showing is remembered, in the
// player's guide record, and it waits in the pop-up queue behind any other prompt.
class GuideLogic : public OrvEventListener {
public:
    static std::shared_ptr<GuideLogic> create();

    // Reads which guide type each level key opens; a later row for a key replaces an earlier.
    void init();
    // Checks whenever the puzzle screen is shown.
    void registerEvents();
    void unRegisterEvents();

    // Opens the guide of the puzzle in play's level key the first time that key starts.
    void showLevelTypeIfNeeded();
    // Opens the guide with every page of `type`, in table order; `automatic` says whether the
    // game opened it by itself (its last page then offers a confirm button, and it is queued).
    void showType(const std::string& type, bool automatic);
    // Opens the guide with every page of the table.
    void showAll();
    // The page resource id of every row, in table order.
    std::vector<int> getAllResIds() const;
    // The guide type each level key opens.
    const std::map<int, std::string>& getLevelTypes() const { return m_levelTypes; }

private:
    // The page resource ids of the rows whose type is `type`, or of every row when it is null.
    static std::vector<int> resIds(const std::string* type);

    std::map<int, std::string> m_levelTypes;
};
