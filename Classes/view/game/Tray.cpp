/*
 * Lays the puzzle's letters out in a ring and keeps the chain of letters linked so far. Swipes
 * come in through checkTouch and keys through keyPressed; both change the chain with link and
 * unlinkLast and then redraw the line. The word ends with disLinkWord, which colours the letters
 * by verdict and empties the chain. The letter list and the chain hold plain pointers to the same
 * child nodes, so they have to be cleared together when the letters are removed. A tray made by
 * create has its line but no letters until start is called.
 */
#include "view/game/Tray.h"

#include <cctype>
#include <cstdlib>

#include "audio/QXAudioManager.h"
#include "engine/actions/AlphaTo.h"
#include "engine/actions/CallFn.h"
#include "engine/actions/Chain.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OvershootOut.h"
#include "engine/actions/TurnBy.h"
#include "engine/actions/Wait.h"
#include "engine/core/Rng.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"
#include "game/RunningPuzzle.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/ReducedMotion.h"
#include "view/game/PuzzleLayout.h"
#include "view/game/TextureLine.h"

namespace {

// The line runs under the letters, so the letters it links stay readable.
constexpr int LINE_Z_ORDER = -1;
constexpr float LINE_WIDTH = 25.0f;
constexpr int LINE_PIECE_LENGTH = 22;
constexpr const char* BRUSH_TEXTURE = "images/puzzle/brush.png";
constexpr const char* CONTRAST_BRUSH_TEXTURE = "images/puzzle/brush_contrast.png";
// The finger has left the last letter once it is this far out, in the letter's scaled width.
constexpr float LEAVE_LETTER_RATIO = 0.55f;

// Tilts come from the engine's seedable generator; the letter order from the launch-seeded
// lrand48.
float randomTilt() {
    // Uniform between minus and plus ROTATE_ADJUST, so letters lean either way.
    return eg::Rng::shared().uniformFloat(-Tray::ROTATE_ADJUST, Tray::ROTATE_ADJUST);
}

// The node's opacity reaches every piece under it (a fade of the node fades them all).
void cascadeThrough(eg::Node* node) {
    node->setCascadeOpacity(true);
    for (eg::Node* child : node->children()) {
        cascadeThrough(child);
    }
}

}  // namespace

std::shared_ptr<Tray> Tray::create(eg::Node* trayNode) {
    trayNode->removeAllChildren();
    auto tray = std::make_shared<Tray>(trayNode);
    // Must run before the tray is used, since the line that reset and updateLine work on is made
    // there.
    tray->init();
    return tray;
}

Tray::Tray(eg::Node* trayNode) : m_pTrayNode(trayNode) {}

// The shuffle timer calls back into this tray.
Tray::~Tray() {
    m_pTrayNode->cancel("setShuffling");
}

void Tray::init() {
    // Has to come before applyPalette, which sets the brush on this line.
    m_pLine = eg::create<TextureLine>();
    applyPalette();
    m_pTrayNode->addChild(m_pLine.get(), LINE_Z_ORDER);
}

void Tray::applyPalette() {
    m_pLine->drawTextureLine(LINE_WIDTH, LINE_PIECE_LENGTH,
                             CharNode::isHighContrast() ? CONTRAST_BRUSH_TEXTURE : BRUSH_TEXTURE);
}

void Tray::start(std::vector<char> usedChars) {
    reset();
    // The letters came in by value, so the caller's order is not disturbed.
    shuffleOrder(usedChars);
    createCharNodes(usedChars);
}

void Tray::reset() {
    for (CharNode* letter : m_letters) {
        letter->removeFromParent();
    }
    m_letters.clear();
    // The chain points at the letters just removed, so it cannot outlive them.
    m_chain.clear();
    m_bShuffling = false;
    // A timer left from the last round could otherwise clear the flag in the middle of a later
    // shuffle.
    m_pTrayNode->cancel("setShuffling");
    m_pLine->updatePoints({});
}

