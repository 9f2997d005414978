/*
 * Turns script text into a list of checked steps; playing them is left to the caller. The file
 * loader caps the size and hands the text to the parser, which splits it into lines, skips the
 * ones without a step and gives each other line to a helper that picks the kind from the first
 * word and reads the arguments that kind takes. The first malformed line stops everything, and its
 * message gains context on the way out: the reason, then the line number, then the path.
 */
#include "host/InputScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/input/KeyCode.h"

namespace {

using Kind = InputScript::Step::Kind;

const std::string kCtrl = "CTRL+";
constexpr int kFunctionKeys = 12;

// The word must be a number to its last character, so "12px" fails. The finite test also turns
// away "inf", "nan" and values too large for a float, such as "1e99", which strtof reads as
// infinity.
bool readNumber(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Skips the blanks before the text but keeps those inside and after it. With nothing left on the
// line the result is empty, which the callers report as a missing argument.
std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// The test consumes a word, so it has to come after the step's own arguments have been read.
bool atEnd(std::istringstream& in) {
    std::string extra;
    return !(in >> extra);
}

// Reads one non-comment line into `step`; false with a reason.
bool parseStep(const std::string& line, InputScript::Step& step, std::string& reason) {
    static const std::map<std::string, Kind> kKinds = {{"down", Kind::DOWN},
                                                       {"move", Kind::MOVE},
                                                       {"up", Kind::UP},
                                                       {"tap", Kind::TAP},
                                                       {"wheel", Kind::WHEEL},
                                                       {"key", Kind::KEY},
                                                       {"text", Kind::TEXT},
                                                       {"wait", Kind::WAIT},
                                                       {"screenshot", Kind::SCREENSHOT},
                                                       {"background", Kind::BACKGROUND},
                                                       {"foreground", Kind::FOREGROUND},
                                                       {"server-idle", Kind::SERVER_IDLE},
                                                       {"store-idle", Kind::STORE_IDLE},
                                                       {"quit", Kind::QUIT}};
    std::istringstream in(line);
    std::string word;
    in >> word;
    auto kind = kKinds.find(word);
    if (kind == kKinds.end()) {
        reason = "unknown step '" + word + "'";
        return false;
    }
    step.kind = kind->second;
    switch (step.kind) {
        case Kind::DOWN:
        case Kind::MOVE:
        case Kind::UP:
        case Kind::TAP:
            // The conditions run left to right and stop at the first failure, which is what reads
            // X before Y and looks for extra words last.
            if (!readNumber(in, step.x) || !readNumber(in, step.y) || !atEnd(in)) {
                reason = "'" + word + "' needs two numbers X Y";
                return false;
            }
            return true;
        case Kind::WHEEL:
            if (!readNumber(in, step.x) || !readNumber(in, step.y) ||
                !readNumber(in, step.notches) || !atEnd(in)) {
                reason = "'wheel' needs three numbers X Y STEPS";
                return false;
            }
            return true;
        case Kind::KEY: {
            std::string name;
            in >> name;
            // "CTRL+M" gives ctrl with the key M. A bare "CTRL+" has no name after the prefix, so
            // ctrl stays false and the whole word is looked up, which ends in the unknown key
            // message.
            step.ctrl = name.rfind(kCtrl, 0) == 0 && name.size() > kCtrl.size();
            step.key = InputScript::keyCode(step.ctrl ? name.substr(kCtrl.size()) : name);
            if (name.empty() || !atEnd(in)) {
                reason = "'key' needs one key name";
                return false;
            }
            if (step.key == 0) {
                reason = "unknown key '" + name + "' (keys: " + InputScript::keyNames() + ")";
                return false;
            }
            return true;
        }
        case Kind::TEXT:
            step.text = restOfLine(in);
            if (step.text.empty()) {
                reason = "'text' needs the text to type";
                return false;
            }
            return true;
        case Kind::WAIT:
        case Kind::SERVER_IDLE:
        case Kind::STORE_IDLE:
            // Zero and exactly 3600 both pass. NaN, which would slip through both comparisons, has
            // already been refused by readNumber.
            if (!readNumber(in, step.seconds) || step.seconds < 0 ||
                step.seconds > InputScript::MAX_WAIT_SECONDS || !atEnd(in)) {
                reason = "'" + word + "' needs a number of seconds up to " +
                         std::to_string(static_cast<int>(InputScript::MAX_WAIT_SECONDS));
                return false;
            }
            return true;
        case Kind::SCREENSHOT:
            step.text = restOfLine(in);
            if (step.text.empty()) {
                reason = "'screenshot' needs a path";
                return false;
            }
            return true;
        case Kind::BACKGROUND:
        case Kind::FOREGROUND:
        case Kind::QUIT:
            if (!atEnd(in)) {
                reason = "'" + word + "' takes nothing";
                return false;
            }
            return true;
    }
    // Every kind returns inside the switch; this line only gives the function a result on the path
    // the compiler still sees after it.
    return false;
}

}  // namespace

int InputScript::keyCode(const std::string& name) {
    static const std::map<std::string, int> kNames = {
        {"BACK", eg::KEY_BACK},         {"BACKSPACE", eg::KEY_BACKSPACE},
        {"ENTER", eg::KEY_ENTER},       {"SPACE", eg::KEY_SPACE},
        {"TAB", eg::KEY_TAB},           {"SHIFT+TAB", eg::KEY_BACK_TAB},
        {"ESCAPE", eg::KEY_ESCAPE},     {"LEFT", eg::KEY_LEFT},
        {"RIGHT", eg::KEY_RIGHT},       {"UP", eg::KEY_UP},
        {"DOWN", eg::KEY_DOWN},         {"PAGEUP", eg::KEY_PAGE_UP},
        {"PAGEDOWN", eg::KEY_PAGE_DOWN}};
    // Function keys take two or three characters, so a lone "F" goes on to the letter case below.
    // "F12" gives KEY_F1 + 11, which relies on the engine numbering these keys consecutively;
    // "F0", "F05" and "F13" give 0.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int number = std::atoi(name.c_str() + 1);
        // atoi stops quietly at the first non-digit and would read "F1x" as 1, so the digits are
        // checked separately.
        const bool digits = name.find_first_not_of("0123456789", 1) == std::string::npos;
        return digits && name[1] != '0' && number >= 1 && number <= kFunctionKeys
                   ? eg::KEY_F1 + number - 1
                   : 0;
    }
    if (name.size() == 1) {
        const char c = name[0];
        // Letters share one code in either case: 'm' becomes 'M', the value HostShortcuts compares
        // with. The longer names below must match exactly, so "enter" is unknown.
        if (c >= 'a' && c <= 'z') {
            return c - 'a' + 'A';
        }
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return c;
        }
        return 0;
    }
    auto found = kNames.find(name);
    return found == kNames.end() ? 0 : found->second;
}

