#include "framework/tools/DeliveryCountry.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/PartnerRecords.h"
#include "platform/data/Field.h"

namespace qox::tools {

int GetTipTaraAdresa(data::DataSet* adresa) {
    if (!adresa || !adresa->Active() || adresa->IsEmpty()) return 0;
    if (adresa->FieldByName(QStringLiteral("SIMBAUTOTARA")).AsString().trimmed().toUpper() ==
        QLatin1String("RO"))
        return 0;
    return adresa->FieldByName(QStringLiteral("STATCOMUNITAR")).AsInteger() == 1 ? 1 : 2;
}

void SolveTipOperatieDupaTara(int tipDoc, qint64 codAgenda, int& tipOperatie, int& regimTva,
                              db::TQormDBSQLTable* adresa, session::TKConst* kconst) {
    if (codAgenda == 0) return;
    db::TQormDBSQLTable proprie;
    bool gasita = false;
    if (!adresa) {
        gasita = OpenSediuCuAdresa(codAgenda, proprie);
        adresa = &proprie;
    } else {
        gasita = adresa->Active() && adresa->RecordCount() > 0;
    }
    if (!gasita) return;
    const int tara = GetTipTaraAdresa(adresa);
    auto set = [&](int operatie, int regim) {
        tipOperatie = operatie;
        regimTva = regim;
    };
    switch (tipDoc) {
    case 1: case 9:
        tara == 0 ? set(1, 1) : tara == 1 ? set(2, 2) : set(3, 1);
        break;
    case 2:
        regimTva = tara == 1 ? 2 : 1;
        break;
    case 5:
        if (tara == 1) {
            set(2, 2);
        } else if (tara == 2) {
            const qint64 inversa =
                session::GetKConst(kconst).AsInteger(QStringLiteral("ImplicitTaxInversa"));
            set(3, inversa == 1 ? 2 : inversa == 3 ? 4 : 1);
        }
        break;
    case 19: case 26:
        tara == 0 ? set(1, 1) : tara == 1 ? set(2, 4) : set(3, 1);
        break;
    default:
        break;
    }
}

qint64 GetSediuSiCodFiscalPart(qint64 codPart, qint64 codAgenda,
                               db::TQormSQLConnection* connection) {
    db::TQormSQLConnection* c = GetConnectionOrDefault(connection);
    const QString part = QString::number(codPart);
    db::TQormDBSQLTable adrese(c), coduri(c);
    adrese.SetSQL("SELECT * FROM NAGENDA WHERE CODPART = " + part);
    adrese.Open();
    coduri.SetSQL("SELECT CODCODFISC, F.* FROM NPARTCODFISC F WHERE CODPART = " + part);
    coduri.Open();
    coduri.SetFilter(QStringLiteral("PRINCIPAL = 1"));
    coduri.SetFiltered(true);
    coduri.First();
    qint64 rezultat = coduri.Eof() ? 0 : coduri.Fields(0).AsLargeInt();
    if (!adrese.Locate(QStringLiteral("CodAgenda"), QVariant(codAgenda))) return rezultat;
    if (adrese.FieldByName(QStringLiteral("SediuSocial")).AsInteger() == 1) {
        const qint64 coresp = adrese.FieldByName(QStringLiteral("CodCoresp")).AsLargeInt();
        if (coresp != 0 && adrese.Locate(QStringLiteral("CodAgenda"), QVariant(coresp))) {
            const qint64 cod = adrese.FieldByName(QStringLiteral("Cod_CodFiscal")).AsLargeInt();
            if (cod != 0) rezultat = cod;
        }
    } else {
        const qint64 cod = adrese.FieldByName(QStringLiteral("Cod_CodFiscal")).AsLargeInt();
        if (cod != 0) rezultat = cod;
    }
    return rezultat;
}

}  // namespace qox::tools
