#pragma once

// The common library's user-data wipe for the host. The game never triggers it, so the
// common library only owns the slot.
class UserClearLogic {};
