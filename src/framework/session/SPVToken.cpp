#include "framework/session/SPVToken.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/ServerCall.h"
#include "platform/data/Field.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QDate>
#include <cmath>
#include <limits>

namespace qox::session {

namespace {

ReinnoiesteTokenSPV reinnoieste;

const QString Caption = QStringLiteral("SEMNATURA ELECTRONICA SPV");

QString Setare(const QString& key, const QString& implicit) {
    const rtl::IniFile ini(rtl::ProgramFilePath(QStringLiteral("DBParams.ini")));
    return ini.ReadString(QStringLiteral("EFACTURA"), key, implicit);
}

QString Decode(const QString& stored, const QString& prefix) {
    return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())).mid(prefix.size());
}

QString Encode(const QString& prefix, const QString& token) {
    return QString::fromLatin1((prefix + token).toUtf8().toBase64());
}

int ZilePana(const QDate& date) { return int(QDate::currentDate().daysTo(date)); }

void Mesaj(const QString& text, ui::DialogKind kind, const QString& caption = Caption) {
    ui::MultiLangMsgDlg(text, caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

}  // namespace

QString PrefixTokenSPV() { return Setare(QStringLiteral("PrefixToken"), QStringLiteral("QOX-AT:")); }
QString PrefixRefreshTokenSPV() {
    return Setare(QStringLiteral("PrefixRefreshToken"), QStringLiteral("QOX-RT:"));
}

void SetReinnoiesteTokenSPV(ReinnoiesteTokenSPV renew) { reinnoieste = std::move(renew); }

QString GetSPVToken(db::TQormSQLConnection& connection, const QString& serie) {
    const QString key = serie.trimmed();
    db::TQormDBSQLTable query(&connection);
    query.SetSQL(QStringLiteral(
        "SELECT field2, field3, field4, field5, field6 FROM QORMADMIN.EFCR WHERE field1 = :SERIE"));
    query.ParamByName(QStringLiteral("SERIE")).SetAsString(key);
    query.Open();
    if (query.IsEmpty()) {
        ui::TraceMsg("Nu gasesc TOKEN pentru serie certificat: \"" + key + "\"");
        return {};
    }
    QString text = query.FieldByName(QStringLiteral("field5")).AsString();
    const bool jwt = !text.isEmpty();
    if (!jwt) text = query.FieldByName(QStringLiteral("field2")).AsString();
    if (text.isEmpty()) {
        ui::TraceMsg("TOKEN NULL pentru serie certificat: \"" + key + "\"");
        return {};
    }
    QString token = Decode(text, PrefixTokenSPV());
    if (jwt) {
        const QDate expira = query.FieldByName(QStringLiteral("field4")).AsDateTime().date();
        int zile = ZilePana(expira);
        if (zile < 7 && EsteMaster)
            zile = RefreshSPVToken(key,
                                   zile,
                                   Decode(query.FieldByName(QStringLiteral("field6")).AsString(),
                                          PrefixRefreshTokenSPV()),
                                   token);
        if (zile < 1)
            Mesaj(QStringLiteral("TOKEN curent a EXPIRAT !##Generati un TOKEN nou!"),
                  ui::DialogKind::Error);
        else if (zile < 7)
            Mesaj("Mai sunt doar " + QString::number(zile) +
                      " zile pana la expirare TOKEN curent!##Generati un TOKEN nou!",
                  ui::DialogKind::Warning);
    } else if (ZilePana(QDate(2024, 5, 31)) < 1) {
        Mesaj(QStringLiteral("##Incepand cu data de 31.05.2024 nu se mai pot folosi token-uile "
                             "de tip OPAQUE.##Generati un TOKEN nou, tip JWT!"),
              ui::DialogKind::Warning);
    }
    return token;
}

int RefreshSPVToken(const QString& serie, int zile, const QString& refreshToken, QString& token) {
    ReinnoireTokenSPV nou;
    const bool ok = reinnoieste && reinnoieste(refreshToken, nou);
    if (!ok) {
        Mesaj(reinnoieste ? nou.eroare : QStringLiteral("Clientul eFactura nu este disponibil"),
              ui::DialogKind::Error, QStringLiteral("Refresh token ERROR"));
        return zile;
    }
    SaveSPVToken(serie, nou.token, nou.refreshToken, nou.expira);
    const int ramase = ZilePana(rtl::SerialToDate(double(nou.expira)));
    if (ramase > 7) token = nou.token;
    return ramase;
}

void SaveSPVToken(const QString& serie, const QString& token, const QString& refreshToken,
                  qint64 expira, const QString* extra) {
    if (token.isEmpty() || refreshToken.isEmpty()) return;
    const QString codat = Encode(PrefixTokenSPV(), token);
    const QString codatRefresh = Encode(PrefixRefreshTokenSPV(), refreshToken);
    if (codat.isEmpty() || codatRefresh.isEmpty()) return;
    struct Current {
        QString value;
        ~Current() {
            if (TKConst* k = GlobalKConst()) k->SetSPV_Token(value);
        }
    } current{token + "/"};
    if (expira < std::numeric_limits<int>::min() || expira > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    TServerCall call(nullptr, QStringLiteral("qormadmin.pkg_userfirme.PersistFieldsT"),
                     TServerCall::Procedure);
    call.Text(0, serie).Text(1, codat).Text(2, codatRefresh).Int(3, expira);
    if (extra) call.Text(4, *extra);
    call.Exec();
}

}  // namespace qox::session
