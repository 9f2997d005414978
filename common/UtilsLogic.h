#pragma once

// The common library's utility services for the host. The game calls none of them, so the
// common library only owns the slot.
class UtilsLogic {};
