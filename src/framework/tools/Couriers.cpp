#include "framework/tools/Couriers.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/KConst.h"
#include "framework/session/UseriLogati.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

const QString CR = QStringLiteral("\r");
const QString CR2 = QStringLiteral("\r\r");

void Mesaj(const QString& text, ui::DialogKind kind, const QString& caption = QString()) {
    ui::MultiLangMsgDlg(text, caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString P(const QString& eticheta, const QString& valoare) {
    return QStringLiteral("<p style=\"margin:4px 0;\"><b>") + eticheta +
           QStringLiteral(":</b> ") + valoare + QStringLiteral("</p>") + CR;
}

}  // namespace

ServiciiCurierat& Curierat() {
    static ServiciiCurierat servicii;
    return servicii;
}

bool VerificaCurierClient(const QString& curier, qint64 codDoc, int tipDoc) {
    QString sql;
    if (tipDoc == 18) {
        db::TQormDBSQLTable comanda;
        OpenQuery(comanda, QStringLiteral("SELECT DISPLIVRARE FROM COMANDA WHERE CODCOMANDA = ") +
                               QString::number(codDoc));
        const QString tabela =
            !comanda.Eof() && comanda.Fields(0).AsInteger() == 1 ? QStringLiteral("COMANDL")
                                                                 : QStringLiteral("COMANDC");
        if (!TmpTableExists(tabela)) return true;
        sql = QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE CODCOMANDA =") +
              QString::number(codDoc);
    } else if (tipDoc == 19) {
        if (!TmpTableExists(QStringLiteral("IESIRIEXT"))) return true;
        sql = QStringLiteral("SELECT * FROM IESIRIEXT WHERE CODIES = ") + QString::number(codDoc);
    } else {
        return true;
    }
    db::TQormDBSQLTable ext;
    OpenQuery(ext, sql);
    data::Field* ales = ext.FindField(QStringLiteral("Curier"));
    if (ext.Eof() || !ales) return true;
    const QString valoare = ales->AsString();
    if (valoare.isEmpty() || valoare.toUpper() == curier.toUpper()) return true;
    Mesaj(QStringLiteral("``Clientul a optat pentru curierul ") + valoare, ui::DialogKind::Warning);
    return false;
}

QString EscapeHtml(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return s;
}

bool GetDateContactUtilizator(qint64 userId, QString& nume, QString& telefon) {
    db::TQormDBSQLTable q;
    OpenQuery(q, QStringLiteral("SELECT P.NUME, P.PRENUME, A.TELEFON FROM NPERS P LEFT OUTER JOIN "
                                "NAGENDA A ON A.CODAGENDA = P.AGENDA WHERE P.LOGONNAME = ") +
                     QString::number(userId));
    if (q.Eof()) return false;
    nume = q.Fields(0).AsString() + QLatin1Char(' ') + q.Fields(1).AsString();
    telefon = q.Fields(2).AsString();
    return true;
}

QString GetTextMailAWB(const DateMailAWB& d) {
    db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
    const db::TVariabileSesiune& vs = app->VS;
    QString t;
    for (const char* linie :
         {"<!DOCTYPE html>", "<html lang=\"ro\"><head><meta charset=\"utf-8\">",
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">",
          "<title>Notificare AWB</title></head>",
          "<body style=\"margin:0;padding:30px 20px;background:#ffffff;font-family:Arial,"
          "Helvetica,sans-serif;color:#333333;font-size:15px;line-height:1.5;\">",
          "<div style=\"max-width:600px;margin:0 auto;text-align:left;\">", "<p>Buna ziua,</p>",
          "<p>V&#259; mul&#539;umim pentru colaborare!</p>",
          "<p>Comanda dumneavoastra a fost expediata. Puteti urmari statusul livrarii accesand "
          "linkul de mai jos.</p>"})
        t += QString::fromLatin1(linie) + CR;
    t += P(QStringLiteral("Data livrarii"), EscapeHtml(d.dataLivrare));
    t += P(QStringLiteral("Curierul"), EscapeHtml(d.curier));
    t += P(QStringLiteral("AWB"), EscapeHtml(d.awb));
    if (!d.urlTracking.isEmpty()) {
        const QString url = EscapeHtml(d.urlTracking);
        t += QStringLiteral("<p style=\"margin:4px 0;\"><b>Tracking URL:</b> ") +
             QStringLiteral("<a href=\"") + url + QStringLiteral("\">") + url +
             QStringLiteral("</a></p>") + CR;
        t += QStringLiteral("<p style=\"margin:16px 0;\">") + QStringLiteral("<a href=\"") + url +
             QStringLiteral("\" ") +
             QStringLiteral("style=\"display:inline-block;background-color:#5cb85c;color:#ffffff;") +
             QStringLiteral("text-decoration:none;padding:11px 24px;border-radius:4px;font-size:14px;\">") +
             QStringLiteral("Urmareste comanda</a></p>") + CR;
    }
    t += QStringLiteral("<hr style=\"border:none;border-top:1px solid #dddddd;margin:20px 0;\">") + CR;
    t += P(QStringLiteral("Expeditor"), vs.SysNumeFirma);
    t += P(QStringLiteral("Destinatar"), EscapeHtml(d.numeDestinatar));
    t += P(QStringLiteral("Adresa livrare"), EscapeHtml(d.adresaLivrare));
    if (!d.codPostal.isEmpty()) t += P(QStringLiteral("Cod postal"), EscapeHtml(d.codPostal));
    t += QStringLiteral("<p style=\"margin-top:20px;color:#888888;font-style:italic;\">") +
         QStringLiteral("Acest e-mail a fost generat automat si nu se poate raspunde!</p>") + CR;
    t += QStringLiteral("<p>Dac&#259; ave&#539;i nevoie s&#259; ne contacta&#539;i, v&#259; "
                        "rug&#259;m s&#259; ") +
         QStringLiteral("utiliza&#539;i unul dintre numerele de telefon men&#539;ionate mai "
                        "jos.</p>") +
         CR;
    t += QStringLiteral("<p>Cu stima,</p>") + CR;
    QString nume, telefon;
    if (GetDateContactUtilizator(db::GetVS_UserID(app), nume, telefon)) {
        t += QStringLiteral("<p style=\"margin:16px 0 4px;\"><b>") + EscapeHtml(nume) +
             QStringLiteral("</b></p>") + CR;
        if (!telefon.isEmpty())
            t += QStringLiteral("<p style=\"margin:4px 0;\">Tel: ") + EscapeHtml(telefon) +
                 QStringLiteral("</p>") + CR;
    }
    t += QStringLiteral("<div style=\"margin-top:16px;color:#555555;font-size:14px;\">") + CR;
    t += QStringLiteral("<div>") + vs.SysNumeFirma + QStringLiteral("</div>") + CR;
    t += QStringLiteral("<div>") + vs.SysAdresa + QStringLiteral("</div>") + CR;
    t += QStringLiteral("<div>") + vs.SysOras + QStringLiteral("</div>") + CR;
    t += QStringLiteral("<div>Romania</div>") + CR;
    t += QStringLiteral("<div style=\"margin-top:8px;\">Tel / Fax: ") + vs.SysTelefon1 +
         QStringLiteral("</div>") + CR;
    t += QStringLiteral("<div>") + vs.SysAdresaWeb + QStringLiteral("</div>") + CR;
    t += QStringLiteral("</div>") + CR;
    t += QStringLiteral("</div></body></html>");
    return t;
}

bool TrimiteMailAWB(const DateMailAWB& date) {
    MailAWB mail;
    mail.caption = QStringLiteral("email AWB ") + date.awb;
    mail.subject = QStringLiteral("AWB ") + date.awb;
    mail.html = GetTextMailAWB(date);
    mail.destinatar = date.emailDestinatar;
    session::ClearInfoAgenda();
    const ServiciiCurierat& s = Curierat();
    if (s.TrimiteMail && s.TrimiteMail(mail)) return true;
    return s.ArataFormularMail && s.ArataFormularMail(mail);
}

void AfiseazaStadiuAWB(qint64 codDoc, int tipDoc, session::TKConst* kconst) {
    db::TQormDBSQLTable awb;
    OpenQuery(awb, QStringLiteral("SELECT * FROM AWBCOMANDA WHERE TIPDOC = ") +
                       QString::number(tipDoc) + QStringLiteral(" AND CODCOMANDA = ") +
                       QString::number(codDoc));
    if (awb.Eof()) {
        Mesaj(QStringLiteral("``Nu s-a generat nici un AWB pentru acest document"),
              ui::DialogKind::Error);
        return;
    }
    session::TKConst& k = session::GetKConst(kconst);
    const ServiciiCurierat& servicii = Curierat();
    for (awb.First(); !awb.Eof(); awb.Next()) {
        const QString numar = awb.FieldByName(QStringLiteral("Numar")).AsString();
        const qint64 curier = awb.FieldByName(QStringLiteral("Curier")).AsLargeInt();
        QString stadiu;
        if (numar.isEmpty()) stadiu = QStringLiteral(" Nepostat in sistemul de curierat");
        if (curier == 1) {
            const bool test = k.AsString(QStringLiteral("TipMediuFanCour"), true).trimmed() ==
                              QLatin1String("1");
            const QString mediu = test ? QStringLiteral("Test") : QStringLiteral("Prod");
            std::unique_ptr<ClientFanCourier> client;
            if (servicii.FanCourier)
                client = servicii.FanCourier(
                    k.AsString(QStringLiteral("FanCourUser") + mediu, true),
                    k.AsString(QStringLiteral("FanCourPass") + mediu, true),
                    k.AsString(QStringLiteral("FanCourID") + mediu, true));
            stadiu = QStringLiteral(" Stadiu AWB ") + numar;
            if (client && client->UrmarireAWB(numar, 3)) {
                stadiu += CR2 + client->ResponseText() + QLatin1Char(';');
                if (client->UrmarireAWB(numar, 4))
                    stadiu += CR2 + client->ResponseText();
                else
                    Mesaj(QStringLiteral("Eroare la citire confirmare AWB !") + CR2 +
                              client->MesajEroare(),
                          ui::DialogKind::Information);
            } else {
                Mesaj(QStringLiteral("Eroare la citire stadiu AWB !") + CR2 +
                          (client ? client->MesajEroare()
                                  : QStringLiteral("Clientul FAN Courier nu este instalat")),
                      ui::DialogKind::Information);
                stadiu.clear();
            }
        } else if (curier == 3) {
            stadiu.clear();
            if (awb.FieldByName(QStringLiteral("Postat")).AsInteger() != 0) {
                bool ok = false;
                qint64 n = numar.trimmed().toLongLong(&ok);
                if (!ok) n = 0;
                std::unique_ptr<ClientTransilvaniaPost> client;
                if (servicii.TransilvaniaPost)
                    client = servicii.TransilvaniaPost(
                        k.AsString(QStringLiteral("APIKeyTransilvania"), true));
                QString text, livrari;
                if (client && client->GetInfoComenzi({n}, text, livrari)) {
                    stadiu = QStringLiteral(" Stadiu AWB ") + numar + CR2 + text +
                             (livrari.isEmpty() ? QStringLiteral("Nu exista livrari") : livrari);
                } else {
                    Mesaj(QStringLiteral("Eroare la citire informatii comanda !") + CR2 +
                              (client ? client->MesajEroare()
                                      : QStringLiteral("Clientul Transilvania Post nu este "
                                                       "instalat")),
                          ui::DialogKind::Error);
                }
            }
        }
        if (!stadiu.isEmpty())
            Mesaj(stadiu, ui::DialogKind::Information, QStringLiteral("Stadiu AWB"));
    }
}

void SetNRIDoc(int tipDoc, qint64 codDoc, const QString& awb, session::TKConst* kconst) {
    try {
        QString sql = tipDoc == 18
                          ? QStringLiteral("UPDATE COMANDA SET NRI = :NRI WHERE CODCOMANDA = ")
                          : QStringLiteral("UPDATE IESIRI SET NRI = :NRI WHERE CODIES = ");
        sql += QString::number(codDoc);
        if (session::GetKConst(kconst).AsString(QStringLiteral("AWBpeNRI"), true).trimmed() ==
            QLatin1String("3"))
            sql += QStringLiteral(" AND NRI IS NULL");
        db::TQormDBSQLTable update;
        update.SetSQLConnection(GetConnectionOrDefault(nullptr));
        update.SetSQL(sql);
        update.ParamByName(QStringLiteral("NRI")).SetAsString(awb);
        update.ExecSQL();
    } catch (const std::exception&) {
    }
    try {
        GetConnectionOrDefault(nullptr)->ExecuteDirect(QStringLiteral("COMMIT"));
    } catch (const std::exception&) {
    }
}

}  // namespace qox::tools
