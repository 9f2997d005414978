#pragma once

// The common library's bridge to the host's Facebook app-events client. The game reaches it
// only through the analytics trackers, which add its event and deep-link operations; until
// then it carries nothing.
class FacebookLogic {};
