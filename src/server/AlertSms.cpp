// The SMS step of a list alert: the alert's SQL run on the company database, one SMS per row to
// the row's SMSTO number (the row's REZULTAT as the text when the result has that column, else
// the alert's message), through the provider of the company's setting "ProviderSMS".
#include "platform/rtl/Exceptions.h"
#include "server/AlertRun.h"
#include "server/RequestValues.h"
#include "server/SendSMS.h"
#include "server/ServerLog.h"

#include <QRegularExpression>

namespace qox::server {

namespace {

// The query without the semicolons and blanks that may end it, so that it can stand inside
// another one.
QString FaraTerminator(const QString& sql) {
    static const QRegularExpression end(QStringLiteral("[\\s;]+$"));
    return QString(sql).remove(end);
}

}  // namespace

bool TSyncDoAlerta::SMSAlert(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    db::TQormDBSQLTable numere(&c), randuri(&c);
    try {
        const QString sql = FaraTerminator(run.Text("SQL"));
        numere.SetSQL(QStringLiteral("SELECT DISTINCT SMSTo from ( ") + sql +
                      QStringLiteral(") a_pg where coalesce(SMSTo, '?') <> '?'"));
        numere.Open();
        randuri.SetSQL(sql);
        randuri.Open();
        randuri.AddIndex(QStringLiteral("SMSTO"), QStringLiteral("SMSTO"));
        randuri.SetIndexName(QStringLiteral("SMSTO"));
        run.resultCount = randuri.RecordCount();
        LogPas(QStringLiteral("]  SMSAlert: numere de telefon (SMSTO) = ") +
               QString::number(numere.RecordCount()) + QStringLiteral(", randuri = ") +
               QString::number(randuri.RecordCount()));
        if (numere.RecordCount() == 0) return true;
        if (!GetCredentialeSMS(run)) {
            LogPas(QStringLiteral("]  SMSAlert: constantele SMS nu sunt setate"));
            return false;
        }
        LogPas(QStringLiteral("]  SMSAlert: ProviderSMS = ") + QString::number(run.providerSMS) +
               QStringLiteral(" (1 Orange, 2 Advert, 3 Notifica)"));
        const data::Field* rezultat = randuri.FindField(QStringLiteral("REZULTAT"));
        bool ok = true;
        for (numere.First(); !numere.Eof(); numere.Next()) {
            const QString numar = numere.Fields(0).AsString();
            randuri.SetRange({numar}, {numar});
            for (randuri.First(); !randuri.Eof(); randuri.Next()) {
                const QString mesaj =
                    rezultat ? (rezultat->IsNull() ? QString() : rezultat->AsString())
                             : run.Text("CUSTOMMESSAGE");
                if (!TrimiteSMS(run, numar, mesaj)) ok = false;
            }
        }
        if (run.areTelefoane) {
            randuri.CancelRange();
            LogPas(QStringLiteral("]  SMSAlert: telefoanele din ALERTE0 (") + run.telefoane +
                   QStringLiteral(") nu primesc SMS - se trimite doar pe coloana SMSTO"));
        }
        return ok;
    } catch (const std::exception& e) {
        LogPas(QStringLiteral("]  SMSAlert: ") + MessageOf(e));
        ListaErori << QStringLiteral("Eroare SMSAlert : ") + MessageOf(e);
        return false;
    }
}

bool TSyncDoAlerta::GetCredentialeSMS(Run& run) {
    db::TQormSQLConnection& c = *run.connection;
    auto constanta = [&](const char* simbol) {
        return GetValConstanta(QLatin1String(simbol), run.anMaxim, run.lunaMaxima, c);
    };
    run.providerSMS = StrToIntDef0(constanta("ProviderSMS"));
    if (run.providerSMS == 0) {
        ListaErori << QStringLiteral("Nu ai setat constanta  \"ProviderSMS\" ");
        return false;
    }
    if (run.providerSMS < 1 || run.providerSMS > 3) {
        ListaErori << QStringLiteral("Valoare eronata pentru constanta  \"ProviderSMS\" ");
        return false;
    }
    std::vector<std::pair<const char*, QString*>> necesare;
    if (run.providerSMS == 1)
        necesare = {{"OrangeAuthKey", &run.orangeAuthKey}, {"OrangeUserName", &run.orangeUserName}};
    else if (run.providerSMS == 2)
        necesare = {{"AdvertAuthKey", &run.advertAuthKey}};
    else
        necesare = {{"NotificaAuthKey", &run.notificaAuthKey},
                    {"NotificaAPISecret", &run.notificaAPISecret}};
    bool ok = true;
    for (const auto& [simbol, valoare] : necesare) {
        *valoare = constanta(simbol);
        if (valoare->isEmpty()) {
            ListaErori << QStringLiteral("Nu ai setat constanta  \"") + QLatin1String(simbol) +
                              QStringLiteral("\" ");
            ok = false;
        }
    }
    return ok;
}

bool TSyncDoAlerta::TrimiteSMS(Run& run, const QString& numar, const QString& mesaj) {
    TSendSMS sender;
    sender._Telefon = numar;
    sender._Mesaj = mesaj;
    bool sent = false;
    switch (run.providerSMS) {
        case 1:
            sender.OrangeSMS_Credentials._AuthKey = run.orangeAuthKey;
            sender.OrangeSMS_Credentials._UserName = run.orangeUserName;
            sender.OrangeSMS_Credentials._Sender = QStringLiteral("1876");
            sent = sender.DoSendSMS_Orange();
            break;
        case 2:
            sender.AdvertSMS_Credentials._AuthKey = run.advertAuthKey;
            sent = sender.DoSendSMS_Advert();
            break;
        default:
            sender.NotificaSMS_Credentials._API_Key = run.notificaAuthKey;
            sender.NotificaSMS_Credentials._API_Secret = run.notificaAPISecret;
            sent = sender.DosendSMS_Notifica();
            break;
    }
    if (sent) {
        LogPas(QStringLiteral("]  SMS ") + numar + QStringLiteral(": trimis"));
    } else {
        ListaErori << sender._ErrorSMS;
        LogPas(QStringLiteral("]  SMS ") + numar + QStringLiteral(": eroare ") + sender._ErrorSMS);
    }
    return sent;
}

}  // namespace qox::server
