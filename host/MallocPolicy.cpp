/*
 * Sets the mapping threshold through mallopt, which also ends glibc's own adjusting of it.
 */
#include "host/MallocPolicy.h"

#include <malloc.h>

bool MallocPolicy::apply() {
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingFrom)) == 1;
}
