#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBDialog.h"

namespace eg {
class KeyHandler;
class Node;
class TextNode;
class TouchHandler;
struct Touch;
}  // namespace eg
class Box;
class Display;
class ExtraWordNode;
class HintNode;
class Praise;
class RunningPuzzle;
class Tray;
class UserCashNode;

// The screen a puzzle is played on: the crossword board, the letter tray, the strip that
// spells the swiped word, praise for streaks, the level title and the counters around them.
// It turns touches and typed keys into words, asks the puzzle for the verdict and plays the
// consequences; a solved puzzle is handed to the game controller a moment after its last
// word. It is built once with the game scene and rebuilt for every puzzle, never pushed on
// the dialog stack, so it takes input only while no dialog is open.
class PuzzleLayer : public CCBDialog, public OrvEventListener {
public:
    // Seconds the strip keeps a judged word before it empties.
    static constexpr float DISPLAY_DISAPPEAR_TIME = 0.3f;
    // Seconds between the last word and the end screen, so the last reveal can play.
    static constexpr float FINISH_DELAY = 1.5f;
    static constexpr const char* DAILY_BACKDROP = "images/hud/background.png";
    // The key that buys a hint (letters, Backspace, Enter, Space and Esc have other jobs).
    static constexpr int HINT_KEY = 9;  // Tab
    // Typed text: shows the definition card of the word found last.
    static constexpr char DEFINITION_KEY = '?';

    PuzzleLayer();
    ~PuzzleLayer() override;

    ControlHandler resolveControl(const std::string& name) override;
    void assignMember(const std::string& name, eg::Node* node) override;
    void AfterCreate() override;
    // Tab and Space are the puzzle's own (hint, shuffle); the arrows and Shift+Tab move the
    // keyboard focus over its buttons while it takes input.
    bool KeepsKey(int code) const override;
    bool TakesKeyboardFocus() const override { return acceptsInput(); }

    void start();
    void showUI(bool isDailyChallenge);
    // The backdrop of the playing level's chapter, or the daily challenge's.
    void showBackdrop(bool isDailyChallenge);

    bool onTouchBegan(const eg::Touch& touch);
    void onTouchMoved(const eg::Touch& touch);
    void onTouchEnded(const eg::Touch& touch);
    void checkTouch(const eg::Touch& touch);
    void checkAnswer();
    void showClearIfFinished();

    void onHint();
    void onPause();
    void onShuffle();
    void onIAPShop();
    void onExtraWord();
    void onHintCancel();
    void onRewardedVideo();
    void onDict(eg::Object* sender, unsigned event);

    void onKeyPressed(int code);
    void onKeyReleased(int code);
    void onText(const std::string& utf8);
    void showLastFoundDefinition();
    void showDefinitionCard(const std::string& word);
    void lookUp(const std::string& word);

    void update(float dt) override;
    void onGameBegin();
    void onGameEnd();

    // Touches and keys reach the puzzle: operable, no dialog open, on screen.
    bool acceptsInput() const;

    Box* getBox() const { return m_box.get(); }
    Tray* getTray() const { return m_tray.get(); }
    Display* getDisplay() const { return m_display.get(); }
    Praise* getPraise() const { return m_praise.get(); }
    HintNode* getHintNode() const { return m_pHintNode; }
    ExtraWordNode* getExtraWordNode() const { return m_pExtraWordNode; }
    UserCashNode* getUserCashNode() const { return m_pUserCashNode; }

private:
    std::shared_ptr<RunningPuzzle> puzzle() const;
    void registerTouchEvent();
    void registerKeyEvent();
    void bindBtnEvent();
    void createBox(int type);
    void showFailTip();
    // A chain change from a touch or a key.
    void onChainChanged();
    eg::Node* var(const char* name) const;

    std::shared_ptr<Box> m_box;
    std::shared_ptr<Tray> m_tray;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<Praise> m_praise;
    eg::Retained<eg::TouchHandler> m_pTouchListener;
    eg::Retained<eg::KeyHandler> m_pKeyListener;
    HintNode* m_pHintNode = nullptr;
    ExtraWordNode* m_pExtraWordNode = nullptr;
    UserCashNode* m_pUserCashNode = nullptr;
    // Esc pauses when it is let go, and only if it went down with no dialog open: the press
    // that closes a dialog must not open the pause screen again.
    bool m_bEscapeArmed = false;
};
