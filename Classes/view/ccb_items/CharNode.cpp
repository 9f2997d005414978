/*
 * Drives a pooled letter tile by turning its kind and state into the name of a timeline and
 * playing it. A tile comes from createWithCache and then needs createBox, createTray or
 * createDisplay, which set the kind that the later setters check. Every timeline is played through
 * play(), which applies the shared palette flag. Changing that flag dispatches an event, and the
 * listening tiles replay their settled look.
 */
#include "view/ccb_items/CharNode.h"

#include <cctype>

#include "base/FatalAssert.h"
#include "base/UIDataChangeEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/ImageNode.h"
#include "libOrvSDK/core/OrvEventManager.h"

namespace {

// Five names per box type, in the order of BoxAnim, indexed by type × 5 + anim: type 1 with
// ANIM_HINT (3) gives index 8, "BSE_hint".
const char* const S_BOX_ANIM_NAME[] = {
    "B_empty",   "B_show",   "B_showing",   "B_hint",   "B_hinting",
    "BSE_empty", "BSE_show", "BSE_showing", "BSE_hint", "BSE_hinting",
    "BSS_empty", "BSS_show", "BSS_showing", "BSS_hint", "BSS_hinting",
};

// The order must match TrayStatus, whose values are used directly as indexes.
const char* const S_TRAY_ANIM_NAME[] = {
    "T_show", "T_showing", "T_wrong", "T_right", "T_shuffle", "T_link", "T_unlink",
};

// Taking the array by reference lets the compiler deduce its length, so the range check follows
// the table when names are added.
template <std::size_t N>
std::string nameAt(const char* const (&table)[N], int index) {
    QX_ASSERT(index >= 0 && index < static_cast<int>(N), "invalid char anim status");
    return table[index];
}

}  // namespace

CharNode* CharNode::createWithCache() {
    auto* node = dynamic_cast<CharNode*>(CCBAnimNode::CreateWithCache(FILE, false));
    QX_ASSERT(node != nullptr, "the letter tile file should be CharNode");
    node->setRotation(0);
    node->setScale(1);
    node->setOpacity(255);  // a shuffle's fade may have been cut short
    // The kind and the letter are not reset here; they keep their old values until one of the
    // create methods sets them.
    node->m_bLinked = false;
    if (eg::PushButton* button = node->getDictBtn()) {
        button->setVisible(false);
    }
    return node;
}

void CharNode::setHighContrast(bool on) {
    if (on == s_highContrast) {
        return;
    }
    // The flag must change before the event goes out, because listening tiles read it while they
    // replay their timelines.
    s_highContrast = on;
    OrvEventManager::GetInstance()->DispatchEvent(
        UIDataChangeEvent(UIDataChangeEvent::UI_PALETTE_CHANGED));
}

std::string CharNode::paletteName(const std::string& name) {
    return s_highContrast ? CONTRAST_PREFIX + name : name;
}

std::string CharNode::getBoxAnimationName(int status) {
    return nameAt(S_BOX_ANIM_NAME, status);
}

std::string CharNode::getTrayAnimationName(int status) {
    return nameAt(S_TRAY_ANIM_NAME, status);
}

void CharNode::setChar(char letter) {
    m_cChar = letter;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // Only the image name is lowered: 'A' loads "a.png" while getChar still returns 'A'.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (auto* image = dynamic_cast<eg::ImageNode*>(var("m_pChar"))) {
        image->setTextureFile(std::string("images/chars/") + lower + ".png");
    }
}

void CharNode::createBox(int type, int anim, char letter) {
    // Kind and type are set before setBoxAnim, which asserts the kind and computes the timeline
    // from the type.
    m_nKind = KIND_BOX;
    m_nBoxType = type;
    setChar(letter);
    setBoxAnim(anim);
}

void CharNode::setBoxAnim(int anim) {
    QX_ASSERT(m_nKind == KIND_BOX, "it is not BOX");
    m_nBoxAnim = anim;
    play(getBoxAnimationName(getBoxStatus()));
}

void CharNode::createTray(int status, char letter) {
    m_nKind = KIND_TRAY;
    setChar(letter);
    setTrayStatus(status);
}

void CharNode::setTrayStatus(int status) {
    QX_ASSERT(m_nKind == KIND_TRAY, "it is not Tray");
    // The status is not stored. After a palette change the look is rebuilt from m_bLinked alone,
    // so callers must keep setLinked in step with the status they play.
    play(getTrayAnimationName(status));
}

void CharNode::createDisplay(char letter) {
    m_nKind = KIND_DISPLAY;
    play("D");
    setChar(letter);
}

// A box settles as shown or hinted, a tray letter as linked or at rest; the flash of a verdict
// is not played again.
void CharNode::applyPalette() {
    switch (m_nKind) {
        case KIND_BOX: {
            // The transitions map to their resting states, 1 to 2 and 3 to 4, without changing
            // m_nBoxAnim. Type 2 with ANIM_HINT plays index 2 × 5 + 4 = 14, "BSS_hinting".
            const int settled = m_nBoxAnim == ANIM_SHOW   ? ANIM_SHOWING
                                : m_nBoxAnim == ANIM_HINT ? ANIM_HINTING
                                                          : m_nBoxAnim;
            play(getBoxAnimationName(m_nBoxType * 5 + settled));
            break;
        }
        case KIND_TRAY:
            play(getTrayAnimationName(m_bLinked ? TRAY_LINK : TRAY_SHOWING));
            break;
        case KIND_DISPLAY:
            play("D");
            break;
        default:
            break;
    }
}

void CharNode::registerEvents() {
    // A tile that is not listening still picks up the new palette with the next timeline it plays.
    ListenOnEvent(UIDataChangeEvent::UI_PALETTE_CHANGED,
                  [this](const OrvEvent&) { applyPalette(); });
}

void CharNode::unRegisterEvents() {
    StopListen(UIDataChangeEvent::UI_PALETTE_CHANGED);
}

void CharNode::play(const std::string& name) {
    PlayAnimation(paletteName(name));
}

bool CharNode::isTouched(eg::Vec2 worldPoint) const {
    const eg::Node* area = var("m_pTouchArea");
    if (area == nullptr) {
        return false;
    }
    const eg::Vec2 p = toLocalAR(worldPoint);
    // The area's own position is not used: its size is taken as centred on the node's anchor.
    // Edges count as inside, so a width of 80 accepts x from -40 to 40.
    const eg::Size size = area->contentSize();
    return p.x >= -size.width / 2 && p.x <= size.width / 2 && p.y >= -size.height / 2 &&
           p.y <= size.height / 2;
}

eg::PushButton* CharNode::getDictBtn() const {
    return dynamic_cast<eg::PushButton*>(var("m_pDictBtn"));
}

eg::Node* CharNode::var(const char* name) const {
    // The const_cast lets const methods use the lookup. The result can be null, so callers check
    // it before use.
    return const_cast<CharNode*>(this)->helper().TryGetVar(name);
}
