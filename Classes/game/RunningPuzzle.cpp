#include "game/RunningPuzzle.h"

#include <algorithm>
#include <array>

#include "Platform/QXPlatformUtil.h"
#include "base/FatalAssert.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"

namespace {

bool contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

RunningPuzzle::RunningPuzzle() {
    reset();
}

RunningPuzzle::CheckWordResult RunningPuzzle::checkWord(const std::string& word) {
    // The screen never hands over an empty word.
    if (word.empty()) {
        QX_FATAL("word should have length");
    }
    // A single letter is not judged.
    if (word.size() == 1) {
        return NORMAL;
    }
    // No target word this long.
    if (!checkWordLength(word)) {
        m_lengthFault = LENGTH_FAULT_NO_TARGET;
        return FAIL;
    }
    // Found before, as a target or an extra word.
    if (isFound(word)) {
        return REPEAT;
    }
    // A new target word.
    if (isTarget(word)) {
        findWord(word);
        return SUCC;
    }
    // A new extra word.
    if (isExtra(word)) {
        findWord(word);
        return EXTRA;
    }
    // Not a word of this level.
    m_lengthFault = LENGTH_FAULT_NONE;
    return FAIL;
}

void RunningPuzzle::initData() {}

void RunningPuzzle::findWord(const std::string& word) {
    // Found, in the order of finding.
    m_foundWords.push_back(word);
    // Finding the word being hinted ends its hints; the next hint starts a new word.
    if (word == m_hintWord) {
        m_hintedCount = 0;
        m_hintWord.clear();
    }
    saveLastPuzzle();
    if (isClear()) {
        finish();
    }
}

bool RunningPuzzle::start(int level) {
    reset();
    m_level = level;
    initData();
    if (!initFromTable()) {
        return false;
    }
    loadLastPuzzle();
    return true;
}

void RunningPuzzle::reset() {
    m_level = 0;
    m_bonusKind = 0;
    m_targetWords.clear();
    m_foundWords.clear();
    m_extraWords.clear();
    m_hintWord.clear();
    m_hintedCount = 0;
    m_lengthFault = LENGTH_FAULT_NONE;
}

RunningPuzzle::HintInfo RunningPuzzle::hint() {
    // Nothing revealed yet.
    HintInfo result;
    // The word comes first: a puzzle cleared by score can have none left, and a hint that
    // cannot reveal anything must not cost anything.
    const std::string word = findFirstUnfoundTargetWord();
    if (word.empty()) {
        return result;
    }
    // Too little cash: nothing is charged and nothing changes (the screen offers the shop).
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    std::shared_ptr<UserData> user = runtime->getClientStoreData()->getUserData();
    const int price = runtime->getLogicManager()->getHintDiscountLogic()->getPrice();
    if (user->getCash() < price) {
        return result;
    }
    user->addCash(-price);
    // Letters are revealed from the left, one per hint.
    result.word = word;
    result.index = m_hintedCount;
    m_hintWord = word;
    ++m_hintedCount;
    // The last letter reveals the whole word, which then counts as found.
    if (m_hintedCount == static_cast<int>(word.size())) {
        findWord(word);
    }
    saveLastPuzzle();
    return result;
}

bool RunningPuzzle::isTarget(const std::string& word) const {
    return contains(m_targetWords, word);
}

bool RunningPuzzle::isFound(const std::string& word) const {
    return contains(m_foundWords, word);
}

bool RunningPuzzle::isExtra(const std::string& word) const {
    return contains(m_extraWords, word);
}

bool RunningPuzzle::checkWordLength(const std::string& word) const {
    return std::any_of(m_targetWords.begin(), m_targetWords.end(),
                       [&word](const std::string& target) { return target.size() == word.size(); });
}

int RunningPuzzle::getTargetWordsMaxLength() const {
    std::size_t longest = 0;
    for (const std::string& target : m_targetWords) {
        longest = std::max(longest, target.size());
    }
    return static_cast<int>(longest);
}

std::string RunningPuzzle::findFirstUnfoundTargetWord() const {
    for (const std::string& target : m_targetWords) {
        if (!isFound(target)) {
            return target;
        }
    }
    return std::string();
}

std::vector<std::string> RunningPuzzle::getUnfoundWords() const {
    std::vector<std::string> unfound;
    for (const std::string& target : m_targetWords) {
        if (!isFound(target)) {
            unfound.push_back(target);
        }
    }
    return unfound;
}

std::vector<char> RunningPuzzle::calcUsedChars() const {
    // Enough of each letter to spell the target word that needs the most of it.
    std::array<std::size_t, 256> most{};
    for (const std::string& target : m_targetWords) {
        std::array<std::size_t, 256> inWord{};
        for (char letter : target) {
            const auto byte = static_cast<unsigned char>(letter);
            most[byte] = std::max(most[byte], ++inWord[byte]);
        }
    }
    std::vector<char> letters;
    for (std::size_t byte = 0; byte < most.size(); ++byte) {
        letters.insert(letters.end(), most[byte], static_cast<char>(byte));
    }
    return letters;
}

void RunningPuzzle::openDictionary(const std::string& word) const {
    QXPlatformUtil::OpenDictionary(word);
}

std::vector<std::string> RunningPuzzle::splitWords(const char* cell) {
    return SplitString(cell, ',');
}
