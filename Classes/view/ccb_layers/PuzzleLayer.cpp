/*
 * Connects the puzzle screen's input to the running puzzle and shows the outcome. Touches, typed
 * letters and keys build a chain in the tray; releasing it sends the word to the puzzle, and the
 * verdict goes to the box, the display, the tray and the praise in turn. AfterCreate builds the
 * lasting parts once, while start must be called for each puzzle and makes a new box for it.
 * Nearly all input passes acceptsInput first, and two named timers, "Finish" and
 * "DisplayDisappear", carry the delayed steps.
 */
#include "view/ccb_layers/PuzzleLayer.h"

#include <cctype>

#include "audio/QXAudioManager.h"
#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "base/UIDataChangeEvent.h"
#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/TextNode.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "logic/ChapterLogic.h"
#include "logic/ExtraWordLogic.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"
#include "store/ClientStoreData.h"
#include "store/DisplaySettingData.h"
#include "store/UserData.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/ExtraWordNode.h"
#include "view/ccb_items/HintNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/ccb_layers/DefinitionLayer.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ChapterBackdrop.h"
#include "view/common/ViewManager.h"
#include "view/game/Box.h"
#include "view/game/DCBox.h"
#include "view/game/Display.h"
#include "view/game/Praise.h"
#include "view/game/Tray.h"

namespace {

// The display backgrounds in verdict order.
constexpr const char* DISPLAY_BACKGROUNDS[] = {"m_pDisplayBGNormal", "m_pDisplayBGFail",
                                               "m_pDisplayBGSucc", "m_pDisplayBGRepeat",
                                               "m_pDisplayBGExtra"};

constexpr const char* REPEAT_TIP = "You've found this word already!";
constexpr const char* LENGTH_TIP = "Please find the words which match the required word length!";

std::shared_ptr<UserData> userData() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

void playEffect(const char* name) {
    QXAudioManager::playEffect(name, 0.0f);
}

// A custom member must have the class the screen expects; anything else is a content fault.
template <class T>
void bindCustom(const std::string& name, eg::Node* node, const char* wanted, T*& field) {
    // Called for every name of the scene file, so a name that does not match must leave the field
    // as it is.
    if (name != wanted) {
        return;
    }
    field = dynamic_cast<T*>(node);
    QX_ASSERT(field != nullptr, "puzzle_layer member has the wrong class");
}

}  // namespace

PuzzleLayer::PuzzleLayer() {
    // Listening starts before the scene is built, so these handlers can run while the screen's
    // parts are still null and have to check for that.
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { onGameBegin(); });
    ListenOnEvent(GameEvent::GE_GAME_END, [this](const OrvEvent&) { onGameEnd(); });
    ListenOnEvent(UIDataChangeEvent::UI_PALETTE_CHANGED, [this](const OrvEvent&) {
        // AfterCreate makes the tray before the display, so a display that exists means the tray
        // does too.
        if (m_display) {
            m_display->applyPalette();
            m_tray->applyPalette();
        }
    });
}

// The event handlers, timers and input listeners all hold a plain pointer to this layer. Each one
// has to be taken back here, or it could call into a destroyed object.
PuzzleLayer::~PuzzleLayer() {
    StopListen(GameEvent::GE_GAME_BEGIN);
    StopListen(GameEvent::GE_GAME_END);
    StopListen(UIDataChangeEvent::UI_PALETTE_CHANGED);
    cancel("Finish");
    cancel("DisplayDisappear");
    eg::InputRouter& input = eg::Stage::instance().input();
    // Both listeners are null if AfterCreate has not run, and there is then nothing to remove.
    if (m_pTouchListener) {
        input.removeTouch(m_pTouchListener.get());
    }
    if (m_pKeyListener) {
        input.removeKeys(m_pKeyListener.get());
    }
}

// [SECTION] scene-file bindings

