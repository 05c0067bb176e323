// The login window, as its logic: the users it offers (the active users, the names of
// "Defaults.Ini"), the checks made before the connection is tried (user name, inactive or
// server-reserved users, password expiry, forced password change, another session of the
// same user) and the lock screen. TQoLogClass::UserLogOn runs it; the window layer shows it
// (LoginWindow), and an unattended log-on (user and password given) runs its checks directly.
#pragma once

#include "framework/session/QoLogClass.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qox::session {

class TFrmPasswConfirm;

class TFrmLogin {
public:
    explicit TFrmLogin(TQoLogClass* logOn);

    bool BlocClose = false;
    bool OnlySecure = false;        // lock-screen mode
    bool AsteaptaAprobare = false;  // waiting-for-approval mode
    TQoLogClass* LogOnObj;
    QString AutoPass;
    QString AutoUser;
    std::vector<TUtilizatorActiv> NamesTbl;
    bool UseNume;  // marker file "LoginWithNames.dat"

    // The active users of QORMADMIN.UTILIZATOR, sorted: display names with UseNume, else user
    // names.
    QStringList GetUserList();
    // What the user combo offers and which user it proposes; whether the user may be changed.
    struct Oferta {
        QStringList users;
        QString proposed;
        bool lockUser = false;
    };
    Oferta OfertaUtilizatori(const QStringList& userList) const;

    // The close query with the window's modal result and the typed texts: false keeps the
    // window open (BlocClose set).
    bool CloseQuery(int modalResult, const QString& userText, const QString& password);

    // The user check: inactive, days left of the password, forced change, another session.
    struct Verificare {
        bool inactiv = false;
        int zile = 9999;
        bool parolaNoua = false;
        bool altaSesiune = false;
        QString firmaAltaSesiune;
    };
    Verificare VerificaUser(const QString& user);
    // The forced password change: the confirmation window (through the window layer) and the
    // change on the server.
    void SchimbaParola(const QString& user, const QString& password);

private:
    bool VerificariInainteDeConectare(const QString& user, const QString& password);
};

// The window layer's login window: shows it modally and answers its modal result (OK only
// after CloseQuery allowed the close).
inline std::function<int(TFrmLogin&)> LoginWindow;
// The window layer's password confirmation window: answers OK when the user chose a password.
inline std::function<int(TFrmPasswConfirm&)> PasswConfirmWindow;

// The lock screen: the login window in lock-screen mode, shown modally until the session's
// password is typed (the window layer covers the locked window while it shows).
void ShowLockLogin(TQoLogClass* logOn);

// The last user and password typed (in memory only).
inline QString UltimulUser;
inline QString UltimaParola;

}  // namespace qox::session
