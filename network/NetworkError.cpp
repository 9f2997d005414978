/*
 * Wraps an error code and its text in one shared, read-only object.
 */
#include "network/NetworkError.h"

std::shared_ptr<NetworkError> NetworkError::create(int code, const std::string& message) {
    return std::make_shared<NetworkError>(code, message);
}
