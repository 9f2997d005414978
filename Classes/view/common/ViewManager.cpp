#include "view/common/ViewManager.h"

ViewManager* ViewManager::GetInstance() {
    static ViewManager* s_pInstance = new ViewManager();
    return s_pInstance;
}

void ViewManager::preloadResources() {}

void ViewManager::hideGame() {}

void ViewManager::showMain() {}
