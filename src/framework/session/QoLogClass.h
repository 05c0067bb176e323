// TQoLogClass: the session of an interactive run. It holds the connection the user works on
// (the application connection), the user's name, password and ids, the working company and its
// schema, and the events by which the windows follow a change. The company log-on copies the
// company's identity into the connection's session variables, switches the connection to the
// company schema and tells the server-side session (PKG_GLOBALS of the company schema,
// PKG_USERFIRME of QORMADMIN) who works, in which company, sub-unit and month.
// The set-on-server family also prepares any further connection of the same session
// (AplicaSchimbariSesiune). Main thread only.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace qox::data {
class DataSet;
}

namespace qox::session {

// Process-wide cells of the log-on.
inline bool LogOnFacut = false;          // set by every company log-on and every UserLogOn
inline bool SesiuneSecundara = false;    // the user chose to go on beside another session
inline QString UserNameCurent;           // copy of the user name
inline QString ParolaCurenta;            // the typed password, in memory only
inline qint64 UserIdCurent = 0;          // copies of the user id
inline qint64 GrupUtilizator = 0;        // the user's group (PKG_USERFIRME.GETUSERGRUP)
inline qint64 CodSetListe = 0;           // the user's list set and its name
inline QString DenSetListe;
inline QString FirmaPrescCurenta;        // the company short name (its schema)
inline bool FirmaRetail = false;         // the company is a retail company
inline qint64 GestiuneMasterSubunitate = 0;
inline QString SufixFolderFirmaUser;     // schema + "\" + user + "\"
inline bool FaraMesajeSQL = false;       // the user's NOSQLMSG
inline QStringList TexteFirma;           // per-company texts, emptied at every log-on
// The program version and build text the server is told.
inline const QString VersiuneProgram = QStringLiteral("26,112");
inline const QString BuildProgram = QStringLiteral("/3 64bit");

// An active user of the login window: user name, display name, code.
struct TUtilizatorActiv {
    QString Username;
    QString Nume;
    qint64 Cod = 0;
};

// A row of the company queries, read by column name without regard to case.
class TRandFirma {
public:
    explicit TRandFirma(const data::DataSet& row);
    bool Has(const QString& column) const;
    QString Text(const QString& column) const;
    qint64 Int(const QString& column) const;  // 0 when null or no number
    double Float(const QString& column) const;

private:
    QStringList names_;
    QList<QVariant> values_;
};

// The company queries (the user id is written as a number).
QString FirmaImplicitaSQL(qint64 userId);
QString ListaFirmeSQL(qint64 userId);

// The answers the company choice needs from the window layer; absent: the first offered row.
struct AlegereFirma {
    // The rows' DenFirma (and Version when given), the current one offered; -1 when cancelled.
    std::function<int(const QStringList& firme, const QStringList& versiuni, int curenta)> Alege;
};

class TQoLogClass {
public:
    using Notify = std::function<void(TQoLogClass&)>;

    explicit TQoLogClass(db::TQormSQLConnection* connection);

    db::TQormSQLConnection& Connection() const { return *FConnection; }

    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& value);
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& value);
    const QString& FirmaLucru() const { return FFirmaLucru; }
    void SetFirmaLucru(const QString& value);
    const QString& SkemaFirma() const { return FSkemaFirma; }
    // Switches the session to a company schema, or clears it (empty).
    void SetSkemaFirma(const QString& value);
    qint64 UserID() const { return FUserID; }
    void SetUserID(qint64 value);
    qint64 FirmaID() const { return FFirmaID; }
    void SetFirmaID(qint64 value);

    Notify OnUserNameChanged;
    Notify OnFirmaChanged;
    Notify AfterAdminChanged;
    Notify AfterLogOn;
    int Luna_Default = 0;
    int Anul_Default = 0;
    // Shows the progress texts of the log-on (the login window's status label).
    std::function<void(const QString&)> StatusLabel;
    QString NumeUsr;
    AlegereFirma AlegeFirma;

    void SetStatusLabel(const QString& text);

    // The interactive log-on: the regional check, the login window (or, with a user and a
    // password given, its checks without a window), the company, the user's rights. True when
    // a user and a company were logged on.
    bool UserLogOn(bool asteapta, const QString& p, const QString& u);

    // Connects the session's connection as a user (the login window's OK): true when
    // connected and a company was chosen. The password is used, never logged.
    // `names` are the login window's active users; with `useNume` the typed text is a display
    // name.
    bool ConnectUser(const QString& user, const QString& password,
                     const std::vector<TUtilizatorActiv>& names = {}, bool useNume = false);
    void UserLogOff();

    // Company log-on.
    bool TryFirmaImplicita();
    bool SelectFirmaLucru();
    void LogOnFirma(const TRandFirma& row);
    void SetSubunitImplicita();
    void SetUserOnServer(db::TQormSQLConnection* connection = nullptr);
    void SetCodFirmaOnServer(db::TQormSQLConnection* connection = nullptr);
    void SetGrants(const QString& userName, const QString& firmaName);
    void SetSubunitOnServer(bool forListe, db::TQormSQLConnection* connection);
    void SetUserNameOnServer(const QString& value, db::TQormSQLConnection* connection = nullptr);
    void SetFirmaNameOnServer(const QString& value, db::TQormSQLConnection* connection = nullptr);
    void SetLongFirmaNameOnServer(const QString& value,
                                  db::TQormSQLConnection* connection = nullptr);
    void SetExeVersionOnServer();
    void SetFirmaIDOnAdmin();
    void SetUserInfo();
    // Brings a connection up to date with the session (for a pooled connection only the parts
    // whose change flag is set).
    void AplicaSchimbariSesiune(db::TQormSQLConnection& connection);

private:
    bool SelectFirmaInitiala();
    void Eroare(const QString& text);
    // One value sent to a PKG_GLOBALS setter; a failure shows `eroare` (none: ignored).
    void TrimiteValoare(db::TQormSQLConnection& c, const QString& procedura,
                        const QVariant& valoare, bool commit, const QString& eroare);

    db::TQormSQLConnection* FConnection;
    QString FUserName;
    QString FPassword;
    QString FFirmaLucru;
    QString FSkemaFirma;
    qint64 FUserID = 0;
    qint64 FFirmaID = 0;
};

// The session object of the run (created by the main window); none in the server.
TQoLogClass* SesiuneCurenta();
void SetSesiuneCurenta(TQoLogClass* session);

}  // namespace qox::session
