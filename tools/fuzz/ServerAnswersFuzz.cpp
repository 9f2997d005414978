// Feeds arbitrary server answers to the message codec the client opens every answer with:
// the input as the answer body (hexadecimal cipher text, or not), or, after a first byte
// with its low bit set, as plain text enciphered under the network key. Any crash, exception
// or sanitizer report is a finding; an answer that opens must be an object that seals and
// opens again to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "common/HexCipher.h"
#include "network/ServerMessage.h"

namespace {

constexpr const char* kKey = "fuzz-network-key";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !fuzz::quietSandbox().empty();
    (void)ready;
    if (size < 1 || size > fuzz::kMaxInputBytes) {
        return 0;
    }
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        body = HexCipher::encrypt(kKey, body);
    }
    Json::Value answer;
    if (!ServerMessage::open(kKey, body, answer)) {
        return 0;
    }
    Json::Value again;
    if (!answer.isObject() ||
        !ServerMessage::open(kKey, ServerMessage::seal(kKey, answer), again) || again != answer) {
        std::abort();
    }
    return 0;
}
