// Small utilities of the session: the check of the user's constants on the server.
#pragma once

namespace qox::session {

// PKG_GLOBALS.CHECK_CONSTANTE_USER on the application connection; a failure only warns.
void CheckConstanteUser();

}  // namespace qox::session
