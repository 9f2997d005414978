#pragma once

// Makes the game's node classes known to the scene-file reader under the class names the
// files use. Called once, before the first scene file is read.
class CCBRegister {
public:
    // Kept as spelled: bound by CCBDialogManager::Initialize (docs/contract-names.md).
    static void registe();
};