void Tray::createCharNodes(const std::vector<char>& letters) {
    const eg::Size size = m_pTrayNode->contentSize();
    const int n = static_cast<int>(letters.size());
    for (int i = 0; i < n; ++i) {
        const PuzzleLayout::InfoInTray info = PuzzleLayout::calcInfoInTray(n, i, size);
        CharNode* letter = CharNode::createWithCache();
        letter->createTray(CharNode::TRAY_SHOW, letters[i]);
        letter->setPosition(info.position);
        // Scales the letter's own width to the tray's: a node 80 wide that should be 100 gets
        // 1.25.
        letter->setScale(info.size / letter->contentSize().width);
        letter->setRotation(randomTilt());
        m_pTrayNode->addChild(letter);
        m_letters.push_back(letter);
    }
}

bool Tray::checkTouch(const eg::Touch& touch) {
    return checkTouch(touch.location);
}

// Takes one finger position: an unlinked letter under it joins the chain, and going back to the
// last letter but one drops the last. With C-A-T linked, returning to A leaves C-A. Other linked
// letters are ignored, so a letter cannot be used twice. The result tells whether the chain
// changed.
bool Tray::checkTouch(eg::Vec2 worldPoint) {
    bool changed = false;
    for (CharNode* letter : m_letters) {
        if (!letter->isTouched(worldPoint)) {
            continue;
        }
        if (!letter->isLinked()) {
            link(letter);
            changed = true;
        } else if (m_chain.size() >= 2 && m_chain[m_chain.size() - 2] == letter) {
            unlinkLast();
            changed = true;
        }
    }
    // Redrawn even when no letter changed, because the loose end follows the finger.
    updateLine(worldPoint);
    return changed;
}

void Tray::updateLine(eg::Vec2 worldPoint) {
    std::vector<eg::Vec2> points;
    points.reserve(m_chain.size() + 1);
    for (const CharNode* letter : m_chain) {
        // Letter positions are already in the tray node's space; the finger is converted to it
        // below.
        points.push_back(letter->position());
    }
    if (!m_chain.empty()) {
        const eg::Vec2 finger = m_pTrayNode->toLocal(worldPoint);
        const CharNode* last = m_chain.back();
        const float leave = last->contentSize().width * last->scale() * LEAVE_LETTER_RATIO;
        // Close to the last letter the line ends at its centre instead of growing a short stub. A
        // letter 100 wide at scale 0.8 holds the line until the finger is 44 away.
        if (last->position().distance(finger) > leave) {
            points.push_back(finger);
        }
    }
    m_pLine->updatePoints(points);
}

// Read the word with getChainWord before calling this, because the chain is emptied here. Verdicts
// other than FAIL, SUCC and EXTRA return the letters to the plain unlinked look.
void Tray::disLinkWord(int verdict) {
    int status = CharNode::TRAY_UNLINK;
    if (verdict == RunningPuzzle::FAIL) {
        status = CharNode::TRAY_WRONG;
    } else if (verdict == RunningPuzzle::SUCC || verdict == RunningPuzzle::EXTRA) {
        status = CharNode::TRAY_RIGHT;
    }
    for (CharNode* letter : m_chain) {
        letter->setTrayStatus(status);
        letter->setLinked(false);
    }
    m_chain.clear();
    m_pLine->updatePoints({});
}

void Tray::shuffle() {
    // A second shuffle during the first would take positions in mid-flight as the new places.
    if (m_bShuffling) {
        return;
    }
    // The targets are the present positions in a new order, so each place is given to one letter.
    // A letter may draw its own place again.
    std::vector<eg::Vec2> targets;
    for (const CharNode* letter : m_letters) {
        targets.push_back(letter->position());
    }
    shuffleOrder(targets);
    for (std::size_t i = 0; i < m_letters.size(); ++i) {
        m_letters[i]->run(ReducedMotion::isOn() ? swapInPlace(m_letters[i], targets[i])
                                                : travel(m_letters[i], targets[i]));
    }
    m_bShuffling = true;
    // The flag falls after the full duration, by which time both kinds of move have run their
    // course.
    m_pTrayNode->once(SHUFFLE_DURATION, "setShuffling", [this](float) { m_bShuffling = false; });
}

