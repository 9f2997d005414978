#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/input/TouchHandler.h"
#include "view/common/CCBDialog.h"
#include "view/common/OpenedWith.h"

class TopDialogKeys;

// The tutorial pages: one page image at a time (every page is a child of "m_pRes" tagged with
// its resource id), a row of dots with the current page's dot lit, arrows to page, and on the
// last page of a guide the game opened by itself a confirm button. A horizontal swipe of 100
// points pages too (to the right: back), at most one page per touch; Left and Right page from
// the keyboard, Enter goes on (and closes on the last page), Esc closes.
class GuideLayer : public CCBDialog, public OpenedWith<const std::vector<int>&, bool> {
public:
    // How far a touch must move sideways to turn a page.
    static constexpr float SWIPE_DISTANCE = 100.0f;
    static constexpr const char* DOT = "images/guide/spots_1.png";
    static constexpr const char* CURRENT_DOT = "images/guide/spots_2.png";

    GuideLayer();
    ~GuideLayer() override;

    void assignMember(const std::string& name, eg::Node* node) override;
    ControlHandler resolveControl(const std::string& name) override;
    // Measures the dot spacing on the file's two sample dots, then removes them; makes Enter
    // page on.
    void AfterCreate() override;
    // Listens to touches (swipes) and to the paging keys while the guide is in the scene.
    void OnLoad() override;

    // Shows `pages` (resource ids) from the first; `confirm` shows the confirm button on the
    // last page.
    void show(const std::vector<int>& pages, bool confirm) override;
    void displayGuide();

    void onPrev();
    void onNext();
    void onClose();

    int getCurrentPage() const { return m_nCurPage; }
    std::size_t getPageCount() const { return m_pages.size(); }
    float getDotSpacing() const { return s_fDotSpacing; }
    eg::Node* res() const { return m_pRes; }
    eg::Node* dotNode() const { return m_pDotNode; }
    eg::Node* prev() const { return m_pPrev; }
    eg::Node* next() const { return m_pNext; }
    eg::Node* confirmNode() const { return m_pConfirmNode; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    void updateArrows();
    void updateRes();
    void updateDotes();
    bool isLastPage() const;
    // Turns one page back or on when it can; false at either end.
    bool turnBack();
    bool turnOn();
    void stopListening();

    bool onTouchBegan(const eg::Touch& touch);
    void onTouchMoved(const eg::Touch& touch);
    void onKey(int code);

    // The distance between two page dots, measured once on the file's sample dots.
    static float s_fDotSpacing;

    eg::Node* m_pPrev = nullptr;
    eg::Node* m_pNext = nullptr;
    eg::Node* m_pRes = nullptr;
    eg::Node* m_pDotNode = nullptr;
    eg::Node* m_pDot0 = nullptr;
    eg::Node* m_pDot1 = nullptr;
    eg::Node* m_pConfirmNode = nullptr;

    std::vector<int> m_pages;
    int m_nCurPage = 0;
    bool m_bConfirm = false;
    eg::Vec2 m_touchStart;
    bool m_bSwipeHandled = false;
    eg::Retained<eg::TouchHandler> m_pTouchListener;
    std::unique_ptr<TopDialogKeys> m_pKeys;
};
