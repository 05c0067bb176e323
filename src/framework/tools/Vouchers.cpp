#include "framework/tools/Vouchers.h"

#include "framework/session/KConst.h"
#include "platform/data/Bcd.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace qox::tools {
namespace {

const QString CR2 = QStringLiteral("\r\r");

enum class Server { Cadou, Returo };

QString Setare(session::TKConst& k, const char* simbol) {
    return k.AsString(QString::fromLatin1(simbol), true).trimmed();
}

void Mesaj(const QString& text, ui::DialogKind kind) {
    ui::MultiLangMsgDlg(text, QString(), kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

// One POST of the voucher server: the answer's JSON object, or nothing when the answer is not
// an object. Errors of the exchange reach the caller.
std::optional<QJsonObject> Trimite(session::TKConst& k, Server server, const char* metoda,
                                   const QJsonObject& request) {
    const QString host = Setare(k, server == Server::Cadou ? "IPVoucherC" : "IPConsultSGR");
    const QString port = Setare(k, server == Server::Cadou ? "PortVoucherC" : "PORTConsultSGR");
    net::HttpClientRequest http;
    http.method = "POST";
    http.url = QStringLiteral("http://%1:%2/datasnap/rest/tservermethods/\"%3\"")
                   .arg(host, port, QString::fromLatin1(metoda));
    http.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                    {"Accept-Charset", "UTF-8, *;q=0.8"},
                    {"Content-Type", "application/json"}};
    http.body = QJsonDocument(request).toJson(QJsonDocument::Compact);
    http.timeoutMs = 60000;
    const net::HttpClientResponse answer = net::HttpSend(http);
    QString text = QString::fromUtf8(answer.body);
    if (server == Server::Returo) text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

QString Eroare(const std::exception& e) {
    return QString::fromUtf8(e.what()).replace(QLatin1String("\n"), CR2);
}

QString Text(const QJsonObject& o, const char* membru) {
    const QJsonValue v = o.value(QLatin1String(membru));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QString ListaErori(const QJsonObject& o, const QString& separator) {
    QString text;
    for (const QJsonValue& e : o.value(QLatin1String("ErrorList")).toArray())
        text += e.toVariant().toString() + separator;
    return text;
}

}  // namespace

std::unique_ptr<data::MemTable> TabelaInfoVoucherCadou() {
    auto t = std::make_unique<data::MemTable>();
    for (const char* name : {"BarCode", "Status"})
        t->GetFieldDefs().push_back({QString::fromLatin1(name), data::FieldType::String, 50});
    for (const char* name : {"DataStart", "DataStop", "DataUtil"})
        t->GetFieldDefs().push_back({QString::fromLatin1(name), data::FieldType::String, 10});
    t->GetFieldDefs().push_back({QStringLiteral("Valoare"), data::FieldType::Float});
    t->CreateDataSet();
    return t;
}

bool ConsultaVoucherCadou(const QJsonObject& request, std::unique_ptr<data::MemTable>& info,
                          session::TKConst* kconst) {
    try {
        const auto answer =
            Trimite(session::GetKConst(kconst), Server::Cadou, "InfoVoucherCadou", request);
        if (!answer || Text(*answer, "result") != QLatin1String("ok")) return false;
        info = TabelaInfoVoucherCadou();
        for (const QJsonValue& v : answer->value(QLatin1String("InfoVouchere")).toArray()) {
            const QJsonObject o = v.toObject();
            info->Append();
            info->FieldByName(QStringLiteral("BarCode")).SetAsString(Text(o, "BarCode"));
            info->FieldByName(QStringLiteral("Status")).SetAsString(Text(o, "Status"));
            info->FieldByName(QStringLiteral("DataStart")).SetAsString(Text(o, "DataActivarii"));
            info->FieldByName(QStringLiteral("DataStop")).SetAsString(Text(o, "DataExpirarii"));
            info->FieldByName(QStringLiteral("DataUtil")).SetAsString(Text(o, "DataUtilizarii"));
            QString valoare = Text(o, "Valoare");
            const int punct = valoare.indexOf(QLatin1Char('.'));
            if (punct >= 0) valoare[punct] = QLatin1Char(',');
            double numar = 0;
            if (rtl::TryStrToFloat(valoare, numar))
                info->FieldByName(QStringLiteral("Valoare")).SetAsFloat(numar);
            info->Post();
        }
        return true;
    } catch (const std::exception& e) {
        Mesaj(QStringLiteral("Eroare consultare voucher ") + CR2 + Eroare(e), ui::DialogKind::Error);
        return false;
    }
}

QString GetStatusVoucherCadou(const QString& barCode, session::TKConst* kconst) {
    std::unique_ptr<data::MemTable> info;
    if (!ConsultaVoucherCadou(QJsonObject{{QStringLiteral("BarCode"), QJsonArray{barCode}}}, info,
                              kconst))
        return QStringLiteral("Eroare RestServer");
    return info->RecordCount() == 0 ? QString()
                                    : info->FieldByName(QStringLiteral("Status")).AsString();
}

bool ActualizeazaVoucherCadou(const QJsonObject& request, QString& eroare,
                              session::TKConst* kconst) {
    try {
        const auto answer =
            Trimite(session::GetKConst(kconst), Server::Cadou, "UpdateVoucherCadou", request);
        if (!answer) return false;
        if (Text(*answer, "result") == QLatin1String("ok")) return true;
        eroare = QStringLiteral("Eroare update voucher cadou !") +
                 ListaErori(*answer, QStringLiteral(";"));
        return false;
    } catch (const std::exception& e) {
        eroare = QStringLiteral("Eroare update voucher cadou ") + CR2 + Eroare(e);
        Mesaj(eroare, ui::DialogKind::Error);
        return false;
    }
}

namespace {

// Appends the voucher to the used ones unless it is there already or goes over the limit.
void IaVoucher(data::DataSet& folosite, const QString& barCode, qint64 codReturo, double suma,
               const QString& dataEmiterii, double limitaBon, double valoareLuata, int tipDoc,
               qint64 codDoc, bool& luat, double& valoare) {
    const bool manual = codReturo == -1;
    const QVariant dublura =
        manual ? folosite.Lookup(QStringLiteral("CodReturo;VoucherBarCode"),
                                 QVariantList{qint64(-1), barCode}, QStringLiteral("CodReturo"))
               : folosite.Lookup(QStringLiteral("CodReturo"), codReturo, QStringLiteral("CodReturo"));
    if (dublura.isValid() && !dublura.isNull()) {
        Mesaj(QStringLiteral("Ai mai scanat acest voucher !"), ui::DialogKind::Warning);
        return;
    }
    if (limitaBon > 0 && limitaBon < suma + valoareLuata) {
        Mesaj(QStringLiteral("Valoarea voucherelor depaseste valoarea bonului "),
              ui::DialogKind::Warning);
        return;
    }
    folosite.Append();
    folosite.FieldByName(QStringLiteral("TipDoc")).SetAsInteger(tipDoc);
    folosite.FieldByName(QStringLiteral("CodDoc")).SetAsLargeInt(codDoc);
    folosite.FieldByName(QStringLiteral("CodReturo")).SetAsLargeInt(codReturo);
    folosite.FieldByName(QStringLiteral("VoucherBarCode")).SetAsString(barCode);
    data::Field& v = folosite.FieldByName(QStringLiteral("Valoare"));
    v.SetAsBcd(data::Bcd::FromDouble(suma));
    valoare = v.AsFloat();
    data::Field& start = folosite.FieldByName(QStringLiteral("StartedAt"));
    QDateTime emis;
    if (manual)
        start.SetAsDateTime(QDateTime::currentDateTime());
    else if (rtl::TryStrToDateTime(dataEmiterii, emis))
        start.SetAsDateTime(emis);
    folosite.Post();
    luat = true;
}

}  // namespace

void ConsultaVoucherReturo(data::DataSet& folosite, const QString& barCode, double limitaBon,
                           double valoareLuata, int tipDoc, qint64 codDoc, bool manual,
                           bool& luat, double& valoare, session::TKConst* kconst) {
    luat = false;
    std::optional<QJsonObject> answer;
    try {
        answer = Trimite(session::GetKConst(kconst), Server::Returo, "InfoVoucherReturo",
                         QJsonObject{{QStringLiteral("VoucherBarCode"), barCode}});
    } catch (const std::exception& e) {
        Mesaj(QStringLiteral("Eroare consultare voucher ") + CR2 + Eroare(e), ui::DialogKind::Error);
        return;
    }
    if (!answer) return;
    if (Text(*answer, "result") == QLatin1String("ok") &&
        answer->value(QLatin1String("InfoVoucher")).isObject()) {
        const QJsonObject info = answer->value(QLatin1String("InfoVoucher")).toObject();
        bool ok = false;
        qint64 cod = Text(info, "CodReturo").toLongLong(&ok);
        if (!ok) cod = 0;
        if (Text(info, "Is_Used") == QLatin1String("DA")) {
            Mesaj(QStringLiteral("Acest voucher a fost decontat la data de ") +
                      Text(info, "Used_Date"),
                  ui::DialogKind::Warning);
            return;
        }
        bool intreg = false;
        const qint64 miimi = Text(info, "Valoare").toLongLong(&intreg);
        IaVoucher(folosite, barCode, cod, intreg ? double(miimi) / 1000 : 0,
                  Text(info, "DataEmiterii"), limitaBon, valoareLuata, tipDoc, codDoc, luat,
                  valoare);
        return;
    }
    const QString erori = ListaErori(*answer, CR2);
    if (manual && erori.toUpper().contains(QLatin1String("NU EXISTA"))) {
        QString text = QStringLiteral("0");
        double suma = 0;
        if (ui::InputStringDlg(QStringLiteral("Valoare voucher"), QString(), text) &&
            rtl::TryStrToFloat(text, suma)) {
            IaVoucher(folosite, barCode, -1, suma, QString(), limitaBon, valoareLuata, tipDoc,
                      codDoc, luat, valoare);
            return;
        }
    }
    Mesaj(QStringLiteral("Eroare la citire voucher :") + CR2 + erori, ui::DialogKind::Warning);
}

void SendUsedVoucherReturo(data::DataSet& folosite, session::TKConst* kconst) {
    if (folosite.RecordCount() == 0) return;
    QJsonArray coduri, manuale;
    for (folosite.First(); !folosite.Eof(); folosite.Next()) {
        const qint64 cod = folosite.FieldByName(QStringLiteral("CodReturo")).AsLargeInt();
        if (cod >= 1) {
            coduri.append(QString::number(cod));
            continue;
        }
        manuale.append(QJsonObject{
            {QStringLiteral("VoucherBarCode"),
             folosite.FieldByName(QStringLiteral("VoucherBarCode")).AsString()},
            {QStringLiteral("Valoare"),
             rtl::FormatFloat(QStringLiteral("0"),
                              folosite.FieldByName(QStringLiteral("Valoare")).AsFloat() * 1000)}});
    }
    try {
        const auto answer =
            Trimite(session::GetKConst(kconst), Server::Returo, "UpdateUsedVoucherReturo",
                    QJsonObject{{QStringLiteral("CodReturo"), coduri},
                                {QStringLiteral("Manuale"), manuale}});
        if (answer && Text(*answer, "result") == QLatin1String("error"))
            Mesaj(QStringLiteral("Eroare la update vouchere :") + CR2 + ListaErori(*answer, CR2),
                  ui::DialogKind::Warning);
    } catch (const std::exception& e) {
        Mesaj(QStringLiteral("Eroare update voucher folosite ") + CR2 + Eroare(e),
              ui::DialogKind::Error);
    }
}

bool EsteArtVoucherCadou(qint64 codArticol, session::TKConst* kconst) {
    return session::GetKConst(kconst).ECevaCod(23, codArticol);
}

bool EsteTipPlataVoucher(int tipVoucher, int tipPlata, int tipDoc, session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    bool folosit = false;
    if (tipVoucher == 1)
        folosit = k.AsString(QStringLiteral("VoucherSGR"), true).trimmed() == QLatin1String("1");
    else if (tipVoucher == 2)
        folosit = !k.AsString(QStringLiteral("ArtVoucherCadou"), true).trimmed().isEmpty();
    if (!folosit) return false;
    switch (tipDoc) {
    case 18: case 23: case 24: case 25: case 27:
        return tipPlata == 4;
    default:
        return tipPlata == 5;
    }
}

int GetTipPlataDupaTipDoc(int tipDoc) {
    return tipDoc == 18 || tipDoc == 27 ? 2 : 1;
}

}  // namespace qox::tools