// Through the middle of the tray to the new place, with a new tilt at the end.
eg::Chain* Tray::travel(CharNode* letter, eg::Vec2 target) const {
    const eg::Size size = m_pTrayNode->contentSize();
    const eg::Vec2 centre{size.width / 2, size.height / 2};
    const float third = SHUFFLE_DURATION / 3;
    const float sixth = SHUFFLE_DURATION / 6;
    // The turn at the end is relative, so starting from zero makes it finish exactly at the new
    // tilt. The four steps take 1/3 + 1/6 + 1/3 + 1/6 of the duration, the whole of it.
    letter->setRotation(0);
    return eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::OvershootOut>(eg::create<eg::MoveTo>(third, centre)),
        eg::create<eg::Wait>(sixth),
        eg::create<eg::OvershootOut>(eg::create<eg::MoveTo>(third, target)),
        eg::create<eg::TurnBy>(sixth, randomTilt()),
    });
}

// Reduced motion: the letter fades out, takes its new place and tilt while unseen, and fades
// in there; it never passes the places between.
eg::Chain* Tray::swapInPlace(CharNode* letter, eg::Vec2 target) {
    const float third = SHUFFLE_DURATION / 3;
    // Drawn now and captured by value, so the callback needs just the letter and its two new
    // settings. The two fades take two thirds of the shuffle duration.
    const float tilt = randomTilt();
    cascadeThrough(letter);
    return eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::AlphaTo>(third, 0),
        eg::create<eg::CallFn>([letter, target, tilt] {
            letter->setPosition(target);
            letter->setRotation(tilt);
        }),
        eg::create<eg::AlphaTo>(third, 255),
    });
}

// Handles one key as the counterpart of a swipe. Enter leaves the chain as it is and reports
// KEY_RELEASE, so ending the word is up to the caller. Backspace and letter keys change the chain
// and redraw the line; keys with no effect report KEY_IGNORED.
Tray::KeyResult Tray::keyPressed(int keyCode) {
    if (keyCode == eg::KEY_ENTER) {
        return m_chain.empty() ? KEY_IGNORED : KEY_RELEASE;
    }
    if (keyCode == eg::KEY_BACKSPACE) {
        if (m_chain.empty()) {
            return KEY_IGNORED;
        }
        unlinkLast();
        refreshLine();
        return KEY_CHAIN_CHANGED;
    }
    if (keyCode < eg::KEY_A || keyCode > eg::KEY_Z) {
        return KEY_IGNORED;
    }
    // Relies on the letter key codes matching the ASCII letters.
    const char typed = static_cast<char>(std::tolower(keyCode));
    for (CharNode* letter : m_letters) {
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        const char shown =
            static_cast<char>(std::tolower(static_cast<unsigned char>(letter->getChar())));
        // Takes the first free match, so typing O twice links two different O letters, and a third
        // is ignored when there are just two.
        if (!letter->isLinked() && shown == typed) {
            link(letter);
            refreshLine();
            return KEY_CHAIN_CHANGED;
        }
    }
    return KEY_IGNORED;
}

std::string Tray::getChainWord() const {
    std::string word;
    for (const CharNode* letter : m_chain) {
        word += letter->getChar();
    }
    return word;
}

// The caller must have checked that the letter is free, or it would stand in the chain twice.
void Tray::link(CharNode* letter) {
    m_chain.push_back(letter);
    letter->setTrayStatus(CharNode::TRAY_LINK);
    letter->setLinked(true);
    playEffect("link");
}

// Needs a non-empty chain, which both callers check first. The letter becomes free to link again.
void Tray::unlinkLast() {
    CharNode* last = m_chain.back();
    m_chain.pop_back();
    last->setLinked(false);
    last->setTrayStatus(CharNode::TRAY_UNLINK);
}

// Keyboard changes have no finger: the line ends at the last letter.
void Tray::refreshLine() {
    // The last letter's own position is at distance zero, within the leave limit, so updateLine
    // adds no finger point. With an empty chain the point is not read at all.
    updateLine(m_chain.empty() ? eg::Vec2{} : m_pTrayNode->toWorld(m_chain.back()->position()));
}

void Tray::playEffect(const char* name) const {
    // A player that has been set replaces the audio manager altogether.
    if (m_effectPlayer) {
        m_effectPlayer(name);
    } else {
        QXAudioManager::playEffect(name, 0.0f);
    }
}