const char* InputScript::keyNames() {
    return "a letter or digit, BACK, BACKSPACE, ENTER, SPACE, TAB, SHIFT+TAB, ESCAPE, LEFT, RIGHT, "
           "UP, "
           "DOWN, PAGEUP, PAGEDOWN, F1 to F12, each also as CTRL+NAME";
}

bool InputScript::parse(const std::string& source, InputScript& out, std::string& error) {
    out = InputScript();
    std::istringstream lines(source);
    std::string line;
    // The counter also advances over skipped lines, so the number in a message matches the one a
    // text editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Scripts saved with CRLF line ends would otherwise carry a carriage return into typed
        // text and screenshot paths.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Step step{};
        step.line = number;
        std::string reason;
        // Indentation is cut off here, but blanks at the end of the line stay and count as part of
        // a text or path.
        if (!parseStep(line.substr(first), step, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        // Steps are added as they pass, so after a failure `out` still holds those before the bad
        // line.
        out.steps_.push_back(std::move(step));
    }
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code failure;
    // The error_code overload reports a missing path or a failed lookup as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, failure)) {
        error = "script " + path + " is not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    // One byte more than the cap tells a script at the cap from a longer one.
    std::string text(MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A script shorter than the buffer ends the read early and puts the stream in a failed state;
    // that is the normal case, so the byte count is used rather than the stream's state.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_BYTES) {
        error = "script " + path + " is larger than " + std::to_string(MAX_BYTES) + " bytes";
        return false;
    }
    if (!parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
