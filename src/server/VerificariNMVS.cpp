#include "server/VerificariNMVS.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/KConst.h"
#include "framework/session/PostgresAddress.h"
#include "platform/net/HttpServer.h"
#include "platform/rtl/Exceptions.h"
#include "server/MaskSecrets.h"
#include "server/NMVS.h"
#include "server/ORMServer.h"
#include "server/RequestValues.h"
#include "server/ResultObj.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>
#include <memory>

namespace qox::server {

namespace {

struct Pachet {
    QString GTIN;
    QString Lot;
    QString DataExpirare;
    QString SerialNumber;
};

bool isSchemaName(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(text).hasMatch();
}

// One request: its result, connection and packs live as long as the call.
class TVerificariNMVS {
public:
    explicit TVerificariNMVS(OutsideCallLimits& outsideCalls) : outsideCalls_(outsideCalls) {}
    net::HttpResponse Run(const QByteArray& body);

private:
    bool DateValideNMVS(const RequestDoc& doc);
    bool ConectareNMVS();
    bool VerificarePachete();
    bool VerificaUnPachet(TNMVS& client, const Pachet& pachet);
    void SalvareNMVS(TNMVS& client, const Pachet& pachet);

    TNMWSResultObj result_;
    QString nume_, skema_, ip_;
    int userId_ = 0;
    std::vector<Pachet> pachete_;
    std::unique_ptr<db::TQormSQLConnection> connection_;
    std::unique_ptr<session::TKConst> constants_;  // of connection_, freed before it
    OutsideCallLimits& outsideCalls_;
};

net::HttpResponse TVerificariNMVS::Run(const QByteArray& body) {
    const RequestDoc doc = RequestDoc::Parse(body);
    LogServer(QString());
    LogServer(LogStamp(QStringLiteral("]  Start VerificariNMVS ")));
    LogServer(QString::fromUtf8(MaskSecrets(body)));
    const bool valid = DateValideNMVS(doc);
    bool verified = false;
    if (valid) {
        const OutsideCallLimits::Slot slot = outsideCalls_.Enter(QStringLiteral("VerificariNMVS"));
        if (slot)
            verified = VerificarePachete();
        else
            result_.AddError(slot.Refusal());
    }
    result_.result = verified ? QStringLiteral("ok") : QStringLiteral("error");
    net::HttpResponse response;
    response.body = result_.ToJson();
    LogServer(LogStamp(QStringLiteral("]  End VerificariNMVS ")));
    LogServer(QString::fromUtf8(AnswerForLog(response.body)));
    return response;
}

bool TVerificariNMVS::DateValideNMVS(const RequestDoc& doc) {
    if (doc.IsBlank()) {
        result_.AddError(QStringLiteral("Structura pachetului este invalida"));
        return false;
    }
    bool valid = true;
    const RequestDoc baza = doc["BazaDeDate"];
    if (baza.IsBlank()) {
        result_.AddError(QStringLiteral("Lipseste obiectul BazaDeDate"));
        valid = false;
    } else {
        nume_ = VarToStrBlank(baza["Nume"]);
        skema_ = VarToStrBlank(baza["Skema"]);
        ip_ = VarToStrBlank(baza["IP"]);
        if (!isSchemaName(skema_)) {
            result_.AddError(QStringLiteral("Nu ai precizat parametrul Skema"));
            valid = false;
        }
        if (!TryStrToInt(VarToStrBlank(baza["UserID"]), userId_) || userId_ == 0) {
            result_.AddError(QStringLiteral("Parametrul UserID este eronat"));
            valid = false;
        }
        if (db::IsPostgreSQL && ip_.isEmpty()) {
            result_.AddError(QStringLiteral("Nu ai precizat IP-ul bazei de date Postgresql"));
            valid = false;
        } else if (!db::IsPostgreSQL && nume_.isEmpty()) {
            result_.AddError(QStringLiteral("Nu ai precizat numele bazei de date"));
            valid = false;
        }
    }
    const RequestDoc nmvs = doc["NMVS"];
    if (nmvs.IsBlank()) {
        result_.AddError(QStringLiteral("Lipseste obiectul NMVS"));
        valid = false;
    } else {
        const bool onePack = nmvs.Value().is_object() && !nmvs.Value().empty();
        for (const RequestDoc& item : onePack ? std::vector<RequestDoc>{nmvs} : nmvs.Items()) {
            Pachet p{VarToStrBlank(item["GTIN"]), VarToStrBlank(item["Lot"]),
                     VarToStrBlank(item["DataExpirare"]), VarToStrBlank(item["SerialNumber"])};
            for (const auto& [value, name] :
                 {std::pair{p.GTIN, "GTIN"}, std::pair{p.Lot, "Lot"},
                  std::pair{p.DataExpirare, "DataExpirare"},
                  std::pair{p.SerialNumber, "SerialNumber"}}) {
                if (!value.isEmpty()) continue;
                result_.AddError(QStringLiteral("Nu ai precizat parametrul ") + QLatin1String(name));
                valid = false;
            }
            pachete_.push_back(p);
        }
    }
    return valid && ConectareNMVS();
}

bool TVerificariNMVS::ConectareNMVS() {
    connection_ = std::make_unique<db::TQormSQLConnection>();
    db::TQormSQLConnection& c = *connection_;
    try {
        c.SetAdmin(skema_);
        c.LoginPrompt = false;
        if (db::IsPostgreSQL) {
            // The application user's password goes only to the database servers of the settings.
            const ServerSettings settings = CurrentServerSettings();
            const QString address = session::AllowedDatabaseServer(ip_, settings.NMVSPortPostgres);
            if (address.isEmpty()) {
                result_.AddError(QStringLiteral("Serverul de baze de date \"%1\" nu este permis")
                                     .arg(ip_));
                return false;
            }
            c.SetParam(QStringLiteral("DriverID"), QStringLiteral("pg"));
            c.SetParam(QStringLiteral("Server"), address);
            c.SetParam(QStringLiteral("Port"), settings.NMVSPortPostgres);
            c.SetParam(QStringLiteral("Database"), settings.NMVSBazaPostgres);
        } else {
            c.SetParam(QStringLiteral("DriverID"), QStringLiteral("Ora"));
            c.SetParam(QStringLiteral("Database"), nume_);
        }
        c.SetParam(QStringLiteral("User_Name"), QStringLiteral("RODODURAVA"));
        c.SetParam(QStringLiteral("Password"),
                   session::GetDBUserPassword({}, QStringLiteral("RODODURAVA")));
        c.Open();
        const QDate today = QDate::currentDate();
        c.VS.g_Subunitate = 2;
        c.VS.g_UserID = userId_;
        c.VS.AnLucru = today.year();
        c.VS.LunaLucru = today.month();
        for (const QString& text :
             SesiuneNMVSTexts(skema_, c.VS.g_UserID, c.VS.AnLucru, c.VS.LunaLucru))
            c.ExecuteDirect(text);
        constants_ = std::make_unique<session::TKConst>(nullptr, &c);
        constants_->QuietMode = true;
    } catch (const std::exception& e) {
        result_.AddError(MessageOf(e));
        return false;
    }
    return true;
}

bool TVerificariNMVS::VerificarePachete() {
    TNMVS_Direct client(false, constants_.get());
    bool ok = true;
    const std::pair<const char*, const QString*> settings[] = {
        {"NMVSCertPath", &client.FCertPath}, {"NMVSCertPassW", &client.FCertPassW},
        {"LUFLocal", &client.FLUFLocal},     {"LUFCentral", &client.FLUFCentral},
        {"LUFPassW", &client.FLUFPassW}};
    for (const auto& [name, value] : settings) {
        if (value->isEmpty()) {
            result_.AddError(QStringLiteral("Nu ai setat constanta cu simbolul : ") +
                             QLatin1String(name));
            ok = false;
            continue;
        }
        const bool secret = value == &client.FCertPassW || value == &client.FLUFPassW;
        LogServer(LogStamp(QStringLiteral("] ") + QLatin1String(name) + QStringLiteral(" =") +
                           (secret ? QStringLiteral("***") : *value)));
    }
    if (ok && !QFileInfo::exists(client.FCertPath)) {
        result_.AddError(QStringLiteral("Nu exista fisierul ") + client.FCertPath);
        ok = false;
    }
    if (!ok) return false;
    for (const Pachet& pachet : pachete_)
        if (!VerificaUnPachet(client, pachet)) ok = false;
    return ok;
}

bool TVerificariNMVS::VerificaUnPachet(TNMVS& client, const Pachet& pachet) {
    TNMVSResult& raspuns = result_.AddResult();
    try {
        const TNMVSSinglePackRec rec{pachet.GTIN, pachet.Lot, pachet.DataExpirare,
                                     QStringLiteral("GTIN"), pachet.SerialNumber};
        const bool answered = client.Do110(rec);
        if (answered) {
            raspuns.Raspuns = client.ResponseMessage;
            raspuns.Status = client.Status;
            raspuns.CodRaspuns = client.ResponseCode;
            raspuns.Motiv = client.Reason;
        } else {
            raspuns.Raspuns = client.MesajEroareSOAP;
            result_.AddError(client.MesajEroareSOAP);
        }
        SalvareNMVS(client, pachet);
        return answered;
    } catch (const std::exception& e) {
        result_.AddError(MessageOf(e));
        return false;
    }
}

void TVerificariNMVS::SalvareNMVS(TNMVS& client, const Pachet& pachet) {
    client.ResponseMessage.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QString skema = connection_->Admin();
    const QString sql =
        QStringLiteral("INSERT INTO ") + skema +
        QStringLiteral(".NMVS (CODNMVS, USERID, SUBUNITATEA, DATAVERIF, GTIN, DATAEXP, LOT, SN, "
                       "SKEMETYPE, MESAJ, CODMESAJ, STATUS, MOTIV, CODFUNCTIE, GLN) VALUES (") +
        db::SqlNextVal(QStringLiteral("SEQ_NMVS_CODNMVS"), skema) +
        QStringLiteral(", :USERID, :SUBUNITATEA, ") + db::SqlCurrentDate() +
        QStringLiteral(", :GTIN, :DATAEXP, :LOT, :SN, 'GTIN', :MESAJ, :CODMESAJ, :STATUS, :MOTIV, "
                       "'G110', :GLN)");
    const QVariantMap values{{"USERID", connection_->VS.g_UserID},
                             {"SUBUNITATEA", connection_->VS.g_Subunitate},
                             {"GTIN", pachet.GTIN},
                             {"DATAEXP", pachet.DataExpirare},
                             {"LOT", pachet.Lot},
                             {"SN", pachet.SerialNumber},
                             {"MESAJ", client.ResponseMessage},
                             {"CODMESAJ", client.ResponseCode},
                             {"STATUS", client.Status},
                             {"MOTIV", client.Reason},
                             {"GLN", client.GLNLocal()}};
    try {
        connection_->ExecSQL(sql, values);
    } catch (const std::exception& e) {
        // The verification stands without its row; the log keeps why it was not written.
        LogServer(LogStamp(QStringLiteral("] VerificariNMVS: randul din NMVS nu a fost scris: ") +
                           MessageOf(e)));
    }
}

}  // namespace

QStringList SesiuneNMVSTexts(const QString& skema, qint64 userId, int an, int luna) {
    const QString block = QStringLiteral("begin <perform> ") + skema;
    QStringList texts;
    texts << block + QStringLiteral(".pkg_globals.SetUserid      (<NULL>") +
                 QString::number(userId) + QStringLiteral("); end;");
    if (!db::IsPostgreSQL) texts << QStringLiteral("COMMIT");
    texts << block + QStringLiteral(".pkg_globals.SetFirmaName   (<NULL>'") + skema +
                 QStringLiteral("'); end;");
    if (!db::IsPostgreSQL) texts << QStringLiteral("COMMIT");
    texts << block + QStringLiteral(".pkg_globals.SetLunaLucru   (<NULL>") + QString::number(an) +
                 QLatin1Char(',') + QString::number(luna) + QStringLiteral(",1); end;");
    return texts;
}

void RegisterVerificariNMVS(TORMServer& server) {
    server.RegisterMethod(QStringLiteral("VerificariNMVS"), [&server](const QByteArray& body) {
        return TVerificariNMVS(server.OutsideCalls()).Run(body);
    });
}

}  // namespace qox::server
