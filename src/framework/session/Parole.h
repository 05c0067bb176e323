// The password windows, as their logic: TFrmPassword asks a person's password (optionally
// twice) and gives back only its fingerprint (MD5Text of the password and the person's code),
// optionally refusing one that another person already uses; TFrmPasswConfirm lets a user of
// the application choose a new password under the complexity policy of QORMADMIN.PASSCFG.
// The windows themselves come with the window layer; these classes hold what they decide.
#pragma once

#include "framework/db/QormSQLConnection.h"

#include <QString>

namespace qox::data {
class DataSet;
}

namespace qox::session {

class TFrmPassword {
public:
    void SetPassword(bool confirm, const QString& extra);
    // OK with the typed texts: false (after its message) while the window must stay open.
    bool Ok(const QString& password, const QString& confirmation);
    void Cancel() { m_sPassw = QStringLiteral("?"); }
    void Sterge() { m_sPassw.clear(); }
    // The fingerprint on OK, "?" after Cancel, empty after the delete button.
    const QString& GetPasswword() const { return m_sPassw; }

    bool Confirm = false;
    QString Extra;
    bool checkUniqueness = false;
    // The persons (CodPers, Accmas the stored fingerprint) for the uniqueness test.
    data::DataSet* dsPers = nullptr;

private:
    bool Unica(const QString& password);
    QString m_sPassw;
};

class TFrmPasswConfirm {
public:
    // Reads the policy on the connection (none, or a failure: the defaults).
    TFrmPasswConfirm(db::TQormSQLConnection* connection, bool verOldPass, int userDet);

    void SetPassword(const QString& password) { m_sPassw = password; }
    // The explanation of the policy shown beside the edits.
    QString Explicatie() const;
    // A change of a new-password edit starts the lenience count again.
    void ParolaSchimbata() { TryCnt = TryIni; }
    // OK with the typed texts: false (after its message) while the window must stay open.
    bool Ok(const QString& password, const QString& confirmation, const QString& nume = {},
            const QString& username = {}, const QString& oldPass = {});
    // Which keys an edit accepts: the new password, the user name, the name.
    enum class Camp { Parola, Username, Nume };
    static bool AcceptaTasta(Camp camp, QChar key);

    QString GetPasswword() const { return m_sPassw; }
    QString GetNume() const { return m_Nume; }
    QString GetUsername() const { return m_Username; }
    QString GetOldPass() const { return m_OldPass; }
    int GetZileMax(int oldValue) const;

    bool b_VerOldPass;
    int n_UserDet;
    int n_UC = 2, n_lc = 2, n_num = 2, n_cs = 2, n_min = 8;
    int TryPas = 1, TryIni = 0, TryCnt = 0, TryMax = 3, ZileMax = 0;

private:
    QString m_sPassw, m_Nume, m_Username, m_OldPass;
};

inline const QString CaractereSpeciale = QStringLiteral("@#$%^~*-+<=>()[]{}:;,._|?");
// A random password of 15 characters with at least two of each class, not starting with a
// special character.
QString GenerateRandomPassword();

}  // namespace qox::session
