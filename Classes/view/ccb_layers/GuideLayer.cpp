/*
 * Shows a guide as a list of page ids and an index into it, and redraws arrows, page image, dots
 * and confirm button whenever that index moves. Arrow presses, horizontal swipes and the Left and
 * Right keys all end in onPrev or onNext, which check the bounds, click, and leave the move to
 * turnBack or turnOn. AfterCreate has to measure the sample dots before the first show lays out a
 * row with that spacing. The touch and key listeners start in OnLoad and stop on close or, at the
 * latest, in the destructor.
 */
#include "view/ccb_layers/GuideLayer.h"

#include <cmath>

#include "base/GameRuntime.h"
#include "engine/app/Stage.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/ImageNode.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "view/common/TopDialogKeys.h"

// Shared by all guide layers. AfterCreate overwrites it when both sample dots are bound; otherwise
// the last measured value stays in use.
float GuideLayer::s_fDotSpacing = 0.0f;

GuideLayer::GuideLayer() {
    m_bRemoveOnDisappear = true;
}

GuideLayer::~GuideLayer() {
    stopListening();
}

void GuideLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pPrev", m_pPrev);
    bindMember(name, node, "m_pNext", m_pNext);
    bindMember(name, node, "m_pRes", m_pRes);
    bindMember(name, node, "m_pDotNode", m_pDotNode);
    bindMember(name, node, "m_pDot0", m_pDot0);
    bindMember(name, node, "m_pDot1", m_pDot1);
    bindMember(name, node, "m_pConfirmNode", m_pConfirmNode);
    CCBDialog::assignMember(name, node);
}

// The arrows click only when they turn a page, so they test and click themselves.
eg::SceneFileOwner::ControlHandler GuideLayer::resolveControl(const std::string& name) {
    if (name == "onPrev") {
        return [this](eg::Node*, std::uint32_t) { onPrev(); };
    }
    if (name == "onNext") {
        return [this](eg::Node*, std::uint32_t) { onNext(); };
    }
    return CCBDialog::resolveControl(name);
}

CCBDialog::Action GuideLayer::buttonAction(const std::string& name) {
    return findAction<GuideLayer>(this, name, {{"onClose", &GuideLayer::onClose}});
}

void GuideLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    if (m_pDot0 != nullptr && m_pDot1 != nullptr) {
        const eg::Vec2 step = m_pDot1->position() - m_pDot0->position();
        s_fDotSpacing = std::hypot(step.x, step.y);
    }
    // The samples may be cleared only after the measurement above. Their pointers are nulled below
    // because nothing keeps the dots in the tree any more.
    if (m_pDotNode != nullptr) {
        m_pDotNode->removeAllChildren();
    }
    m_pDot0 = nullptr;
    m_pDot1 = nullptr;
    preferDefaultButton({"onNext", false, "next"});
}

