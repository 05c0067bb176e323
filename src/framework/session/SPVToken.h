// The virtual-office token store: one OAuth access token per certificate serial in
// QORMADMIN.EFCR (shared with every other writer and reader of that table, so its encoding is
// kept: Base64 of a prefix and the token). Reading warns when the token nears its expiry and
// renews it for the company's master user. Tokens are never written to a trace or a log.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <functional>

namespace qox::session {

// The prefixes of stored access and refresh tokens: DBParams.ini, section "EFACTURA", keys
// "PrefixToken" and "PrefixRefreshToken" (with built-in defaults).
QString PrefixTokenSPV();
QString PrefixRefreshTokenSPV();

// The renewal by the e-invoice client (installed by the e-invoicing code): true with the new
// access token, refresh token and expiry (a day number); false with the client's error text.
struct ReinnoireTokenSPV {
    QString token;
    QString refreshToken;
    qint64 expira = 0;
    QString eroare;
};
using ReinnoiesteTokenSPV = std::function<bool(const QString& refreshToken, ReinnoireTokenSPV&)>;
void SetReinnoiesteTokenSPV(ReinnoiesteTokenSPV renew);

// The access token of a certificate (empty when none), after the expiry checks.
QString GetSPVToken(db::TQormSQLConnection& connection, const QString& serie);
// Renews a JWT token; the days left after the renewal (`zile` when it failed).
int RefreshSPVToken(const QString& serie, int zile, const QString& refreshToken, QString& token);
// Stores the tokens of a certificate and makes the token current in the constants object.
void SaveSPVToken(const QString& serie, const QString& token, const QString& refreshToken,
                  qint64 expira, const QString* extra = nullptr);

}  // namespace qox::session
