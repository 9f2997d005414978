#pragma once

#include <string>

namespace eg {
class Node;
class SolidLayer;
}  // namespace eg
class CCBDialog;
class DialogFocus;
class QXWaitingLayer;
class TipLayer;

// Every screen and pop-up goes through here: dialogs are built once per scene file and kept in
// a cache, opened dialogs stand on a stack (the top one takes input), and a darkening shade
// sits just below the top dialog, swallowing every touch the top dialog leaves, so dialogs
// further down never see input. The game scene's furniture — shade, waiting layer and tip
// layer — lives under the scene root beside the dialogs.
class CCBDialogManager {
public:
    static constexpr const char* WAITING_LAYER_FILE = "ccbs/waiting_layer.ccbi";
    static constexpr const char* TIP_LAYER_FILE = "ccbs/tip_layer.ccbi";
    // A waiting layer left shown this long is taken down so the game never stays locked.
    static constexpr float WAITING_TIME_OUT = 120.0f;

    // Empty cache and the scene-file classes registered; before any scene file is read.
    static void Initialize();
    // The shade, waiting and tip layers under `root`, which becomes the scene root.
    static void InitScene(eg::Node* root);
    static bool IsInit();
    static eg::Node* GetSceneRoot();

    // The cached dialog of `file`, built on first use.
    static CCBDialog* PreLoadCCB(const std::string& file);
    // The dialog of `file` attached to `parent` (the scene root when null) with its default
    // timeline started; null when there is neither.
    static CCBDialog* LoadFromFile(const std::string& file, eg::Node* parent);
    static CCBDialog* PushDialog(const std::string& file, eg::Node* parent = nullptr);
    static void PushDialog(CCBDialog* dialog);
    // The popped dialog (still in the scene), or null when the stack is empty.
    static CCBDialog* PopDialog();
    static void PopAndRemoveAllDialog();

    static CCBDialog* GetTopDialog();
    static bool IsTopDialog(const CCBDialog* dialog);
    static bool IsInActiveStack(const CCBDialog* dialog);
    static int GetStackSize();
    static CCBDialog* FindCachedDialog(const std::string& file);
    static void RemoveCachedDialog(const std::string& file);

    static void ShowWaitingLayer();
    static void HideWaitingLayer();
    static bool IsShowWaitingLayer();
    static void UpdateWaitingLayer(float dt);
    static float GetWaitingTime();
    static void showTipLayer(const std::string& text);
    static void hideTipLayer();

    static eg::SolidLayer* GetShadeLayer();
    static QXWaitingLayer* GetWaitingLayer();
    static TipLayer* GetTipLayer();
    // The keyboard focus over the top dialog's buttons; null before the scene is set up.
    static DialogFocus* GetFocus();
    // The screen under every dialog (the puzzle), cached under `file`: while the stack is
    // empty and it takes keys, the keyboard focus moves over its buttons.
    static void SetIdleScreen(const std::string& file);
    // The screen the keyboard acts on: the top dialog, else the idle screen while it takes
    // keys; null when neither.
    static CCBDialog* GetKeyboardScreen();

    // Forgets the scene's dialogs and furniture (the scene is going away).
    static void FinalScene();
    static void Finalize();
};
