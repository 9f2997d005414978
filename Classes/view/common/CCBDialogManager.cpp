#include "view/common/CCBDialogManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/Logger.h"
#include "base/ParamGameEvent.h"
#include "engine/actions/AlphaTo.h"
#include "engine/actions/Chain.h"
#include "engine/actions/HideIt.h"
#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileReader.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBRegister.h"
#include "view/common/DialogFocus.h"
#include "view/common/QXWaitingLayer.h"
#include "view/common/TipLayer.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("CCBDialogManager");
    return instance;
}

constexpr int kShadeHiddenZ = -10;
constexpr int kDialogBaseZ = 1001;
constexpr int kShadeBaseZ = 1000;
constexpr int kShadePoppedBaseZ = 998;
constexpr std::uint8_t kShadeOpacity = 180;
constexpr float kShadeFadeTime = 0.5f;
constexpr int kWaitingLayerZ = 1000000;
constexpr int kTipLayerZ = 100000;
// The focus ring goes over every dialog, under the tips and the waiting layer.
constexpr int kFocusRingZ = kTipLayerZ - 1;

// Close and cancel callbacks the Esc key may stand for, in order of preference.
constexpr const char* kEscapeCallbacks[] = {"onClose", "onCancel"};
// The confirming callbacks Enter stands for, in order of preference; a dialog without any
// (a pause menu, the settings) takes Enter as its close button, which is its "continue".
constexpr const char* kDefaultCallbacks[] = {"onOK", "onConfirm", "onCollect", "onClaim",
                                             "onGo", "onWatch",   "onBuy",     "onDonate"};

struct State {
    std::map<std::string, eg::Retained<CCBDialog>> cache;
    std::vector<CCBDialog*> stack;  // bottom first; the cache owns the dialogs
    eg::Retained<eg::SolidLayer> shade;
    eg::Retained<QXWaitingLayer> waitingLayer;
    eg::Retained<TipLayer> tipLayer;
    std::unique_ptr<DialogFocus> focus;
    std::string idleScreenFile;
    eg::Node* sceneRoot = nullptr;  // retained by the game scene
    float waitingTime = 0.0f;
};

// Kept in the current engine context, which ends it before its stage: dialogs still cached
// at exit must not outlive the stage.
State& state() {
    return eg::Context::current().get<State>();
}

void dispatchDialogEvent(GameEvent::Type type, const std::string& file) {
    ParamGameEvent event(type);
    event.strs.push_back(file);
    OrvEventManager::GetInstance()->DispatchEvent(event);
}

// Every button or menu item of the file itself (embedded files bind to their own roots) bound
// to `callback`, in file order.
void collectKeyButtons(const eg::SceneFileDocument::Node& node, const std::string& callback,
                       std::vector<CCBDialog::KeyButton>& found) {
    const bool isMenu = node.className == "MenuItem";
    if ((node.className == "Button" || isMenu) && node.callback == callback) {
        found.push_back({callback, isMenu, node.name});
    }
    for (const eg::SceneFileDocument::Node& child : node.children) {
        collectKeyButtons(child, callback, found);
    }
}

template <std::size_t N>
std::vector<CCBDialog::KeyButton> keyButtons(const eg::SceneFileDocument& document,
                                             const char* const (&callbacks)[N]) {
    std::vector<CCBDialog::KeyButton> found;
    for (const char* callback : callbacks) {
        collectKeyButtons(document.root, callback, found);
    }
    return found;
}

void bindKeys(CCBDialog* dialog, const eg::SceneFileDocument& document) {
    std::vector<CCBDialog::KeyButton> escape = keyButtons(document, kEscapeCallbacks);
    std::vector<CCBDialog::KeyButton> enter = keyButtons(document, kDefaultCallbacks);
    enter.insert(enter.end(), escape.begin(), escape.end());
    dialog->setKeyButtons(std::move(escape), std::move(enter));
}

void fadeShadeIn(eg::SolidLayer* shade) {
    shade->setVisible(true);
    shade->stopActions();
    shade->run(eg::create<eg::AlphaTo>(kShadeFadeTime, kShadeOpacity));
}

