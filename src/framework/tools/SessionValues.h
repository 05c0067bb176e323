// "Current" values of the database session that package views and functions read (partner,
// person, currency, bank account, warehouse, the reception or transfer left out of a stock
// selection, filters of the invoice generator, a temporary and a previous month), one setter
// (and a few getters) per value, and the month balances of bank accounts and persons computed
// by views from them. A value belongs to the session of the connection it is set on; the three
// current partners are also kept process-wide (shared by all connections, not locked).
#pragma once

#include <QString>
#include <atomic>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// The process-wide current partners.
inline std::atomic<qint64> PartCurent{0};
inline std::atomic<qint64> PartCurentCF{0};
inline std::atomic<qint64> PartCurentLocatii{0};

void SetParitateStocMoment(double paritate);
void SetCodIntrExclus(qint64 codIntr);
qint64 GetCodIntrExclus();
void SetCodTransfExclus(qint64 codTransf);
qint64 GetCodTransfExclus();
void SetPartCurent(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
void SetCodPartSoldAnalizat(qint64 codPart);
void SetObiectTaxeFacturare(qint64 codObiect);
void SetPartIContAnalizat(int pozitie);
void SetModLivrareAutomata(int mod);
void SetGestCurentaLocatii(qint64 codGest, qint64 cod2);
void SetGestFiltruGenerator(qint64 codGest);
void SetCodClasaFiltruGenerator(qint64 codClasa);
void SetCodIoArtFiltruGenerator(qint64 codIoArt);
void SetPartCurentCF(qint64 codPart);
void SetPartCurentLocatii(qint64 codPart);
void SetTipServireLocatii(int tip);
void SetMonedaCurenta(qint64 codMoneda, db::TQormSQLConnection* connection = nullptr);
void SetCodContRep(qint64 codCont);
int GetOCasaInMoneda(qint64 codMoneda);
int GetOBancaInMoneda(qint64 codMoneda);
// These six show their failure to the user and go on with the session's previous value.
void SetLunaTemp(int an, int luna);
void SetLunaPrecedenta(int an, int luna);
void SetPersoanaCurenta(qint64 codPers);
void SetIContPersCurent(int pozitie);
void SetMonedaPersCurent(qint64 codMoneda);
void SetContBancaCurent(qint64 codBankCont);

// Balances at the start of the work month; 0 unless the view answers exactly one row. An
// error of the view reaches the caller.
void GetSoldBancaLuna(qint64 codBankCont, double& soldLei, double& soldValuta);
// Currency 0: the currency balance is the lei balance.
void GetSoldPersoanaLuna(qint64 codPers, int pozitie, qint64 codMoneda, double& soldLei,
                         double& soldValuta);

}  // namespace qox::tools
