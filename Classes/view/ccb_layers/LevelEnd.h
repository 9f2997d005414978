#pragma once

class CCBDialog;
namespace eg {
class Node;
}

// The confirm button of a level-end screen: the pressed button is disabled at once (a second
// tap cannot start another level), the screen closes, the next puzzle starts and an
// interstitial may follow, reported as shown from `from`.
void confirmLevelEnd(CCBDialog* screen, eg::Node* pressed, const char* from);
