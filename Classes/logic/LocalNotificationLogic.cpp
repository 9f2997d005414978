/*
 * Builds a map from delay in seconds to message text and gives it to the platform in one call.
 * reg() chains the steps: collect() joins the general texts and the clues, format() numbers them,
 * and arrange() draws one for each time slot. clear() makes the same platform call with an empty
 * map, so that call has to replace the earlier schedule and not add to it.
 */
#include "logic/LocalNotificationLogic.h"

#include <cctype>
#include <ctime>

#include "Platform/QXPlatformUtil.h"
#include "base/GameRuntime.h"
#include "base/QXClock.h"
#include "base/RandomHelper.h"
#include "base/StringHelper.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 24 * kSecondsPerHour;
// Daily for two weeks, then once more after 32 days.
constexpr int kDailyReminders = 14;
constexpr int kLateReminderDays = 32;
// Local times of day of the two reminders of the coming day.
constexpr int kNoonHour = 12;
constexpr int kEveningHour = 19;
constexpr int kRegularPuzzle = 0;

std::string upperCase(std::string word) {
    for (char& c : word) {
        // The cast to unsigned char is needed because std::toupper() is undefined for negative
        // values, which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return word;
}

const std::string& pick(const std::vector<std::string>& texts) {
    // With three texts the bounds are 0 and 2. The list must not be empty, as the bounds would be
    // 0 and -1; arrange() returns early in that case. The result refers into `texts` and lives no
    // longer than it.
    return texts[static_cast<std::size_t>(random(0, static_cast<int>(texts.size()) - 1))];
}

}  // namespace

std::shared_ptr<LocalNotificationLogic> LocalNotificationLogic::create() {
    return std::make_shared<LocalNotificationLogic>();
}

LocalNotificationLogic::LocalNotificationLogic()
    : generalMessages_{"What are you waiting for? Build your words and earn free coins!"} {}

void LocalNotificationLogic::reg() {
    if (!GameRuntime::GetInstance()->getClientStoreData()->getSettingData()->isNotification()) {
        clear();
        return;
    }
    QXPlatformUtil::ScheduleLocalNotification(arrange(format(collect())));
}

void LocalNotificationLogic::clear() {
    QXPlatformUtil::ScheduleLocalNotification({});
}

std::vector<std::string> LocalNotificationLogic::collect() const {
    std::vector<std::string> texts = generalMessages_;
    // The returned list lives until the loop ends and nobody else uses it, so its strings can be
    // moved out.
    for (std::string& hint : getWordHint()) {
        texts.push_back(std::move(hint));
    }
    return texts;
}

std::vector<std::string> LocalNotificationLogic::getWordHint() const {
    const std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    const std::shared_ptr<RunningPuzzle>& puzzle = runtime->getGameCtrl()->getRunningPuzzle();
    // Compared below with the normal hint price: at a price of 25, a player with 25 coins gets no
    // clue and one with 24 does.
    const int cash = runtime->getClientStoreData()->getUserData()->getCash();
    // No puzzle yet (the app can leave before the first one starts): no clue to give.
    if (puzzle == nullptr || puzzle->getType() != kRegularPuzzle ||
        cash >= GameConfig::getInstacne()->getInt("hintCash")) {
        return {};
    }
    std::vector<std::string> hints;
    for (const std::string& word : puzzle->getUnfoundWords()) {
        hints.push_back(FormatStr("Here's a clue!\n'%s' is a word you haven't found on your level!",
                                  upperCase(word).c_str()));
    }
    return hints;
}

std::vector<std::string> LocalNotificationLogic::format(const std::vector<std::string>& texts) {
    std::vector<std::string> formatted;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The number tells which text was drawn and not which time slot it fills, so several
        // notifications can carry the same number.
        formatted.push_back(FormatStr("%d---%s", static_cast<int>(i + 1), texts[i].c_str()));
    }
    return formatted;
}

std::map<int, std::string> LocalNotificationLogic::arrange(const std::vector<std::string>& texts) {
    std::map<int, std::string> schedule;
    if (texts.empty()) {
        return schedule;
    }
    // The keys run from 86400 for day 1 to 1209600 for day 14, and the late reminder follows at
    // 2764800. Each slot draws on its own, so texts can repeat.
    for (int day = 1; day <= kDailyReminders; ++day) {
        schedule[day * kSecondsPerDay] = pick(texts);
    }
    schedule[kLateReminderDays * kSecondsPerDay] = pick(texts);
    for (int hour : {kNoonHour, kEveningHour}) {
        // These delays are below 86400, the first daily key, so they overwrite no daily entry and
        // the full schedule has 17 entries.
        schedule[getNextLocalTimeFromNow(hour, 0, 0)] = pick(texts);
    }
    return schedule;
}

int LocalNotificationLogic::getNextLocalTimeFromNow(int hour, int minute, int second) {
    const std::time_t now = QXClock::now();
    std::tm today{};
    localtime_r(&now, &today);
    today.tm_hour = hour;
    today.tm_min = minute;
    today.tm_sec = second;
    // Lets mktime() work out whether daylight saving applies at the wanted time. The flag that
    // holds now could be an hour off on a day when the clocks change.
    today.tm_isdst = -1;
    const long long difference = static_cast<long long>(std::mktime(&today)) - now;
    // The remainder keeps its sign in C++, hence the added day and the second remainder. At 15:00,
    // noon is -10800 seconds away and becomes 75600, while 19:00 is 14400 away and stays so. A
    // time equal to now gives 0.
    return static_cast<int>(((difference % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}
