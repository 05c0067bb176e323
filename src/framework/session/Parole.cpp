#include "framework/session/Parole.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/Utilitare.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

#include <QRandomGenerator>

namespace qox::session {

namespace {

void Eroare(const QString& text, const QString& caption = {}) {
    ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

bool Litera(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Cifra(QChar c) { return c >= '0' && c <= '9'; }

}  // namespace

void TFrmPassword::SetPassword(bool confirm, const QString& extra) {
    Confirm = confirm;
    Extra = extra;
}

bool TFrmPassword::Unica(const QString& password) {
    if (!dsPers) return true;
    if (!dsPers->Active()) dsPers->Open();
    int found = 0;
    QString cod;
    for (dsPers->First(); !dsPers->Eof(); dsPers->Next()) {
        const QString codPers = dsPers->FieldByName(QStringLiteral("CodPers")).AsString();
        if (MD5Text(password + codPers) ==
            dsPers->FieldByName(QStringLiteral("Accmas")).AsString()) {
            ++found;
            cod = codPers;
        }
    }
    return found == 0 || (found == 1 && cod == Extra);
}

bool TFrmPassword::Ok(const QString& password, const QString& confirmation) {
    if (password.isEmpty()) {
        Eroare(QStringLiteral("Introduceti parola"));
        return false;
    }
    if (Confirm) {
        if (confirmation.isEmpty()) {
            Eroare(QStringLiteral("Confirmati parola"));
            return false;
        }
        if (MD5Text(confirmation + Extra) != MD5Text(password + Extra)) {
            Eroare(QStringLiteral("Reconfirmati parola"));
            return false;
        }
    }
    if (checkUniqueness && !Unica(password)) {
        Eroare(QStringLiteral("Atentie!# Aceasta parola mai exista la alt utilizator!# Nu se poate salva"));
        return false;
    }
    m_sPassw = MD5Text(password + Extra);
    return true;
}

TFrmPasswConfirm::TFrmPasswConfirm(db::TQormSQLConnection* connection, bool verOldPass,
                                   int userDet)
    : b_VerOldPass(verOldPass), n_UserDet(userDet) {
    if (connection) {
        try {
            db::TQormDBSQLTable q(connection);
            auto max = [](int cod) {
                return QStringLiteral("COALESCE((SELECT MAX(VALCFG) FROM QORMADMIN.PASSCFG WHERE "
                                      "CODCFG = %1), 0)")
                    .arg(cod);
            };
            q.SetSQL("SELECT GREATEST(" + max(1) + ", 2) MinUpperCase, GREATEST(" + max(2) +
                     ", 2) MinLowerCase, GREATEST(" + max(3) + ", 2) MinNumericC, GREATEST(" +
                     max(4) + ", 2) MinSpecialC, GREATEST(" + max(5) + ", 8) MinLength, " +
                     max(6) + " TryBypass, " + max(7) + " ZileMax");
            q.Open();
            n_UC = q.FieldByName(QStringLiteral("MinUpperCase")).AsInteger();
            n_lc = q.FieldByName(QStringLiteral("MinLowerCase")).AsInteger();
            n_num = q.FieldByName(QStringLiteral("MinNumericC")).AsInteger();
            n_cs = q.FieldByName(QStringLiteral("MinSpecialC")).AsInteger();
            n_min = q.FieldByName(QStringLiteral("MinLength")).AsInteger();
            const int bypass = q.FieldByName(QStringLiteral("TryBypass")).AsInteger();
            if (bypass != 0)
                TryMax = bypass;
            else
                TryPas = 0;
            ZileMax = q.FieldByName(QStringLiteral("ZileMax")).AsInteger();
        } catch (const std::exception&) {
        }
    }
    if (MarkerFileExists(QStringLiteral("PassOK.dat"), false)) TryIni = TryMax;
    TryCnt = TryIni;
}

QString TFrmPasswConfirm::Explicatie() const {
    QString text = QStringLiteral(
        "Restrictii\n - sa aiba o lungime cuprinsa intre #min# si 30 de caractere\n - primul "
        "caracter trebuie sa fie litera sau cifra\n - sa contina minim \n      #UC# litere mari, "
        "#lc# litere mici, #num# cifre \n      si #cs# caractere speciale\n - caractere speciale "
        "permise: \n      @ # $ % ^ ~ * - + < = > ( ) [ ] { } : ; , . _ | ?");
    text.replace(QLatin1String("#UC#"), QString::number(n_UC));
    text.replace(QLatin1String("#lc#"), QString::number(n_lc));
    text.replace(QLatin1String("#num#"), QString::number(n_num));
    text.replace(QLatin1String("#cs#"), QString::number(n_cs));
    text.replace(QLatin1String("#min#"), QString::number(n_min));
    return text;
}

bool TFrmPasswConfirm::Ok(const QString& password, const QString& confirmation,
                          const QString& nume, const QString& username, const QString& oldPass) {
    if (password.isEmpty()) return Eroare(QStringLiteral("Introdu parola")), false;
    if (confirmation.isEmpty()) return Eroare(QStringLiteral("Confirma parola")), false;
    if (password != confirmation) return Eroare(QStringLiteral("Reintrodu parola")), false;
    if (password.size() > 30) return Eroare(QStringLiteral("Maxim 30 caractere")), false;
    int upper = 0, lower = 0, digits = 0, special = 0;
    for (QChar c : password) {
        if (c >= 'A' && c <= 'Z') ++upper;
        else if (c >= 'a' && c <= 'z') ++lower;
        else if (Cifra(c)) ++digits;
        else if (CaractereSpeciale.contains(c)) ++special;
        else return Eroare(QStringLiteral("Parola contine caractere invalide")), false;
    }
    if (CaractereSpeciale.contains(password[0]))
        return Eroare(QStringLiteral("Primul caracter trebuie sa fie o litera")), false;
    const bool complexa = upper >= n_UC && lower >= n_lc && digits >= n_num && special >= n_cs &&
                          password.size() >= n_min;
    if (!complexa && TryCnt < TryMax) {
        Eroare(QStringLiteral("Parola nu respecta criteriile de complexitate"));
        TryCnt += TryPas;
        if (TryPas == 0 || TryCnt < TryMax) return false;
    }
    m_sPassw = password;
    m_Nume = nume;
    m_Username = username;
    m_OldPass = oldPass;
    return true;
}

bool TFrmPasswConfirm::AcceptaTasta(Camp camp, QChar key) {
    const ushort c = key.unicode();
    if (c == 8 || c == 13 || c == 27) return true;
    bool ok = false;
    switch (camp) {
        case Camp::Parola: ok = Litera(key) || Cifra(key) || CaractereSpeciale.contains(key); break;
        case Camp::Username: ok = Litera(key) || Cifra(key); break;
        case Camp::Nume: ok = Litera(key) || key == ' '; break;
    }
    if (!ok)
        Eroare(QStringLiteral("Caracter invalid!"), "[ " + QString(key) + " ]");
    return ok;
}

int TFrmPasswConfirm::GetZileMax(int oldValue) const {
    int v = oldValue < 0 ? 0 : oldValue;
    if (ZileMax != 0 && v > ZileMax) v = ZileMax;
    if (v == 0 && ZileMax != 0) v = ZileMax;
    return v;
}

QString GenerateRandomPassword() {
    QRandomGenerator* r = QRandomGenerator::system();
    const QString digits = QStringLiteral("0123456789");
    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString* classes[] = {&digits, &lower, &upper, &CaractereSpeciale};
    int counts[4] = {0, 0, 0, 0};
    QString password;
    auto add = [&](int cls) {
        const QString& set = *classes[cls];
        password += set[int(r->bounded(quint32(set.size())))];
        ++counts[cls];
    };
    add(int(r->bounded(3u)));
    int extra = 0;
    while (extra < 7) {
        const int cls = int(r->bounded(4u));
        if (counts[cls] >= 2) ++extra;
        add(cls);
    }
    for (int cls = 0; cls < 4; ++cls)
        while (counts[cls] < 2) add(cls);
    return password;
}

}  // namespace qox::session
