#pragma once

#include "libOrvSDK/core/OrvEvent.h"

// An event of the game's model and logic. The id says what happened and which event class the
// sender uses: "plain" ids send a GameEvent, the others the class noted beside them, and a
// handler may down-cast accordingly.
class GameEvent : public OrvEvent {
public:
    enum Type {
        GE_NONE = 10000,                    // parameter records of trackers; never sent
        GE_APP_FINISH_LAUNCHING = 10001,    // plain
        GE_APP_ENTER_BACKGROUND = 10002,    // plain
        GE_APP_ENTER_FOREGROUND = 10003,    // plain
        GE_LEVEL_UP = 10004,                // plain
        GE_CASH_CHANGED = 10005,            // plain
        GE_EXTRA_WORD_NUM_CHANGED = 10006,  // plain
        GE_DC_BOX_START = 10007,            // plain
        GE_DC_ADD_CUR_SCORE = 10008,        // DCAddCurScoreEvent
        GE_LOGIN = 10009,                   // plain
        GE_HINT = 10010,                    // ParamGameEvent: strs [word], ints [letter, level]
        GE_IAP_SUCC = 10011,                // ParamGameEvent: ints [shop row]
        GE_IAP_VERIFY_SUCC = 10012,         // ParamGameEvent: ints [shop row]
        GE_RATE = 10013,                    // ParamGameEvent: strMap "from"
        GE_RATE_REWARD = 10014,             // ParamGameEvent: ints [cash]
        GE_RATE_LAYER_RESULT = 10015,       // ParamGameEvent: strMap "result"
        GE_EXTRA_WORD_FOUND = 10016,        // ParamGameEvent: strs [word]
        GE_EXTRA_REWARD = 10017,            // ParamGameEvent: ints [cash, claims so far]
        GE_BONUS_REWARD = 10018,            // ParamGameEvent: ints [cash, kind]
        GE_SHARE = 10019,                   // ParamGameEvent, empty
        GE_DONATE_LAYER = 10020,            // ParamGameEvent: strMap "select"
        GE_DONATE_REJECT_LAYER = 10021,     // ParamGameEvent: strMap "select"
        GE_DC_PLAY_EXPIRE = 10022,          // ParamGameEvent: strs [day key]
        GE_DC_REWARD = 10023,               // ParamGameEvent: ints [cash, level id]
        GE_DAILY_REWARD = 10024,            // ParamGameEvent: ints [cash]
        GE_CHAPTER_REWARD = 10025,          // ParamGameEvent: ints [cash, chapter id]
        GE_VIDEO_REWARD = 10026,            // ParamGameEvent: ints [cash, videos today]
        GE_USER_INIT = 10027,               // ParamGameEvent: ints [initial cash]
        GE_DC_START_LAYER = 10028,          // ParamGameEvent: strMap "select"
        GE_POP_VIDEO_LAYER = 10029,         // ParamGameEvent: strMap "select"
        GE_CLICK_VIDEO_LAYER = 10030,       // ParamGameEvent: strMap "select"
        GE_LEVEL_START = 10031,             // plain
        GE_LEVEL_FINISH = 10032,            // plain
        GE_DIALOG_POP = 10033,              // ParamGameEvent: strs [scene file]
        GE_DIALOG_PUSH = 10034,             // ParamGameEvent: strs [scene file]
        GE_SHOW_MAIN = 10035,               // plain
        GE_GAME_BEGIN = 10036,              // plain
        GE_GAME_END = 10037,                // plain
        GE_NEXT_LEVEL = 10038,              // plain
        GE_DONATE_REJECTED = 10039,         // plain
        GE_IAD_ATTRIBUTION = 10040,         // plain
    };

    explicit GameEvent(Type eventType) : OrvEvent(eventType) {}
    ~GameEvent() override;

    // Sends `event` on the event bus; false when nobody ever subscribed to its id.
    static bool dispatch(const GameEvent& event);
};
