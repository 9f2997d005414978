#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class ImageNode;
class PushButton;
}  // namespace eg

// The one letter node of the puzzle screen: a letter box of the board, a letter on the tray
// and a letter of the display strip are all this pooled item of "ccbs/items/char.ccbi". A box
// plays the timelines of its style and reveal state, a tray letter those of linking and of the
// verdict; the file's timelines each set the whole look, so a node handed out again never
// keeps the look of its last use. Every timeline has a high-contrast twin ("HC_<name>"); a
// tile plays the twins while the high-contrast palette is on, and a tile on screen takes a
// new palette at once by playing its settled state again.
class CharNode : public CCBAnimNode, public OrvEventListener {
public:
    enum Kind { KIND_NONE = 0, KIND_BOX = 1, KIND_TRAY = 2, KIND_DISPLAY = 3 };
    // 0 = normal, 1 and 2 = the two bonus styles.
    enum BoxType { BOX_NORMAL = 0, BOX_BONUS_1 = 1, BOX_BONUS_2 = 2 };
    enum BoxAnim {
        ANIM_EMPTY = 0,
        ANIM_SHOW = 1,
        ANIM_SHOWING = 2,
        ANIM_HINT = 3,
        ANIM_HINTING = 4
    };
    enum TrayStatus {
        TRAY_SHOW = 0,
        TRAY_SHOWING = 1,
        TRAY_WRONG = 2,
        TRAY_RIGHT = 3,
        TRAY_SHUFFLE = 4,
        TRAY_LINK = 5,
        TRAY_UNLINK = 6,
    };

    static constexpr const char* FILE = "ccbs/items/char.ccbi";
    // The name prefix of the high-contrast twins.
    static constexpr const char* CONTRAST_PREFIX = "HC_";

    // A node from the pool, reset for a new use: no rotation, scale 1, opaque, not linked, the
    // dictionary button hidden.
    static CharNode* createWithCache();
    // The palette of every tile: a change reaches the tiles on screen at once (they hear
    // `UIDataChangeEvent::UI_PALETTE_CHANGED`) and the tiles handed out later.
    static void setHighContrast(bool on);
    static bool isHighContrast() { return s_highContrast; }
    // `name` in the current palette.
    static std::string paletteName(const std::string& name);

    static std::string getBoxAnimationName(int status);
    static std::string getTrayAnimationName(int status);

    // Keeps the letter and shows its image "images/chars/%c.png" (lower case).
    void setChar(char letter);
    void createBox(int type, int anim, char letter);
    // Plays the box timeline of type × 5 + anim; only for a box.
    void setBoxAnim(int anim);
    void createTray(int status, char letter);
    // Plays the tray timeline of the status; only for a tray letter.
    void setTrayStatus(int status);
    // A letter of the display strip.
    void createDisplay(char letter);
    // Whether the world point lies within the touch area, measured around the node's anchor.
    bool isTouched(eg::Vec2 worldPoint) const;

    int getBoxStatus() const { return m_nBoxType * 5 + m_nBoxAnim; }
    char getChar() const { return m_cChar; }
    int getKind() const { return m_nKind; }
    int getBoxType() const { return m_nBoxType; }
    bool isLinked() const { return m_bLinked; }
    void setLinked(bool linked) { m_bLinked = linked; }
    eg::PushButton* getDictBtn() const;

    // Plays the settled look of the tile's state again, in the current palette.
    void applyPalette();
    void registerEvents() override;
    void unRegisterEvents() override;

private:
    eg::Node* var(const char* name) const;
    void play(const std::string& name);

    char m_cChar = 0;
    int m_nKind = KIND_NONE;
    int m_nBoxType = BOX_NORMAL;
    int m_nBoxAnim = ANIM_EMPTY;
    bool m_bLinked = false;

    static inline bool s_highContrast = false;
};