eg::SceneFileOwner::ControlHandler PuzzleLayer::resolveControl(const std::string& name) {
    using Press = void (PuzzleLayer::*)();
    // One table serves all instances, so it holds member pointers; the instance is added only in
    // the returned lambda.
    static const std::pair<const char*, Press> kButtons[] = {
        {"onPause", &PuzzleLayer::onPause},
        {"onShuffle", &PuzzleLayer::onShuffle},
        {"onIAPShop", &PuzzleLayer::onIAPShop},
        {"onExtraWord", &PuzzleLayer::onExtraWord},
        {"onHintCancel", &PuzzleLayer::onHintCancel},
        {"onRewardedVideo", &PuzzleLayer::onRewardedVideo},
    };
    for (const auto& [callback, action] : kButtons) {
        if (name == callback) {
            // The capture makes a named copy because C++ before C++20 does not allow a structured
            // binding to be captured directly.
            return [this, action = action](eg::Node*, std::uint32_t) { (this->*action)(); };
        }
    }
    // Names not in the table are left to the base class.
    return CCBDialog::resolveControl(name);
}

void PuzzleLayer::assignMember(const std::string& name, eg::Node* node) {
    bindCustom(name, node, "m_pHintNode", m_pHintNode);
    bindCustom(name, node, "m_pExtraWordNode", m_pExtraWordNode);
    bindCustom(name, node, "m_pUserCashNode", m_pUserCashNode);
    CCBDialog::assignMember(name, node);
}

void PuzzleLayer::AfterCreate() {
    // Must come before the display, which is given this tray.
    m_tray = Tray::create(var("m_pTrayNode"));
    std::map<int, eg::SliceImage*> backgrounds;
    // The verdict doubles as the index into DISPLAY_BACKGROUNDS, so the values from NORMAL to
    // EXTRA must start at 0, have no gaps and keep the array's order. A new verdict within that
    // range needs its own background there.
    for (int verdict = RunningPuzzle::NORMAL; verdict <= RunningPuzzle::EXTRA; ++verdict) {
        auto* background = dynamic_cast<eg::SliceImage*>(var(DISPLAY_BACKGROUNDS[verdict]));
        QX_ASSERT(background != nullptr, "display background should be a nine-slice");
        backgrounds[verdict] = background;
    }
    m_display = std::make_unique<Display>(var("m_pDisplayNode"), m_tray, std::move(backgrounds));
    m_praise = std::make_unique<Praise>(var("m_pPraiseNode"));
    registerTouchEvent();
    registerKeyEvent();
    bindBtnEvent();
    if (auto* hintCancel = dynamic_cast<eg::PushButton*>(var("m_pHintCancel"))) {
        // The cancel button lets the touch go on, so a swipe that begins on it can still reach the
        // tray.
        hintCancel->setSwallowTouches(false);
    }
}

// These are the two keys that onKeyPressed turns into a hint and a shuffle.
bool PuzzleLayer::KeepsKey(int code) const {
    return code == HINT_KEY || code == eg::KEY_SPACE;
}

eg::Node* PuzzleLayer::var(const char* name) const {
    // helper() is not const, so the cast is what lets const methods look nodes up.
    return const_cast<PuzzleLayer*>(this)->helper().GetVar(name);
}

void PuzzleLayer::registerTouchEvent() {
    auto* listener = eg::create<eg::TouchHandler>();
    listener->began = [this](const eg::Touch& touch) { return onTouchBegan(touch); };
    listener->moved = [this](const eg::Touch& touch) { onTouchMoved(touch); };
    listener->ended = [this](const eg::Touch& touch) { onTouchEnded(touch); };
    eg::Stage::instance().input().addTouch(listener, this);
    // Kept so that the destructor can hand the same listener back to the input router.
    m_pTouchListener = listener;
}

// Three channels share the work: presses handle Esc, Space, the hint key, Backspace and Enter;
// releases only complete Esc; letters come as text.
void PuzzleLayer::registerKeyEvent() {
    auto* listener = eg::create<eg::KeyHandler>();
    listener->pressed = [this](int code) { onKeyPressed(code); };
    listener->released = [this](int code) { onKeyReleased(code); };
    listener->text = [this](const std::string& utf8) { onText(utf8); };
    eg::Stage::instance().input().addKeys(listener, this);
    m_pKeyListener = listener;
}

