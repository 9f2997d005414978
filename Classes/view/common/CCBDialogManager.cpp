#include "view/common/CCBDialogManager.h"

namespace {

// Retained by the game scene, which lives for the rest of the process.
eg::Node* s_sceneRoot = nullptr;

}  // namespace

void CCBDialogManager::Initialize() {}

void CCBDialogManager::InitScene(eg::Node* root) {
    s_sceneRoot = root;
}

bool CCBDialogManager::IsInit() {
    return s_sceneRoot != nullptr;
}

eg::Node* CCBDialogManager::GetSceneRoot() {
    return s_sceneRoot;
}

eg::Node* CCBDialogManager::LoadFromFile(const std::string&, eg::Node*) {
    return nullptr;
}

void CCBDialogManager::HideWaitingLayer() {}

void CCBDialogManager::UpdateWaitingLayer(float) {}
