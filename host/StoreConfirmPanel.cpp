/*
 * Puts a modal question over the running scene and turns one button press or key into one
 * callback. Opening a question first closes an earlier one, then builds the shade, the sheet with
 * its buttons and a key handler, and only then stores the shade and the callback. Buttons and keys
 * end in the same method, which takes both out of the object before it calls back. A set curtain_
 * is the sole mark of an open question.
 */
#include "host/StoreConfirmPanel.h"

#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/nodes/BlockingLayer.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"

namespace {

constexpr eg::Color4B kShade{0, 0, 0, 160};
constexpr eg::Color4B kSheet{245, 245, 245, 255};
constexpr eg::Color4B kButton{26, 115, 232, 255};
constexpr eg::Size kSheetSize{420, 260};
constexpr eg::Size kButtonSize{160, 64};

eg::PushButton* button(const char* title, eg::Vec2 position, std::function<void()> pressed) {
    auto* b = eg::create<eg::PushButton>();
    auto* face = eg::create<eg::SolidLayer>(kButton);
    face->setContentSize(kButtonSize);
    b->setBackground(eg::PushButton::NORMAL, face);
    b->setPreferredSize(kButtonSize);
    b->setTitle(eg::PushButton::NORMAL, title);
    b->setPosition(position.x, position.y);
    b->addTarget(
        nullptr, [pressed = std::move(pressed)](eg::Object*, eg::PushButton::Event) { pressed(); },
        eg::PushButton::TOUCH_UP_INSIDE);
    return b;
}

}  // namespace

void StoreConfirmPanel::ask(const orvsdk::OrvIapProduct& product,
                            std::function<void(bool buy)> answer) {
    // The parameter hides the method of the same name, hence the explicit this. The earlier
    // callback gets its false here, before curtain_ and answer_ are overwritten below.
    this->answer(false);
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    if (scene == nullptr) {
        answer(false);
        return;
    }
    auto* shade = eg::create<eg::BlockingLayer>(kShade);
    const eg::Size screen = shade->contentSize();
    auto* sheet = eg::create<eg::SolidLayer>(kSheet);
    sheet->setContentSize(kSheetSize);
    // Centres the sheet: on a 1280 by 720 shade its corner lands at (430, 230).
    sheet->setPosition((screen.width - kSheetSize.width) / 2,
                       (screen.height - kSheetSize.height) / 2);
    auto* text = eg::create<eg::TextNode>();
    text->setText("Simulated store\n" + product.title + "\n" + product.price);
    text->setColor({40, 40, 40});
    text->setPosition(kSheetSize.width / 2, kSheetSize.height - 80);
    sheet->addChild(text);
    sheet->addChild(
        button("Cancel", {kSheetSize.width * 0.27f, 50}, [this] { this->answer(false); }));
    sheet->addChild(button("Buy", {kSheetSize.width * 0.73f, 50}, [this] { this->answer(true); }));
    shade->addChild(sheet);
    // The keyboard answers too, and nothing below hears a key while the question is open.
    auto* keys = eg::create<eg::KeyHandler>();
    keys->swallows = true;
    keys->released = [this](int code) { onKey(code); };
    eg::Stage::instance().input().addKeys(keys, shade);
    scene->addChild(shade, kZOrder);
    curtain_ = shade;
    answer_ = std::move(answer);
}

void StoreConfirmPanel::onKey(int code) {
    // Any other key leaves the question open.
    if (code == eg::KEY_ENTER) {
        answer(true);
    } else if (code == eg::KEY_BACK || code == eg::KEY_ESCAPE) {
        answer(false);
    }
}

// The panel goes at the end of the frame: a button must not be destroyed while it reports.
void StoreConfirmPanel::answer(bool buy) {
    if (!curtain_) {
        return;
    }
    // The local handle keeps the node alive until the posted removal has run. Emptying curtain_
    // first makes a second press in the same frame return at the check above.
    eg::Retained<eg::Node> leaving = std::move(curtain_);
    curtain_ = {};
    leaving->setVisible(false);
    eg::Stage::instance().postToMain([leaving] { leaving->removeFromParent(); });
    // Moved out and cleared before the call, so a callback that opens a new question does not have
    // its fresh answer_ wiped afterwards.
    std::function<void(bool)> answer = std::move(answer_);
    answer_ = nullptr;
    answer(buy);
}