// The hint button belongs to the custom hint node, so it is reached through that node and not
// through the table in resolveControl.
void PuzzleLayer::bindBtnEvent() {
    QX_ASSERT(m_pHintNode != nullptr, "puzzle_layer should have m_pHintNode");
    m_pHintNode->getHintBtn()->addTarget(
        this, [this](eg::Object*, eg::PushButton::Event) { onHint(); },
        eg::PushButton::TOUCH_UP_INSIDE);
}

// [SECTION] starting a puzzle

std::shared_ptr<RunningPuzzle> PuzzleLayer::puzzle() const {
    // Asked of the game each time and never stored, so a new puzzle is seen at once. The result
    // can be null, which acceptsInput checks for.
    return GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle();
}

// The puzzle must already be set, since its type and letters are read here. Timers left from the
// puzzle before go first: a late "Finish" would end the new puzzle, and a late "DisplayDisappear"
// would paint an old verdict.
void PuzzleLayer::start() {
    cancel("Finish");
    cancel("DisplayDisappear");
    const int type = puzzle()->getType();
    showUI(type == 1);
    showBackdrop(type == 1);
    createBox(type);
    m_box->start();
    m_tray->start(puzzle()->calcUsedChars());
    m_display->update(RunningPuzzle::NORMAL);
    m_praise->reset();
}

// A level shows its chapter's sky; the daily challenge has the puzzle screen's own backdrop.
void PuzzleLayer::showBackdrop(bool isDailyChallenge) {
    // The backdrop is optional: if the file has none, the cast passes the null on to
    // ChapterBackdrop.
    auto* backdrop = dynamic_cast<eg::SliceImage*>(helper().TryGetVar("m_pBackground"));
    if (isDailyChallenge) {
        ChapterBackdrop::applyFile(backdrop, DAILY_BACKDROP);
        return;
    }
    const int level = userData()->getPlayingLevel();
    ChapterBackdrop::apply(
        backdrop,
        GameRuntime::GetInstance()->getLogicManager()->getChapterLogic()->getChapterIdByLevel(
            level));
}

void PuzzleLayer::createBox(int type) {
    // The handler goes through the layer's onDict, so a press reaches whichever box is current.
    Box::DictHandler dict = [this](eg::Object* sender, unsigned event) { onDict(sender, event); };
    if (type == 1) {
        // The daily box also gets the tip label and the word rules of the level being played.
        m_box = std::make_shared<DCBox>(var("m_pBoxNode"), puzzle(), std::move(dict),
                                        dynamic_cast<eg::TextNode*>(var("m_pDCTip")),
                                        DCBox::rulesFor(userData()->getPlayingLevel()));
    } else {
        m_box = std::make_shared<Box>(var("m_pBoxNode"), puzzle(), std::move(dict));
    }
    m_box->setLookUp([this](const std::string& word) { lookUp(word); });
}

// The player chooses where a found word's dictionary press leads: the definition card over
// the board (the default) or the dictionary page in the browser.
void PuzzleLayer::lookUp(const std::string& word) {
    if (GameRuntime::GetInstance()
            ->getClientStoreData()
            ->getDisplaySettingData()
            ->isDictionaryInGame()) {
        showDefinitionCard(word);
    } else {
        puzzle()->openDictionary(word);
    }
}

