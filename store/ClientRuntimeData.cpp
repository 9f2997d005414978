/*
 * Builds the shared instance with plain new, because std::make_shared cannot reach the private
 * constructor.
 */
#include "store/ClientRuntimeData.h"

std::shared_ptr<ClientRuntimeData> ClientRuntimeData::create() {
    return std::shared_ptr<ClientRuntimeData>(new ClientRuntimeData());
}