void GuideLayer::OnLoad() {
    // Dropping earlier listeners first keeps a repeated load from leaving two registrations, which
    // would handle one swipe twice.
    stopListening();
    m_pTouchListener = eg::create<eg::TouchHandler>();
    m_pTouchListener->began = [this](const eg::Touch& touch) { return onTouchBegan(touch); };
    m_pTouchListener->moved = [this](const eg::Touch& touch) { onTouchMoved(touch); };
    m_pTouchListener->ended = [](const eg::Touch&) {};
    eg::Stage::instance().input().addTouch(m_pTouchListener.get(), this);
    // The arrow keys move this screen's own selection; Tab moves the keyboard focus.
    setUsesArrowKeys(true);
    m_pKeys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void GuideLayer::stopListening() {
    if (m_pTouchListener) {
        // The input system was given the raw pointer, so it must be told to forget the handler
        // before the reference is let go.
        eg::Stage::instance().input().removeTouch(m_pTouchListener.get());
        m_pTouchListener = nullptr;
    }
    m_pKeys.reset();
}

void GuideLayer::show(const std::vector<int>& pages, bool confirm) {
    m_pages = pages;
    m_bConfirm = confirm;
    m_nCurPage = 0;
    displayGuide();
}

void GuideLayer::displayGuide() {
    updateArrows();
    updateRes();
    updateDotes();
    if (m_pConfirmNode != nullptr) {
        m_pConfirmNode->setVisible(isLastPage() && m_bConfirm);
    }
}

bool GuideLayer::isLastPage() const {
    // With 3 pages, index 2 is the last, as 2 + 1 >= 3. An empty list counts as being on its last
    // page too, so turnOn cannot move past it.
    return m_nCurPage + 1 >= static_cast<int>(m_pages.size());
}

void GuideLayer::updateArrows() {
    if (m_pPrev == nullptr || m_pNext == nullptr) {
        return;
    }
    // Both arrows start hidden, so a guide of one page or none shows neither.
    m_pPrev->setVisible(false);
    m_pNext->setVisible(false);
    if (m_pages.size() < 2) {
        return;
    }
    m_pPrev->setVisible(m_nCurPage > 0);
    m_pNext->setVisible(!isLastPage());
}

void GuideLayer::updateRes() {
    if (m_pRes == nullptr) {
        return;
    }
    // The holder carries the pages of every guide, so all known ids are hidden, not just those in
    // m_pages; a page left over from another guide would otherwise stay on screen.
    for (int id : GameRuntime::GetInstance()->getLogicManager()->getGuideLogic()->getAllResIds()) {
        if (eg::Node* page = m_pRes->childByTag(id)) {
            page->setVisible(false);
        }
    }
    // Guards the index below when the page list is empty.
    if (m_nCurPage < static_cast<int>(m_pages.size())) {
        if (eg::Node* page = m_pRes->childByTag(m_pages[m_nCurPage])) {
            page->setVisible(true);
        }
    }
}

void GuideLayer::updateDotes() {
    if (m_pDotNode == nullptr) {
        return;
    }
    m_pDotNode->removeAllChildren();
    const int count = static_cast<int>(m_pages.size());
    const float spacing = s_fDotSpacing;
    for (int i = 0; i < count; ++i) {
        eg::ImageNode* dot = eg::ImageNode::fromFile(i == m_nCurPage ? CURRENT_DOT : DOT);
        if (dot == nullptr) {
            continue;
        }
        // Centres the row on the holder's origin. With 3 dots and a spacing of 20 the x values are
        // -30 + 10 = -20, then 0, then 20. The place comes from i, so an image that fails to load
        // leaves a gap and does not shift the others.
        dot->setPosition(-(static_cast<float>(count) * spacing * 0.5f) +
                             (static_cast<float>(i) + 0.5f) * spacing,
                         0.0f);
        m_pDotNode->addChild(dot);
    }
}

bool GuideLayer::turnBack() {
    if (m_nCurPage <= 0) {
        return false;
    }
    --m_nCurPage;
    displayGuide();
    return true;
}

bool GuideLayer::turnOn() {
    if (isLastPage()) {
        return false;
    }
    ++m_nCurPage;
    displayGuide();
    return true;
}

void GuideLayer::onPrev() {
    if (!IsCanOperate() || m_nCurPage <= 0) {
        return;
    }
    OnButtonClick(this);
    turnBack();
}

void GuideLayer::onNext() {
    if (!IsCanOperate() || isLastPage()) {
        return;
    }
    OnButtonClick(this);
    turnOn();
}

void GuideLayer::onClose() {
    // Stopping before the closing animation keeps swipes and keys from turning pages while the
    // dialog goes away.
    stopListening();
    PlayDisappear();
}

bool GuideLayer::onTouchBegan(const eg::Touch& touch) {
    if (!IsCanOperate()) {
        return false;
    }
    // Rearmed for each accepted touch, so the next swipe can turn a page again.
    m_bSwipeHandled = false;
    m_touchStart = touch.location;
    return true;
}

void GuideLayer::onTouchMoved(const eg::Touch& touch) {
    // Measured from where the touch began, not from the last move. From x = 300, a move to 250
    // does nothing, while one to 190 gives -110 and pages on.
    const float dx = touch.location.x - m_touchStart.x;
    if (std::fabs(dx) < SWIPE_DISTANCE || m_bSwipeHandled) {
        return;
    }
    // Set before paging, so a swipe at either end of the guide uses up the touch even though no
    // page turns.
    m_bSwipeHandled = true;
    if (dx > 0) {
        onPrev();
    } else {
        onNext();
    }
}

void GuideLayer::onKey(int code) {
    if (code == eg::KEY_LEFT) {
        onPrev();
    } else if (code == eg::KEY_RIGHT) {
        onNext();
    }
}