void fadeShadeOut(eg::SolidLayer* shade) {
    shade->stopActions();
    shade->run(eg::create<eg::Chain>(std::initializer_list<eg::TimedAction*>{
        eg::create<eg::AlphaTo>(kShadeFadeTime, 0), eg::create<eg::HideIt>()}));
    shade->setLocalZOrder(kShadeHiddenZ);
}

// The shade takes every touch the top dialog leaves while it is shown; Esc (the back key)
// closes the top dialog where its file binds a close or cancel callback, Enter presses its
// default button.
void listenOnShade(eg::SolidLayer* shade) {
    eg::InputRouter& input = eg::Stage::instance().input();
    auto* touches = eg::create<eg::TouchHandler>();
    touches->setSwallow(true);
    touches->began = [shade](const eg::Touch&) { return shade->isVisible(); };
    input.addTouch(touches, shade);

    auto* keys = eg::create<eg::KeyHandler>();
    // The desktop host reports its Escape key as the back key; scripts may send either.
    keys->released = [](int code) {
        CCBDialog* top = CCBDialogManager::GetTopDialog();
        if (top == nullptr) {
            return;
        }
        if (code == eg::KEY_BACK || code == eg::KEY_ESCAPE) {
            top->TriggerEscape();
        } else if (code == eg::KEY_ENTER) {
            top->TriggerDefault();
        }
    };
    input.addKeys(keys, shade);
}

template <class Layer>
Layer* loadFurniture(const char* file, eg::Node* root, int z) {
    auto* layer = dynamic_cast<Layer*>(CCBDialogManager::LoadFromFile(file, root));
    if (layer == nullptr) {
        QX_FATAL_ARG("szFileName", file, "error loading scene layer");
    }
    layer->setLocalZOrder(z);
    return layer;
}

}  // namespace

void CCBDialogManager::Initialize() {
    state().cache.clear();
    CCBRegister::registe();
}

void CCBDialogManager::InitScene(eg::Node* root) {
    State& s = state();
    s.shade = eg::create<eg::SolidLayer>(eg::Color4B{0, 0, 0, 0});
    s.shade->setContentSize(eg::Stage::instance().winSize());
    s.shade->setVisible(false);
    root->addChild(s.shade.get(), kShadeHiddenZ);
    listenOnShade(s.shade.get());
    s.waitingLayer = loadFurniture<QXWaitingLayer>(WAITING_LAYER_FILE, root, kWaitingLayerZ);
    s.tipLayer = loadFurniture<TipLayer>(TIP_LAYER_FILE, root, kTipLayerZ);
    s.focus = std::make_unique<DialogFocus>(root, kFocusRingZ);
    s.sceneRoot = root;
}

bool CCBDialogManager::IsInit() {
    return state().sceneRoot != nullptr;
}

eg::Node* CCBDialogManager::GetSceneRoot() {
    return state().sceneRoot;
}

CCBDialog* CCBDialogManager::PreLoadCCB(const std::string& file) {
    // A dialog is built once per file.
    if (CCBDialog* cached = FindCachedDialog(file)) {
        return cached;
    }
    // Read the file with the shared class registry.
    auto reader = std::make_unique<eg::SceneFileReader>();
    std::shared_ptr<const eg::SceneFileDocument> document = reader->loadFile(file);
    eg::Node* root = document ? reader->build(*document, eg::Stage::instance().winSize()) : nullptr;
    // Its root must be a dialog.
    auto* dialog = dynamic_cast<CCBDialog*>(root);
    if (dialog == nullptr) {
        QX_FATAL_ARG("szFileName", file, "error loading target layer");
    }
    // Name it, take its timelines, cache it, let it finish itself.
    dialog->setFileName(file);
    dialog->setAnimationManager(reader->timelines());
    dialog->SetupAnimCompleted();
    bindKeys(dialog, *document);
    state().cache[file] = dialog;
    dialog->AfterCreate();
    reader.reset();
    return dialog;
}

