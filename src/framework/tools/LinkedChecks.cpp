#include "framework/tools/LinkedChecks.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

namespace qox::tools {
namespace {

double Result(const QString& function, qint64 code, db::TQormSQLConnection* connection = nullptr) {
    PackageCall call(function, connection);
    call.Code(1, code).Exec();
    return call.IsNull() ? 0 : call.Float();
}

int Count(const QString& function, qint64 code, db::TQormSQLConnection* connection = nullptr) {
    PackageCall call(function, connection);
    call.Code(1, code).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

int CountOfKind(const QString& function, qint64 code, qint64 tipDoc,
                db::TQormSQLConnection* connection = nullptr) {
    PackageCall call(function, connection);
    call.Code(1, code).Int(2, CheckedInt32(tipDoc)).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

bool OrderLine(const QString& function, qint64 code) {
    return code >= 0 && Count(function, code) > 0;
}

double Sum(const QString& sql) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    return q.RecordCount() > 0 ? q.Fields(0).AsFloat() : 0;
}

void Atentie(const QString& text) {
    ui::MultiLangMsgDlg(text, QStringLiteral("Atentie"), ui::DialogKind::Warning,
                        ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
}

using sqltext::N;

}  // namespace

bool AmFacturaLaAvizIntrare(qint64 codIntr, db::TQormSQLConnection* connection) {
    return std::abs(Result("PKG_INTRARI.AMFACTURALAAVIZ", codIntr, connection)) > 0;
}
bool AmAvizLaFacturaAsteptare(qint64 codIntr) {
    return std::abs(Result("PKG_INTRARI.AMAVIZLAFACTURAASTEPTARE", codIntr)) > 0;
}
bool AmFacturaFurnizorLaComanda(qint64 codComanda) {
    return std::abs(Result("PKG_COMANDA.AM_FACTURA_FURNIZOR_LA_COMANDA", codComanda)) > 0;
}
bool AmTransferLaComandaGest(qint64 codComanda, db::TQormSQLConnection* connection) {
    return std::abs(Result("PKG_COMANDA.AM_TRANSFER_LA_COMANDA_GEST", codComanda, connection)) > 0;
}
bool AmFacturaSoferLaComanda(qint64 codComanda) {
    return std::abs(Result("PKG_COMANDA.AM_FACTURA_SOFER_LA_COMANDA", codComanda)) > 0;
}
bool AmFacturaClientLaComanda(qint64 codComanda, db::TQormSQLConnection* connection) {
    return std::abs(Result("PKG_COMANDA.AM_FACTURA_CLIENT_LA_COMANDA", codComanda, connection)) > 0;
}
bool AmFacturaLaAvizIesire(qint64 codIes, db::TQormSQLConnection* connection) {
    return Result("PKG_IESIRI.AMFACTURALAAVIZ", codIes, connection) > 0;
}

bool LinieAvizIntrareStinsa(qint64 codLinie) {
    return Count("PKG_INTRARI.LINIEAVIZSTINSA", codLinie) > 0;
}
bool LinieFactAsteptStinsa(qint64 codLinie) {
    return Count("PKG_INTRARI.LINIEFACTASTEPTSTINSA", codLinie) > 0;
}
bool LinieAvizIntrareStinsaExt(qint64 codLinie) {
    return Count("PKG_INTRARI.LINIEAVIZSTINSA_EXT", codLinie) > 0;
}
bool LinieAvizIesireStinsa(qint64 codLinie) {
    return Count("PKG_IESIRI.LINIEAVIZSTINSA", codLinie) > 0;
}
bool LinieAvizIesireStinsaExt(qint64 codLinie) {
    return Count("PKG_IESIRI.LINIEAVIZSTINSA_EXT", codLinie) > 0;
}
bool LinieComandaFurnizorStinsa(qint64 codLinie) {
    return OrderLine("PKG_COMANDA.LINIE_COMANDA_FURNIZOR_STINSA", codLinie);
}
bool LinieComandaClientStinsa(qint64 codLinie) {
    return OrderLine("PKG_COMANDA.LINIE_COMANDA_CLIENT_STINSA", codLinie);
}
bool LinieComandaSubStinsa(qint64 codLinie) {
    return OrderLine("PKG_COMANDA.LINIE_COMANDA_SUB_STINSA", codLinie);
}
bool LinieComandaGestStinsa(qint64 codLinie) {
    return OrderLine("PKG_COMANDA.LINIE_COMANDA_GEST_STINSA", codLinie);
}
bool LinieComandaInternaStinsa(qint64 codLinie) {
    return OrderLine("PKG_COMANDA.LINIE_COMANDA_INTERNA_STINSA", codLinie);
}

int NrLivrariDinNir(qint64 codNirStoc) {
    return Count("PKG_INTRARI.NR_LIVRARI_DIN_NIR", codNirStoc);
}
int NrRezervariDinNir(qint64 codNirStoc) {
    return Count("PKG_INTRARI.NR_REZERVARI_DIN_NIR", codNirStoc);
}
int NrLivrariDinNirSer(qint64 codNirSer) {
    return Count("PKG_INTRARI.NR_LIVRARI_DIN_NIRSER", codNirSer);
}
int NrLivrariDinNirTransf(qint64 codNirStoc, db::TQormSQLConnection* connection) {
    return Count("PKG_MISCARI_INTERNE.NR_LIVRARI_DIN_NIRTRANSF", codNirStoc, connection);
}
int NrLivrariDinDocument(qint64 codDoc, qint64 tipDoc, db::TQormSQLConnection* connection) {
    PackageCall call("PKG_INTRARI.NR_LIVRARI_DIN_DOCUMENT", connection);
    call.Int(1, CheckedInt32(codDoc)).Int(2, CheckedInt32(tipDoc)).Exec();
    return call.IsNull() ? 0 : call.Integer();
}
int NrLivrariDinIesiriInRosu(qint64 codDoc, qint64 tipDoc, db::TQormSQLConnection* connection) {
    return CountOfKind("PKG_IESIRI.NR_LIVRARI_DIN_IESIRIINROSU", codDoc, tipDoc, connection);
}
int StocNegLaStergereLivrRosu(qint64 codDoc, qint64 tipDoc) {
    return CountOfKind("PKG_IESIRI.STOC_NEG_LA_STERGERE_LIVR_ROSU", codDoc, tipDoc);
}
int StocNegLaStergereLivr1Rosu(qint64 codLivr1, qint64 tipDoc) {
    return CountOfKind("PKG_IESIRI.STOC_NEG_LASTERGERE_LIVR1_ROSU", codLivr1, tipDoc);
}
int StocNegLaStergTransfRosu(qint64 codTransf, db::TQormSQLConnection* connection) {
    return Count("PKG_MISCARI_INTERNE.STOCNEG_LA_STERG_TRANSF_ROSU", codTransf, connection);
}
int StocNegLivr1TransfRosu(qint64 codLivr1) {
    return Count("PKG_MISCARI_INTERNE.STOC_NEG_LIVR1_TRANSF_ROSU", codLivr1);
}
int ObligatieStinsa(qint64 codObligPif, db::TQormSQLConnection* connection) {
    return Count("PKG_TREZOR.OBLIGATIE_STINSA", codObligPif, connection);
}

double TotalStinsObligatie(qint64 codObligPif) {
    if (!db::IsPostgreSQL) return Result("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", codObligPif);
    return Sum("SELECT SUM(VALOARE + COALESCE(VALSTOPAJ, 0)) AS TOTAL FROM STINGERE WHERE "
               "CODSTINSPIF = " + N(codObligPif));
}

double TotalTvaStinsObligatie(qint64 codObligPif) {
    return Sum("SELECT SUM(COALESCE(DINCARETVA, 0)) FROM STINGERE WHERE CODSTINSPIF = " +
               N(codObligPif));
}

bool ExistaMiFixPeNirStoc(qint64 codNirStoc, const QString& tip) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT COUNT(*) FROM MIFIX1 M1, MIFIX M WHERE M1.CODMIFIX = M.CODMIFIX AND M.TIP = "
             ":TIP AND M1.CODNIRSTOC = " + N(codNirStoc));
    q.ParamByName(QStringLiteral("TIP")).SetAsString(tip);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

bool ExistaLivrariLaComanda(qint64 codComanda) {
    return Sum("SELECT SUM(CANT) FROM CMDLIVRLINK WHERE CODLINIECOMANDA IN (SELECT CODCOMANDA1 "
               "FROM COMANDA1 WHERE CODCOMANDA = " + N(codComanda) + ")") > 0;
}

bool ExistaIesiriLaComandaInterna(qint64 codCmdInt1) {
    return Sum("SELECT COUNT(*) FROM IESIRI1 I1, IESIRI I WHERE I1.CODIES = I.CODIES AND "
               "COALESCE(I.ANULAT, 0) = 0 AND I.TIPDOC = 24 AND I1.CODCMDINT1 = " +
               N(codCmdInt1)) > 0;
}

bool ExistaEmulareLaLinieComanda(qint64 codComanda1) {
    return Sum("SELECT COUNT(*) FROM <OWNER>.EMULARE1 WHERE CODCOMANDA1 = " + N(codComanda1)) > 0;
}

bool VerificaIesValLink(qint64 codLivr1, const QString& mesaj) {
    const bool linked = Sum("SELECT COUNT(*) FROM IESVALLINK WHERE CODLIVR1 = " + N(codLivr1)) > 0;
    if (linked) Atentie(mesaj);
    return linked;
}

bool ExistaLivrariValoriceLegate(qint64 codIes, qint64 tipLivr) {
    const bool linked =
        Sum("SELECT COUNT(*) FROM LIVR1 L1, LIVR L WHERE L1.CODLIVR = L.CODLIVR AND L.TIPLIVR = " +
            N(CheckedInt32(tipLivr)) + " AND L.CODIES = " + N(codIes) +
            " AND EXISTS (SELECT 1 FROM IESVALLINK V WHERE V.CODLIVR1 = L1.CODLIVR1)") > 0;
    if (linked)
        Atentie(QStringLiteral("Acest document contine livrari valorice fara descarcare implicate "
                               "in diminuari/bonuri de consum"));
    return linked;
}

void VerificaResturiNegativeMiFix() {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL(
        "SELECT DISTINCT M.NRINVENTAR FROM MIFIX M, IESIRI1 I1, IESIRI I WHERE M.CODMIFIX = "
        "I1.CODMIFIX AND I1.CODIES = I.CODIES AND I.ANULAT = 0 AND ROUND(I1.RESTIMBMF, 2) < 0 AND "
        "I1.PU * I1.CANT > 0\r"
        "UNION\r"
        "SELECT DISTINCT M.NRINVENTAR FROM MIFIX M, INTRARI1 I1, INTRARI I WHERE M.CODMIFIX = "
        "I1.CODMIFIX AND I1.CODINTR = I.CODINTR AND I.ANULAT = 0 AND ROUND(I1.RESTIMBMF, 2) < 0 "
        "AND I1.PU * I1.CANT > 0\r"
        "UNION\r"
        "SELECT DISTINCT M.NRINVENTAR FROM MIFIX M, NC1 N1, NC N WHERE M.CODMIFIX = N1.CODMIFIX "
        "AND N1.CODNC = N.CODNC AND ROUND(N1.RESTIMBMF, 2) < 0 AND N1.VALOARE > 0");
    q.Open();
    if (q.RecordCount() == 0) return;
    QString text = QStringLiteral("Urmatoarele numere de inventar\rau resturi negative:\r");
    for (q.First(); !q.Eof(); q.Next()) text += q.Fields(0).AsString() + "\r";
    Atentie(text);
}

}  // namespace qox::tools
