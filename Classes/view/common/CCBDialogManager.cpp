#include "view/common/CCBDialogManager.h"

#include "view/common/CCBRegister.h"

namespace {

// Retained by the game scene, which lives for the rest of the process.
eg::Node* s_sceneRoot = nullptr;

}  // namespace

// The reader must know the game's classes before the first scene file is read.
void CCBDialogManager::Initialize() {
    CCBRegister::registe();
}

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