CCBDialog* CCBDialogManager::LoadFromFile(const std::string& file, eg::Node* parent) {
    eg::Node* sceneRoot = state().sceneRoot;
    if (sceneRoot == nullptr && parent == nullptr) {
        return nullptr;
    }
    CCBDialog* dialog = PreLoadCCB(file);
    if (dialog->parent() != nullptr) {
        dialog->removeFromParent(false);
    }
    dialog->PlayDefaultAnimation();
    (parent != nullptr ? parent : sceneRoot)->addChild(dialog);
    dialog->OnLoad();
    return dialog;
}

CCBDialog* CCBDialogManager::PushDialog(const std::string& file, eg::Node* parent) {
    if (state().sceneRoot == nullptr && parent == nullptr) {
        return nullptr;
    }
    CCBDialog* dialog = LoadFromFile(file, parent);
    PushDialog(dialog);
    return dialog;
}

void CCBDialogManager::PushDialog(CCBDialog* dialog) {
    State& s = state();
    // Already open: nothing.
    if (IsInActiveStack(dialog)) {
        return;
    }
    // The keyboard focus starts afresh on every new top.
    if (s.focus) {
        s.focus->reset();
    }
    // The old top loses input, then learns it is covered.
    if (CCBDialog* top = GetTopDialog()) {
        top->OnEnableInput(false);
        top->OnCovered();
    }
    // The new one gains input.
    dialog->OnEnableInput(true);
    // The dialog above everything open, the shade just below it.
    const int n = static_cast<int>(s.stack.size());
    dialog->setLocalZOrder(2 * n + kDialogBaseZ);
    if (s.shade) {
        s.shade->setLocalZOrder(2 * n + kShadeBaseZ);
    }
    logger().info("Stack push:%s", dialog->getFileName().c_str());
    s.stack.push_back(dialog);
    // The shade darkens from whatever opacity it has.
    if (s.shade) {
        fadeShadeIn(s.shade.get());
    }
    dialog->OnPushStack();
    dispatchDialogEvent(GameEvent::GE_DIALOG_PUSH, dialog->getFileName());
}

CCBDialog* CCBDialogManager::PopDialog() {
    State& s = state();
    if (s.stack.empty()) {
        return nullptr;
    }
    // The top loses input and its subscriptions.
    CCBDialog* dialog = s.stack.back();
    dialog->OnEnableInput(false);
    dialog->OnPopStack();
    logger().info("Stack pop:%s", dialog->getFileName().c_str());
    s.stack.pop_back();
    if (s.focus) {
        s.focus->reset();
    }
    // The one below is the top again.
    if (CCBDialog* top = GetTopDialog()) {
        top->OnEnableInput(true);
        top->OnUncovered();
    }
    // The shade just below the new top; gone when nothing is open.
    const int m = static_cast<int>(s.stack.size());
    if (s.shade) {
        s.shade->setLocalZOrder(2 * m + kShadePoppedBaseZ);
        if (s.stack.empty()) {
            fadeShadeOut(s.shade.get());
        }
    }
    // Popping never removes the dialog from the scene.
    dispatchDialogEvent(GameEvent::GE_DIALOG_POP, dialog->getFileName());
    return dialog;
}

void CCBDialogManager::PopAndRemoveAllDialog() {
    while (CCBDialog* dialog = PopDialog()) {
        dialog->RemoveFromParentAndCache();
    }
}

CCBDialog* CCBDialogManager::GetTopDialog() {
    const std::vector<CCBDialog*>& stack = state().stack;
    return stack.empty() ? nullptr : stack.back();
}

bool CCBDialogManager::IsTopDialog(const CCBDialog* dialog) {
    return dialog != nullptr && GetTopDialog() == dialog;
}

bool CCBDialogManager::IsInActiveStack(const CCBDialog* dialog) {
    const std::vector<CCBDialog*>& stack = state().stack;
    return std::find(stack.begin(), stack.end(), dialog) != stack.end();
}

int CCBDialogManager::GetStackSize() {
    return static_cast<int>(state().stack.size());
}