// Type 1 puzzles show the daily nodes, others the level title. The extra-word jar is settled
// separately because it depends on more than the type.
void PuzzleLayer::showUI(bool isDailyChallenge) {
    var("m_pDCProgress")->setVisible(isDailyChallenge);
    var("m_pDCTip")->setVisible(isDailyChallenge);
    var("m_pDCLevelNode")->setVisible(isDailyChallenge);
    var("m_pLevelNode")->setVisible(!isDailyChallenge);
    const int playingLevel = userData()->getPlayingLevel();
    eg::Node* jar = var("m_pExtraNode");
    if (isDailyChallenge) {
        // The third puzzle of the day reads "3/5".
        helper().SetLabelText("m_pDCLevel", FormatStr("%d/%d", playingLevel, 5));
        jar->setVisible(false);
        return;
    }
    const std::string title = FormatStr("Level %d", playingLevel);
    helper().SetLabelText("m_pLevel", title);
    helper().SetLabelText("m_pLevelShadow", title);
    // The jar belongs to the level the player has reached, not to a replay. With a begin level of
    // 10, playing 12 while on 12 shows it, replaying 12 while on 20 hides it, and playing 8 hides
    // it too.
    const bool current = puzzle()->getLevel() == userData()->getLevel();
    const bool jarShown = current && playingLevel >= logics()->getExtraWordLogic()->getBeginLevel();
    jar->setVisible(jarShown);
    if (jarShown) {
        m_pExtraWordNode->playFullAnimIfFull();
    }
}

// [SECTION] swiping and typing

bool PuzzleLayer::acceptsInput() const {
    // The shared gate for input: the layer can be operated, no dialog lies on top, the layer is
    // visible and a puzzle exists. Handlers that pass it may use puzzle() without a null check of
    // their own.
    return const_cast<PuzzleLayer*>(this)->GetCanOperate() &&
           CCBDialogManager::GetTopDialog() == nullptr && visibleInTree() && puzzle() != nullptr;
}

bool PuzzleLayer::onTouchBegan(const eg::Touch& touch) {
    if (!acceptsInput()) {
        return false;
    }
    // The letter under the first touch joins the chain at once, without waiting for a move.
    checkTouch(touch);
    return true;
}

void PuzzleLayer::onTouchMoved(const eg::Touch& touch) {
    checkTouch(touch);
}

// Lifting the finger submits the chain. The clear check runs even for an empty chain.
void PuzzleLayer::onTouchEnded(const eg::Touch&) {
    checkAnswer();
    showClearIfFinished();
}

void PuzzleLayer::checkTouch(const eg::Touch& touch) {
    // The tray reports true only when something changed, so moving within one letter does not
    // redraw the display.
    if (m_tray->checkTouch(touch)) {
        onChainChanged();
    }
}

void PuzzleLayer::onChainChanged() {
    // A pending clear from the last word would otherwise run in the middle of the new chain and
    // repaint it with the old verdict.
    cancel("DisplayDisappear");
    m_display->update(RunningPuzzle::NORMAL);
}

void PuzzleLayer::checkAnswer() {
    const std::string word = m_tray->getChainWord();
    // A touch that linked no letters is not an answer, so it gets neither a verdict nor a tip.
    if (word.empty()) {
        return;
    }
    const RunningPuzzle::CheckWordResult verdict = puzzle()->checkWord(word);
    // A tip about the word before (already found, wrong length) would cover this word's
    // praise: every new verdict takes it away, and a repeated or wrong word shows its own.
    if (verdict != RunningPuzzle::NORMAL) {
        ViewManager::GetInstance()->hideTip();
    }
    switch (verdict) {
        case RunningPuzzle::SUCC:
            m_box->show(word);
            break;
        case RunningPuzzle::EXTRA:
            // The flight to the jar starts at the strip's first letter, so its position is read
            // before the display is updated below. An empty strip has no such child and the
            // animation is skipped.
            if (eg::Node* first = var("m_pDisplayNode")->childByTag(0)) {
                m_pExtraWordNode->playAddAnim(first->worldPosition());
            }
            break;
        case RunningPuzzle::REPEAT:
            ViewManager::GetInstance()->showTip(REPEAT_TIP);
            break;
        case RunningPuzzle::FAIL:
            showFailTip();
            break;
        case RunningPuzzle::NORMAL:
            break;
    }
    // The order matters: the display takes the verdict while the tray still holds the word, and
    // only then is the chain released. The timer below updates the display again, by then with an
    // empty chain.
    m_display->update(verdict);
    m_tray->disLinkWord(verdict);
    m_praise->answer(verdict);
    // The chain is empty by then: the strip's letters go and its background shrinks.
    once(DISPLAY_DISAPPEAR_TIME, "DisplayDisappear",
         [this, verdict](float) { m_display->update(verdict); });
}

