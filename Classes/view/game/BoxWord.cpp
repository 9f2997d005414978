/*
 * Makes the empty, shared box group that a board then fills.
 */
#include "view/game/BoxWord.h"

std::shared_ptr<BoxWord> BoxWord::create() {
    return std::make_shared<BoxWord>();
}