CCBDialog* CCBDialogManager::FindCachedDialog(const std::string& file) {
    const auto& cache = state().cache;
    auto found = cache.find(file);
    return found == cache.end() ? nullptr : found->second.get();
}

void CCBDialogManager::RemoveCachedDialog(const std::string& file) {
    state().cache.erase(file);
}

void CCBDialogManager::ShowWaitingLayer() {
    State& s = state();
    if (s.waitingLayer) {
        // The time-out counts each showing on its own.
        s.waitingTime = 0.0f;
        s.waitingLayer->Show();
    }
}

void CCBDialogManager::HideWaitingLayer() {
    if (QXWaitingLayer* layer = state().waitingLayer.get()) {
        layer->Hide();
    }
}

bool CCBDialogManager::IsShowWaitingLayer() {
    QXWaitingLayer* layer = state().waitingLayer.get();
    return layer != nullptr && layer->isVisible();
}

void CCBDialogManager::UpdateWaitingLayer(float dt) {
    State& s = state();
    if (!IsShowWaitingLayer()) {
        return;
    }
    s.waitingTime += dt;
    if (s.waitingTime > WAITING_TIME_OUT) {
        logger().warn("Waiting layer timed out after %.0f seconds", WAITING_TIME_OUT);
        HideWaitingLayer();
        // Whatever the counted waiting still expected will not come: start counting afresh.
        ViewManager::GetInstance()->resetCountedWaiting();
    }
}

float CCBDialogManager::GetWaitingTime() {
    return state().waitingTime;
}

void CCBDialogManager::showTipLayer(const std::string& text) {
    if (TipLayer* layer = state().tipLayer.get()) {
        layer->show(text);
    }
}

void CCBDialogManager::hideTipLayer() {
    if (TipLayer* layer = state().tipLayer.get()) {
        layer->hide();
    }
}

eg::SolidLayer* CCBDialogManager::GetShadeLayer() {
    return state().shade.get();
}

QXWaitingLayer* CCBDialogManager::GetWaitingLayer() {
    return state().waitingLayer.get();
}

TipLayer* CCBDialogManager::GetTipLayer() {
    return state().tipLayer.get();
}

DialogFocus* CCBDialogManager::GetFocus() {
    return state().focus.get();
}

void CCBDialogManager::SetIdleScreen(const std::string& file) {
    state().idleScreenFile = file;
}

CCBDialog* CCBDialogManager::GetKeyboardScreen() {
    if (CCBDialog* top = GetTopDialog()) {
        return top;
    }
    const std::string& file = state().idleScreenFile;
    CCBDialog* idle = file.empty() ? nullptr : FindCachedDialog(file);
    return idle != nullptr && idle->TakesKeyboardFocus() ? idle : nullptr;
}

void CCBDialogManager::FinalScene() {
    State& s = state();
    for (auto& [file, dialog] : s.cache) {
        dialog->removeFromParent();
        if (eg::TimelineSet* timelines = dialog->getAnimationManager()) {
            timelines->clearCompletion();
        }
    }
    s.cache.clear();
    s.stack.clear();
    s.focus = nullptr;
    s.idleScreenFile.clear();
    s.shade = nullptr;
    s.waitingLayer = nullptr;
    s.tipLayer = nullptr;
    s.sceneRoot = nullptr;
}

void CCBDialogManager::Finalize() {
    State& s = state();
    s.cache.clear();
    for (eg::Node* layer :
         {static_cast<eg::Node*>(s.shade.get()), static_cast<eg::Node*>(s.waitingLayer.get()),
          static_cast<eg::Node*>(s.tipLayer.get())}) {
        if (layer != nullptr) {
            layer->removeFromParent();
        }
    }
    s.shade = nullptr;
    s.waitingLayer = nullptr;
    s.tipLayer = nullptr;
    s.focus = nullptr;
    eg::SceneClassRegistry::destroyShared();
    if (!s.stack.empty()) {
        logger().warn("Dialog stack is not clean");
        // The cache held those dialogs; the stack must not point at them any more.
        s.stack.clear();
    }
}