void PuzzleLayer::showFailTip() {
    // The fault describes the word just checked, so this must follow checkWord. A wrong word
    // without a length fault gets no tip.
    switch (puzzle()->getLengthFault()) {
        case RunningPuzzle::LENGTH_FAULT_NO_TARGET:
            ViewManager::GetInstance()->showTip(LENGTH_TIP);
            break;
        case RunningPuzzle::LENGTH_FAULT_TOO_SHORT:
            // With a minimum of 3 and a longest target word of 6, the tip says "Swipe any 3-6
            // letters".
            ViewManager::GetInstance()->showTip(
                FormatStr("This word is too short. Swipe any %d-%d letters to build the words.",
                          DCBox::rulesFor(userData()->getPlayingLevel()).minLength,
                          puzzle()->getTargetWordsMaxLength()));
            break;
        default:
            break;
    }
}

void PuzzleLayer::showClearIfFinished() {
    if (!puzzle()->isClear()) {
        return;
    }
    // The delay leaves the last word on screen for a while. The callback captures nothing and
    // looks the game up when it fires; start and the destructor cancel it by its name.
    once(FINISH_DELAY, "Finish",
         [](float) { GameRuntime::GetInstance()->getGameCtrl()->finish(); });
}

void PuzzleLayer::onKeyPressed(int code) {
    if (code == eg::KEY_BACK || code == eg::KEY_ESCAPE) {
        // Esc acts on release, but only if the press was accepted too. An Esc pressed while a
        // dialog is open does not arm, so if that press closes the dialog, its release does not
        // open the pause menu.
        m_bEscapeArmed = acceptsInput();
        return;
    }
    if (!acceptsInput()) {
        return;
    }
    if (code == eg::KEY_SPACE) {
        onShuffle();
        return;
    }
    if (code == HINT_KEY) {
        onHint();
        return;
    }
    // Letters arrive as typed text; here only Backspace and Enter act on the chain.
    if (code != eg::KEY_BACKSPACE && code != eg::KEY_ENTER) {
        return;
    }
    // Enter can end the chain as lifting the finger does, so KEY_RELEASE runs the same two steps
    // as onTouchEnded.
    switch (m_tray->keyPressed(code)) {
        case Tray::KEY_CHAIN_CHANGED:
            onChainChanged();
            break;
        case Tray::KEY_RELEASE:
            checkAnswer();
            showClearIfFinished();
            break;
        case Tray::KEY_IGNORED:
            break;
    }
}

void PuzzleLayer::onKeyReleased(int code) {
    if (code != eg::KEY_BACK && code != eg::KEY_ESCAPE) {
        return;
    }
    const bool armed = m_bEscapeArmed;
    // Cleared on every release, accepted or not, so an old press cannot count for a later one.
    m_bEscapeArmed = false;
    if (armed && acceptsInput()) {
        onPause();
    }
}

void PuzzleLayer::onText(const std::string& utf8) {
    if (!acceptsInput()) {
        return;
    }
    for (const char c : utf8) {
        // This character opens a card instead of adding a letter, and the rest of the text is
        // dropped.
        if (c == DEFINITION_KEY) {
            showLastFoundDefinition();
            return;
        }
        // isalpha is undefined for negative values, which a plain char can hold, hence the
        // unsigned copy.
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII letters pass. An "é" comes as the two UTF-8 bytes C3 and A9, and both are
        // skipped, whatever the locale says of them.
        if (std::isalpha(byte) == 0 || byte >= 0x80) {
            continue;
        }
        // The tray is given capitals, so "a" and "A" link the same letter.
        if (m_tray->keyPressed(std::toupper(byte)) == Tray::KEY_CHAIN_CHANGED) {
            onChainChanged();
        }
    }
}

