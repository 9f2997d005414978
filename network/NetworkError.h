#pragma once

#include <memory>
#include <string>

// Why a server request failed: the server's "errCode" and "errMsg", or code 0 with "Parse
// response msg error" when no readable answer arrived (nothing listening, a time-out, a body
// cut short or not enciphered, wrong JSON types).
class NetworkError {
public:
    static std::shared_ptr<NetworkError> create(int code, const std::string& message);

    NetworkError(int code, std::string message) : code_(code), message_(std::move(message)) {}

    int getCode() const { return code_; }
    const std::string& getMessage() const { return message_; }

private:
    int code_;
    std::string message_;
};
