#include "framework/tools/SessionValues.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

void Set(const QString& procedure, qint64 value, db::TQormSQLConnection* connection = nullptr) {
    ProcedureCall(procedure, connection).Code(0, value).Exec();
}

qint64 Get(const QString& function) {
    PackageCall call(function);
    call.Exec();
    return call.IsNull() ? 0 : call.Large();
}

// A setter whose failure the user is told about; the session keeps its previous value.
template <typename Call>
void Told(const QString& message, Call call) {
    try {
        call();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(message, QString(), ui::DialogKind::Information,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
    }
}

void SetMonth(const QString& procedure, int an, int luna, const QString& message) {
    Told(message, [&] { ProcedureCall(procedure).Int(0, an).Int(1, luna).Exec(); });
}

// Sets the two months of the views from the work month; answers the view's single row.
void Sold(const QString& view, double& soldLei, double& soldValuta) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT * FROM " + view);
    q.Open();
    if (q.RecordCount() == 1) {
        soldLei = q.FieldByName(QStringLiteral("SoldLei")).AsFloat();
        soldValuta = q.FieldByName(QStringLiteral("SoldValuta")).AsFloat();
    }
}

void MonthsOfTheViews() {
    const TAnLuna lucru = LunaDeLucru();
    SetLunaTemp(lucru.An, lucru.Luna);
    int an = 0, luna = 0;
    GetAnLunaPrecedenta(lucru.An, lucru.Luna, an, luna);
    SetLunaPrecedenta(an, luna);
}

}  // namespace

void SetParitateStocMoment(double paritate) {
    ProcedureCall("PKG_SELECTARTICOLE.SETPARITATESTOCMOMENT").Number(0, paritate).Exec();
}
void SetCodIntrExclus(qint64 codIntr) { Set("PKG_SELECTARTICOLE.SETCODINTREXCLUS", codIntr); }
qint64 GetCodIntrExclus() { return Get("PKG_SELECTARTICOLE.GETCODINTREXCLUS"); }
void SetCodTransfExclus(qint64 codTransf) {
    Set("PKG_SELECTARTICOLE.SETCODTRANSFEXCLUS", codTransf);
}
qint64 GetCodTransfExclus() { return Get("PKG_SELECTARTICOLE.GETCODTRANSFEXCLUS"); }

void SetPartCurent(qint64 codPart, db::TQormSQLConnection* connection) {
    PartCurent = codPart;
    Set("PKG_NOMPART.SET_PART_CURENT", codPart, connection);
}
void SetCodPartSoldAnalizat(qint64 codPart) {
    Set("PKG_NOMPART.SET_CODPART_SOLD_ANALIZAT", codPart);
}
void SetObiectTaxeFacturare(qint64 codObiect) {
    Set("PKG_SELECTARTICOLE.SET_OBIECT_TAXE_FACTURARE", codObiect);
}
void SetPartIContAnalizat(int pozitie) { Set("PKG_NOMPART.SET_PART_ICONT_ANALIZAT", pozitie); }
void SetModLivrareAutomata(int mod) {
    Set("PKG_STOC_GENERARE_FACTURI.SET_MOD_LIVRARE_AUTOMATA", mod);
}
void SetGestCurentaLocatii(qint64 codGest, qint64 cod2) {
    ProcedureCall("PKG_NOMGEST.SET_GEST_CURENTA_LOCATII").Code(0, codGest).Code(1, cod2).Exec();
}
void SetGestFiltruGenerator(qint64 codGest) {
    Set("PKG_NOMGEST.SET_GEST_FILTRU_GENERATOR", codGest);
}
void SetCodClasaFiltruGenerator(qint64 codClasa) {
    Set("PKG_CLASEART.SET_CODCLASA_FILTRU_GENERATOR", codClasa);
}
void SetCodIoArtFiltruGenerator(qint64 codIoArt) {
    Set("PKG_CONFIGART.SET_CODIOART_FILTRU_GENERATOR", codIoArt);
}
void SetPartCurentCF(qint64 codPart) {
    PartCurentCF = codPart;
    Set("PKG_NOMPART.SET_PART_CURENT_CF", codPart);
}
void SetPartCurentLocatii(qint64 codPart) {
    PartCurentLocatii = codPart;
    Set("PKG_NOMPART.SET_PART_CURENT_LOCATII", codPart);
}
void SetTipServireLocatii(int tip) { Set("PKG_NOMPART.SET_TIPSERVIRE_LOCATII", tip); }
void SetMonedaCurenta(qint64 codMoneda, db::TQormSQLConnection* connection) {
    Set("PKG_MONEDE.SET_MONEDA_CURENTA", codMoneda, connection);
}
void SetCodContRep(qint64 codCont) { Set("PKG_PLANCONTURI.SETCODCONTREP", codCont); }

int GetOCasaInMoneda(qint64 codMoneda) {
    PackageCall call("PKG_CONTURIBANCI.GET_O_CASA_IN_MONEDA");
    call.Code(1, codMoneda).Exec();
    return call.Integer();
}

int GetOBancaInMoneda(qint64 codMoneda) {
    PackageCall call("PKG_CONTURIBANCI.GET_O_BANCA_IN_MONEDA");
    call.Code(1, codMoneda).Exec();
    return call.Integer();
}

void SetLunaTemp(int an, int luna) {
    SetMonth("PKG_GLOBALS.SETLUNATEMP", an, luna, QStringLiteral("Nu pot seta luna TEMP"));
}
void SetLunaPrecedenta(int an, int luna) {
    SetMonth("PKG_GLOBALS.SETLUNAPRECEDENTA", an, luna,
             QStringLiteral("Nu pot seta luna precedenta"));
}
void SetPersoanaCurenta(qint64 codPers) {
    Told(QStringLiteral("Nu pot seta pe server persoana curenta"),
         [&] { Set("PKG_NOMPERS.SET_PERSOANA_CURENTA", codPers); });
}
void SetIContPersCurent(int pozitie) {
    Told(QStringLiteral("Nu pot seta pe server ICONTPERS curent"),
         [&] { Set("PKG_NOMPERS.SET_ICONTPERS_CURENT", pozitie); });
}
void SetMonedaPersCurent(qint64 codMoneda) {
    Told(QStringLiteral("Nu pot seta pe server MonedaPers curenta"),
         [&] { Set("PKG_NOMPERS.SET_MONEDAPERS_CURENT", codMoneda); });
}
void SetContBancaCurent(qint64 codBankCont) {
    Told(QStringLiteral("Nu pot seta cont banca curent"),
         [&] { Set("PKG_CONTURIBANCI.SETCONTBANCACURENT", codBankCont); });
}

void GetSoldBancaLuna(qint64 codBankCont, double& soldLei, double& soldValuta) {
    soldLei = soldValuta = 0;
    MonthsOfTheViews();
    SetContBancaCurent(codBankCont);
    Sold(QStringLiteral("V_SOLDBANKLUNA"), soldLei, soldValuta);
}

void GetSoldPersoanaLuna(qint64 codPers, int pozitie, qint64 codMoneda, double& soldLei,
                         double& soldValuta) {
    soldLei = soldValuta = 0;
    MonthsOfTheViews();
    SetPersoanaCurenta(codPers);
    SetIContPersCurent(pozitie);
    SetMonedaPersCurent(codMoneda);
    Sold(QStringLiteral("V_SOLDPERSOANA_LUNA"), soldLei, soldValuta);
    if (codMoneda == 0) soldValuta = soldLei;
}

}  // namespace qox::tools