// The card of the word found last, target or extra; nothing before the first word.
void PuzzleLayer::showLastFoundDefinition() {
    const std::vector<std::string>& found = puzzle()->getFoundWords();
    // The list grows at its end, so back() is the latest word; calling it on an empty list would
    // be undefined.
    if (!found.empty()) {
        showDefinitionCard(found.back());
    }
}

// The card of `word`, whose Left/Right keys step through the other found words.
void PuzzleLayer::showDefinitionCard(const std::string& word) {
    // The cast gives null if no definition card was opened, and there is then nothing to hand the
    // words to.
    if (auto* card =
            dynamic_cast<DefinitionLayer*>(ViewManager::GetInstance()->showDefinition(word))) {
        card->setFoundWords(puzzle()->getFoundWords());
    }
}

// [SECTION] buttons

void PuzzleLayer::onHint() {
    if (!acceptsInput()) {
        return;
    }
    std::shared_ptr<RunningPuzzle> current = puzzle();
    // A solved puzzle waits for its "Finish" timer, and a hint must not be asked of it in that
    // time.
    if (current->isClear()) {
        return;
    }
    const RunningPuzzle::HintInfo info = current->hint();
    // An empty word means that no hint was given, and the shop opens instead.
    if (!info.word.empty()) {
        m_box->hint(info);
        playEffect("hint");
        // The hint may have completed the last word, so the end is checked here as it is after a
        // swipe.
        showClearIfFinished();
    } else {
        ViewManager::GetInstance()->showIAPShop(0);
    }
    // Sent in both cases; listeners can tell a refused hint by its empty word.
    ParamGameEvent event(GameEvent::GE_HINT);
    event.strs = {info.word};
    event.ints = {info.index, userData()->getPlayingLevel()};
    GameEvent::dispatch(event);
}

void PuzzleLayer::onPause() {
    if (!acceptsInput()) {
        return;
    }
    OnButtonClick(this);
    // The daily challenge has a pause menu of its own, with different ways out.
    if (puzzle()->getType() == 1) {
        ViewManager::GetInstance()->showDCPause();
    } else {
        ViewManager::GetInstance()->showPause();
    }
}

void PuzzleLayer::onShuffle() {
    if (!acceptsInput()) {
        return;
    }
    m_tray->shuffle();
    playEffect("shuffle");
}

void PuzzleLayer::onIAPShop() {
    if (!acceptsInput()) {
        return;
    }
    OnButtonClick(this);
    ViewManager::GetInstance()->showIAPShop(1);
}

void PuzzleLayer::onExtraWord() {
    if (!acceptsInput()) {
        return;
    }
    OnButtonClick(this);
    ViewManager::GetInstance()->showExtraWord();
}

// Works without the acceptsInput check, so the hint timer can be reset even while other input is
// refused.
void PuzzleLayer::onHintCancel() {
    m_pHintNode->resetHintTime();
}

void PuzzleLayer::onRewardedVideo() {
    if (!acceptsInput()) {
        return;
    }
    OnButtonClick(this);
    ViewManager::GetInstance()->showRewardedVideo(1);
}

void PuzzleLayer::onDict(eg::Object* sender, unsigned event) {
    // The box is made in start, so before the first puzzle there is none to forward to.
    if (m_box) {
        m_box->onDict(sender, event);
    }
}

// [SECTION] game shown or hidden

void PuzzleLayer::update(float) {
    // Asked again on every frame, so the button follows the video logic without an event for each
    // change.
    var("m_pRewardedVideoNode")
        ->setVisible(logics()->getRewardedVideoLogic()->isShowRewardedVideo());
}

void PuzzleLayer::onGameBegin() {
    if (m_pUserCashNode != nullptr) {
        m_pUserCashNode->setFlyMode(true);
    }
    // Frame updates run from the game's begin to its end, so the video button is not polled while
    // no game is on.
    onEachFrame();
}

void PuzzleLayer::onGameEnd() {
    // The cash node may be unbound, since the event can arrive before the scene file is loaded.
    if (m_pUserCashNode != nullptr) {
        m_pUserCashNode->setFlyMode(false);
    }
    stopEachFrame();
}
