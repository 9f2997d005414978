/*
 * Runs the daily challenge calendar around one piece of state, m_selected. Buttons, day cells and
 * arrow keys work out a new date and pass it to select(), which normalises it and calls updateInfo
 * to redraw month title, medals, grid, day panel and play button from it. The playing methods then
 * start the puzzle of that same date. AfterCreate has to run before show(), since the redraw uses
 * the grid and the day panel without null tests.
 */
#include "view/ccb_layers/DailyChallengeCalendarLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "game/GameCtrl.h"
#include "help/DateHelp.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "table/GameConfig.h"
#include "view/ccb_items/DCMedalTipNode.h"
#include "view/ccb_items/DailyChallengeCalendarNode.h"
#include "view/ccb_items/DailyChallengeDayNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/PooledCellButton.h"
#include "view/common/QXCCBCache.h"
#include "view/common/TopDialogKeys.h"
#include "view/common/ViewManager.h"

namespace {

// Also the step of the up and down keys, since one row is one week.
constexpr int kColumns = 7;
// Six rows hold the worst case: a month of 31 days that begins in the last column takes 1 + 28 + 2
// days, which touches six weeks.
constexpr int kRows = 6;
constexpr int kMedals = 3;
// The shop's "opened from the calendar".
constexpr int kShopFromCalendar = 0;

std::shared_ptr<DailyChallengeLogic> dailyChallenge() {
    return GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic();
}

std::shared_ptr<GameCtrl> gameCtrl() {
    return GameRuntime::GetInstance()->getGameCtrl();
}

void showNode(eg::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

int year(const std::tm& date) {
    // std::tm counts years from 1900 and, below, months from 0, while the daily challenge logic is
    // asked with calendar numbers.
    return date.tm_year + 1900;
}

int month(const std::tm& date) {
    return date.tm_mon + 1;
}

int starsOf(const std::tm& date) {
    return dailyChallenge()->getStarNum(year(date), month(date), date.tm_mday);
}

}  // namespace

DailyChallengeCalendarLayer::DailyChallengeCalendarLayer() {
    m_bRemoveOnDisappear = true;
}

// Destroying the unique_ptr in m_keys needs the complete TopDialogKeys type, which is included
// here.
DailyChallengeCalendarLayer::~DailyChallengeCalendarLayer() = default;

void DailyChallengeCalendarLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pMonth", m_pMonth);
    bindMember(name, node, "m_pPrevMonth", m_pPrevMonth);
    bindMember(name, node, "m_pNextMonth", m_pNextMonth);
    // Binds m_pMedal0 to m_pMedal2; the index is also the place of the medal's threshold in
    // updateMedalInfo.
    for (int i = 0; i < kMedals; ++i) {
        bindMember(name, node, ("m_pMedal" + std::to_string(i)).c_str(), m_pMedals[i]);
    }
    bindMember(name, node, "m_pMedalCancel", m_pMedalCancel);
    bindMember(name, node, "m_pCalendar", m_pCalendar);
    bindMember(name, node, "m_pDay", m_pDay);
    bindMember(name, node, "m_pPlayNode", m_pPlayNode);
    bindMember(name, node, "m_pPlayExpireNode", m_pPlayExpireNode);
    bindMember(name, node, "m_pSolvedNode", m_pSolvedNode);
    bindMember(name, node, "m_pExpireCash", m_pExpireCash);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action DailyChallengeCalendarLayer::buttonAction(const std::string& name) {
    return findAction<DailyChallengeCalendarLayer>(
        this, name,
        {{"onPrevMonth", &DailyChallengeCalendarLayer::onPrevMonth},
         {"onNextMonth", &DailyChallengeCalendarLayer::onNextMonth},
         {"onPlay", &DailyChallengeCalendarLayer::onPlay},
         {"onPlayExpire", &DailyChallengeCalendarLayer::onPlayExpire},
         {"onClose", &DailyChallengeCalendarLayer::onClose},
         {"onHelp", &DailyChallengeCalendarLayer::onHelp}});
}

// The medals and the tip's catcher act by their own rules: no click, and the catcher not
// even the operability test.
eg::SceneFileOwner::MenuHandler DailyChallengeCalendarLayer::resolveMenu(const std::string& name) {
    if (name == "onMedal") {
        return [this](eg::Node* sender) { onMedal(sender); };
    }
    if (name == "onMedalCancel") {
        return [this](eg::Node*) { onMedalCancel(); };
    }
    return CCBDialog::resolveMenu(name);
}

void DailyChallengeCalendarLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    // These two are used without null tests from here on, so a scene lacking them has to be
    // noticed now. The other bound nodes are optional and tested at each use.
    QX_ASSERT(m_pCalendar != nullptr && m_pDay != nullptr,
              "challenge_calendar_layer lacks its grid or day panel");
    if (m_pMedalCancel != nullptr) {
        // The catcher must not keep touches to itself, or what lies beneath it could not be
        // tapped.
        m_pMedalCancel->setSwallowTouches(false);
    }
    m_pDay->PlayAnimation("calendar");
    // The price on the buy button is the one charged.
    if (m_pExpireCash != nullptr) {
        m_pExpireCash->setText(
            std::to_string(GameConfig::getInstacne()->getInt("dailyChallengeExpireCash")));
    }
    // The arrow keys move this screen's own selection; Tab moves the keyboard focus.
    setUsesArrowKeys(true);
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void DailyChallengeCalendarLayer::show(bool today) {
    m_selected = DateHelp::normalise(today ? DateHelp::today() : gameCtrl()->getDCDate());
    updateInfo();
}

void DailyChallengeCalendarLayer::select(std::tm date) {
    // Callers may pass a day or month outside its range, or a weekday that no longer fits;
    // normalising here means they need not do it themselves.
    m_selected = DateHelp::normalise(date);
    updateInfo();
}

void DailyChallengeCalendarLayer::updateInfo() {
    // 1. Days still to come cannot be chosen.
    if (DateHelp::getDayDistance(DateHelp::today(), m_selected) > 0) {
        // The correction comes before the redraw because each step below reads m_selected.
        m_selected = DateHelp::normalise(DateHelp::today());
    }
    // 2–6.
    updateMonthInfo();
    updateMedalInfo();
    updateCalendarInfo();
    updateDayInfo();
    updatePlayButton();
}

void DailyChallengeCalendarLayer::updateMonthInfo() {
    if (m_pMonth != nullptr) {
        m_pMonth->setText(DateHelp::format(m_selected, "%B"));
    }
    // Counts months from the selection back to today: 0 is the current month, 1 the last one.
    // Previous is enabled from 0 to MONTHS_BACK - 1 and Next from 1 to MONTHS_BACK, so paging
    // stops at both ends.
    const int back = DateHelp::getMonthDiff(m_selected, DateHelp::today());
    if (m_pPrevMonth != nullptr) {
        m_pPrevMonth->setEnabled(back >= 0 && back < MONTHS_BACK);
    }
    if (m_pNextMonth != nullptr) {
        m_pNextMonth->setEnabled(back >= 1 && back <= MONTHS_BACK);
    }
}

void DailyChallengeCalendarLayer::updateMedalInfo() {
    // The overload without a day gives the stars of the whole month, which is what medals are
    // measured by.
    const int stars = dailyChallenge()->getStarNum(year(m_selected), month(m_selected));
    const std::vector<int> thresholds = GameConfig::getInstacne()->getIntVec("dailyChallengeStars");
    for (int i = 0; i < kMedals; ++i) {
        // A medal whose threshold is missing from the configuration counts as not earned. With
        // thresholds of 10, 20 and 30, a month of 25 stars shows the first two medals.
        const bool earned = i < static_cast<int>(thresholds.size()) &&
                            stars >= thresholds[static_cast<std::size_t>(i)];
        showNode(m_pMedals[i], earned);
    }
}

void DailyChallengeCalendarLayer::updateCalendarInfo() {
    // The grid is rebuilt on every change of selection; without this the new cells would pile up
    // on the old ones.
    m_pCalendar->removeAllChildren();
    QXCCBCache::Update();
    const std::tm today = DateHelp::today();
    // The month's length is not looked up: the loop ends when a day normalises into another month.
    // In a month of 30 days, day 31 becomes the 1st of the next one and stops it.
    for (int day = 1;; ++day) {
        std::tm date = m_selected;
        date.tm_mday = day;
        date = DateHelp::normalise(date);
        if (date.tm_mon != m_selected.tm_mon) {
            break;
        }
        CalendarDayData data;
        data.day = day;
        // Positive when the date lies after today, 0 for today itself and negative for days gone
        // by.
        const int distance = DateHelp::getDayDistance(today, date);
        data.state = distance > 0    ? CalendarDayData::FUTURE
                     : distance == 0 ? CalendarDayData::TODAY
                                     : CalendarDayData::PAST;
        data.selected = day == m_selected.tm_mday;
        data.stars = starsOf(date);
        DailyChallengeCalendarNode* cell = createDayNode();
        cell->update(data);
        // Needs the normalised date, because calcPos takes the column from the weekday, and the
        // one copied from m_selected belongs to another day.
        cell->setPosition(calcPos(date));
        m_pCalendar->addChild(cell);
    }
}

void DailyChallengeCalendarLayer::updateDayInfo() {
    m_pDay->update(m_selected, false);
}

void DailyChallengeCalendarLayer::updatePlayButton() {
    // All three are hidden first so that only the one chosen below is left showing. TriggerDefault
    // later reads this visibility to decide what the key does.
    showNode(m_pPlayNode, false);
    showNode(m_pPlayExpireNode, false);
    showNode(m_pSolvedNode, false);
    // Tested first, so a finished day is shown as solved even if it is today or has been bought.
    // Of the rest, today and bought days can be played directly, and other days get the buy
    // button.
    if (starsOf(m_selected) == 3) {
        showNode(m_pSolvedNode, true);
    } else if (DateHelp::getDayDistance(DateHelp::today(), m_selected) == 0 ||
               dailyChallenge()->isBuyExpire(year(m_selected), month(m_selected),
                                             m_selected.tm_mday)) {
        showNode(m_pPlayNode, true);
    } else {
        showNode(m_pPlayExpireNode, true);
    }
}

// Gives the centre of the day's cell, hence the added halves. In a grid of 700 by 600 a cell is
// 100 by 100, so weekday 2 in row 1 lands at x = 250 and y = 600 - 150 = 450. The row is taken off
// the height so that the first week stands at the top.
eg::Vec2 DailyChallengeCalendarLayer::calcPos(const std::tm& date) const {
    const eg::Size grid = m_pCalendar->contentSize();
    const int column = date.tm_wday;
    const int row = DateHelp::getWeekOfMonth(date);
    return {(static_cast<float>(column) + 0.5f) * grid.width / kColumns,
            grid.height - (static_cast<float>(row) + 0.5f) * grid.height / kRows};
}

DailyChallengeCalendarNode* DailyChallengeCalendarLayer::createDayNode() {
    auto* cell = dynamic_cast<DailyChallengeCalendarNode*>(
        CCBAnimNode::CreateWithCache(DailyChallengeCalendarNode::FILE, false));
    if (cell == nullptr) {
        QX_FATAL_ARG("szFileName", DailyChallengeCalendarNode::FILE,
                     "the root is not a DailyChallengeCalendarNode");
    }
    // One handler serves all the cells, and it learns the day from the sender's tag.
    wirePooledCellButton(cell->getClickBtn(), this,
                         [this](eg::Node* sender) { onSelectMDay(sender); });
    return cell;
}

// A month of fewer days keeps the selection in that month: from the 31st, a month on is the
// last day of the next month, not a day of the month after.
void DailyChallengeCalendarLayer::changeMonth(int step) {
    std::tm date = m_selected;
    // Moves to the 1st before changing the month. Otherwise 31 March less one month would be 31
    // February, which normalises back into March.
    date.tm_mday = 1;
    // May leave the range 0 to 11; normalising then turns -1 into December of the year before and
    // 12 into January of the year after.
    date.tm_mon += step;
    date = DateHelp::normalise(date);
    const int days = DateHelp::getDaysInMonth(year(date), month(date));
    date.tm_mday = std::min(m_selected.tm_mday, days);
    select(date);
}

void DailyChallengeCalendarLayer::onPrevMonth() {
    changeMonth(-1);
}

void DailyChallengeCalendarLayer::onNextMonth() {
    changeMonth(1);
}

void DailyChallengeCalendarLayer::onSelectMDay(eg::Node* sender) {
    // Cell buttons are wired to this method directly rather than through buttonAction, so the
    // operability test and the click are done here.
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    std::tm date = m_selected;
    date.tm_mday = sender->tag();
    // Below 1 means today or earlier. A later day gets a tip and leaves the selection alone, where
    // select() would have jumped to today.
    if (DateHelp::getDayDistance(DateHelp::today(), date) < 1) {
        select(date);
    } else {
        ViewManager::GetInstance()->showTip("You cannot try this challenge before it's available.");
    }
}

void DailyChallengeCalendarLayer::onPlay() {
    PlayDisappear();
    gameCtrl()->startDCPuzzle(m_selected);
}

void DailyChallengeCalendarLayer::onPlayExpire() {
    // On a false result the shop opens and the calendar stays, with its selection kept, so the
    // player can try the same day again.
    if (!dailyChallenge()->playExpire(year(m_selected), month(m_selected), m_selected.tm_mday)) {
        ViewManager::GetInstance()->showIAPShop(kShopFromCalendar);
        return;
    }
    PlayDisappear();
    gameCtrl()->startDCPuzzle(m_selected);
}

void DailyChallengeCalendarLayer::onClose() {
    PlayDisappear();
    ViewManager::GetInstance()->showMain();
}

void DailyChallengeCalendarLayer::onHelp() {
    GameRuntime::GetInstance()->getLogicManager()->getGuideLogic()->showType("challenge", false);
}

void DailyChallengeCalendarLayer::onMedal(eg::Node* sender) {
    if (!IsCanOperate()) {
        return;
    }
    // Takes down a tip that is already open, so there is never more than one and m_pMedalTip does
    // not lose track of it.
    onMedalCancel();
    auto* tip =
        dynamic_cast<DCMedalTipNode*>(CCBAnimNode::CreateWithCache(DCMedalTipNode::FILE, false));
    if (tip == nullptr) {
        QX_FATAL_ARG("szFileName", DCMedalTipNode::FILE, "the root is not a DCMedalTipNode");
    }
    tip->update(sender->tag(), m_selected);
    // The medal's position is relative to its parent, so the tip is added to that same parent to
    // appear at the medal.
    tip->setPosition(sender->position());
    sender->parent()->addChild(tip);
    m_pMedalTip = tip;
}

void DailyChallengeCalendarLayer::onMedalCancel() {
    // The test allows a call with no tip open, as happens when onMedal shows the first one.
    if (m_pMedalTip != nullptr) {
        m_pMedalTip->removeFromParent();
        m_pMedalTip = nullptr;
    }
}

bool DailyChallengeCalendarLayer::TriggerDefault() {
    // Follows the button that updatePlayButton left visible, so the key does what the screen
    // offers.
    if (m_pPlayNode != nullptr && m_pPlayNode->isVisible()) {
        return PressCallback("onPlay");
    }
    if (m_pPlayExpireNode != nullptr && m_pPlayExpireNode->isVisible()) {
        return PressCallback("onPlayExpire");
    }
    // A finished day has nothing to play.
    return true;
}

void DailyChallengeCalendarLayer::onKey(int code) {
    if (!IsCanOperate()) {
        return;
    }
    int days = 0;
    switch (code) {
        case eg::KEY_LEFT:
            days = -1;
            break;
        case eg::KEY_RIGHT:
            days = 1;
            break;
        case eg::KEY_UP:
            // A whole week, which keeps the column and moves one row up.
            days = -kColumns;
            break;
        case eg::KEY_DOWN:
            days = kColumns;
            break;
        case eg::KEY_PAGE_UP:
            // The key keeps to the same limits as the button, which updateMonthInfo disables at
            // the end of the range.
            if (m_pPrevMonth != nullptr && m_pPrevMonth->isEnabled()) {
                PressCallback("onPrevMonth");
            }
            return;
        case eg::KEY_PAGE_DOWN:
            if (m_pNextMonth != nullptr && m_pNextMonth->isEnabled()) {
                PressCallback("onNextMonth");
            }
            return;
        default:
            return;
    }
    // The selection stays within the days that may be chosen: up to today, and no further
    // back than the first month the calendar pages to.
    std::tm date = m_selected;
    // May fall outside the month: Up on the 3rd gives -4, which normalises to the 26th if the
    // month before has 30 days. The arrows can thus cross into a neighbouring month.
    date.tm_mday += days;
    date = DateHelp::normalise(date);
    const std::tm today = DateHelp::today();
    // A move past either end is dropped, not shortened: with yesterday selected, Down does nothing
    // instead of stopping at today.
    if (DateHelp::getDayDistance(today, date) > 0 ||
        DateHelp::getMonthDiff(date, today) > MONTHS_BACK) {
        return;
    }
    select(date);
}
