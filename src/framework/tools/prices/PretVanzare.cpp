#include "framework/tools/prices/PretVanzare.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/worktables/ListDlg.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

// Runs a query on the application connection and copies its rows into the memory table.
void Copiaza(const QString& sql, data::MemTable& target) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL(sql);
    q.Open();
    target.Close();
    target.CopyDataSet(q);
}

// On Oracle: a package procedure whose cursor is copied into the memory table.
void CopiazaCursor(const QString& procedura, std::initializer_list<qint64> argumente,
                   data::MemTable& target) {
    db::TQormDBStoredProc proc;
    proc.SetSqlConnection(GetConnectionOrDefault(nullptr));
    proc.SetProcName(procedura);
    int i = 0;
    for (qint64 a : argumente) proc.Argument(i++).SetValue(a);
    proc.Open();
    target.Close();
    target.CopyDataSet(proc);
}

// A record with a row whose first column is not -1.
bool AreRand(data::MemTable& record) {
    return record.Active() && !record.IsEmpty() && record.Fields(0).AsLargeInt() != -1;
}

double Valoare(data::MemTable& record, const QString& column) {
    data::Field* f = record.FindField(column);
    return f ? f->AsFloat() : 0;
}

}  // namespace

qint64 TPretVanzare::SubunitatePret() {
    const qint64 sub = db::GetVS_Subunitate();
    return sub == 1 ? 2 : sub;
}

void TPretVanzare::SetUMSec(qint64 value) {
    if (value == umSec_) return;
    umSec_ = value;
    denUMSec_.clear();
    esteUMPrincipala_ = EsteUMPrincipala(value, denUMSec_);
    denUMPrincipala_ = esteUMPrincipala_ ? denUMSec_ : GetDenUMDinUM1(value);
}

int TPretVanzare::GetCatPretVanzare(bool& needManualSelection) {
    PackageCall call(QStringLiteral("PKG_PRETURI.GETCATPRETVANZARE"));
    call.Code(1, CodObiect).Code(2, CodPart).Code(3, 0).Exec();
    needManualSelection = call.Float(3) > 0;
    return call.Integer(0);
}

int TPretVanzare::GetCatPretVanzareSubunit(bool& needManualSelection) {
    PackageCall call(QStringLiteral("PKG_PRETURI.GETCATPRETVANZARESUBUNIT"));
    call.Code(1, CodObiect).Code(2, CodSubunit).Code(3, 0).Exec();
    needManualSelection = call.Float(3) > 0;
    return call.Integer(0);
}

QString TPretVanzare::SqlListaCatPreturi(qint64 codObiect, qint64 subunitate) {
    return "SELECT P.CODCATPRET, N.DEN_CATPRET, P.LEI, P.VALUTA, N.TIP, P.IMPLICIT, P.CODPRETM, "
           "M.SIMBOL, P.MONEDA FROM PRETM P, NCATPRET N, NMONEDE M WHERE P.CODCATPRET = "
           "N.CODCATPRET AND M.CODMONEDA = COALESCE( P.MONEDA, 0) AND P.CODOBIECT = " +
           N(codObiect) + " AND P.SUBUNITATEA = " + N(subunitate) +
           " ORDER BY P.CODOBIECT , P.INDEXLOCAL";
}

QString TPretVanzare::SqlRecordPret(qint64 codObiect, qint64 catPret, qint64 subunitate) {
    const QString obiect = N(codObiect);
    return "SELECT P.CODCATPRET, P.LEI, P.VALUTA, P.MONEDA, N.TIP, (SELECT COALESCE(O.ROTUNJIRE, "
           "0) FROM NARTOBJ O WHERE O.CODOBIECT = " + obiect +
           ") AS ROTLEI, (SELECT COALESCE(O.ROTVALUTA, 0) FROM NARTOBJ O WHERE O.CODOBIECT = " +
           obiect + ") AS ROVALUTA FROM PRETM P, NCATPRET N WHERE P.CODOBIECT = " + obiect +
           " AND P.CODCATPRET = " + N(catPret) +
           " AND N.CODCATPRET = P.CODCATPRET AND COALESCE( P.SUBUNITATEA, 2) = " +
           N(subunitate) + " ORDER BY P.CODOBIECT, P.INDEXLOCAL";
}

QString TPretVanzare::SqlRecordPretUMSec(qint64 codObiect, qint64 catPret, qint64 umSec,
                                        qint64 subunitate) {
    const QString obiect = N(codObiect);
    return "SELECT P.CODCATPRET, P.LEI, P.VALUTA, P.MONEDA, N.TIP, (SELECT COALESCE(O.ROTUNJIRE, "
           "0) FROM NARTOBJ O WHERE O.CODOBIECT = " + obiect +
           ") AS ROTLEI, (SELECT COALESCE(O.ROTVALUTA, 0) FROM NARTOBJ O WHERE O.CODOBIECT = " +
           obiect + ") AS ROVALUTA, PAMB.LEI AS LEIUMSEC, PAMB.VALUTA AS VALUTAUMSEC FROM "
           "PRETM P, NCATPRET N, NARTAMB AMB, PRETMAMB PAMB WHERE P.CODOBIECT = " + obiect +
           " AND P.CODCATPRET = " + N(catPret) +
           " AND N.CODCATPRET = P.CODCATPRET AND coalesce( P.SUBUNITATEA, 1) = " + N(subunitate) +
           " AND PAMB.CODPRETM = P.CODPRETM AND AMB.CODOBIECT = " + obiect +
           " AND AMB.UMSEC = " + N(umSec) +
           " AND PAMB.CODAMB = AMB.CODAMB ORDER BY P.CODOBIECT, P.INDEXLOCAL";
}

void TPretVanzare::GetListaCatPreturi(data::MemTable& dataSet) {
    if (!db::IsPostgreSQL)
        return CopiazaCursor(QStringLiteral("PKG_PRETURI.GET_LISTA_CAT_PRETURI"), {CodObiect},
                             dataSet);
    Copiaza(SqlListaCatPreturi(CodObiect, SubunitatePret()), dataSet);
}

void TPretVanzare::Get_Record_Pret_Articol(data::MemTable& dataSet) {
    if (!db::IsPostgreSQL)
        return CopiazaCursor(QStringLiteral("PKG_PRETURI.GET_RECORD_PRET_ARTICOL"),
                             {CodObiect, CatPret}, dataSet);
    Copiaza(SqlRecordPret(CodObiect, CatPret, SubunitatePret()), dataSet);
}

void TPretVanzare::Get_Record_Pret_Articol_UMSec(data::MemTable& dataSet) {
    if (!db::IsPostgreSQL)
        return CopiazaCursor(QStringLiteral("PKG_PRETURI.GET_RECORD_PRET_ARTICOL_UMSEC"),
                             {CodObiect, CatPret, umSec_}, dataSet);
    Copiaza(SqlRecordPretUMSec(CodObiect, CatPret, umSec_, SubunitatePret()), dataSet);
}

double TPretVanzare::Calcul(data::MemTable& record, double q, const QString& column, int tipDoc) {
    const int k = record.FieldByName(QStringLiteral("TIP")).AsInteger();
    const double v = Valoare(record, column);
    const double t = ProcTVA;
    const int r = record.FieldByName(QStringLiteral("ROVALUTA")).AsInteger();
    const bool cuTVA = tipDoc == 16 || tipDoc == 21;
    auto fire = [this](const Eveniment& e) {
        if (e) e(*this);
    };
    switch (k) {
        case 3:
        case 8:
            fire(OnGetPretInreg);
            break;
        case 4:
        case 9:
            fire(OnGetPretAchiz);
            break;
        case 5:
            fire(OnGetPretMaximal);
            break;
        case 6:
            fire(OnGetPretInregProcStoc);
            break;
        case 7:
            fire(OnGetPretAchizProcStoc);
            break;
        case 10:
            lastPretAchiz_ = GetLastPretAchiz(CodObiect, 0);
            if (lastPretAchiz_ == 0 && OnGetPretAchiz) {
                OnGetPretAchiz(*this);
                lastPretAchiz_ = PretAchiz;
            }
            break;
        case 11:
            lastPretAchiz_ = GetLastPretAchizVal(CodObiect, Moneda, 0);
            break;
        default:
            break;
    }
    double pret = 0;
    switch (k) {
        case 1:
            pret = cuTVA ? q * v : q * v / (1 + t);
            break;
        case 2:
            pret = q * RoundByTipRotunjire(v, r);
            if (cuTVA) pret *= 1 + t;
            break;
        case 3:
            pret = q * PretInreg * (1 + v / 100);
            break;
        case 4:
            pret = q * PretAchiz * (1 + v / 100);
            if (cuTVA) pret *= 1 + t;
            break;
        case 5:
            pret = q * (PretMaximal / (1 + t)) * (1 + v / 100);
            break;
        case 6:
            pret = q * PretInregProcStoc;
            break;
        case 7:
            pret = q * PretAchizProcStoc;
            break;
        case 10:
        case 11:
            pret = q * lastPretAchiz_ * (1 + Valoare(record, QStringLiteral("LEI")) / 100);
            break;
        default:
            pret = 0;
    }
    return RoundByTipRotunjire(pret, r);
}

double TPretVanzare::GetPretVanzare(int tipDoc) {
    data::MemTable umsec, pret;
    Get_Record_Pret_Articol_UMSec(umsec);
    Get_Record_Pret_Articol(pret);
    bool lei = Moneda == 0;
    if (!lei) {
        const int k =
            pret.IsEmpty() ? 0 : pret.FieldByName(QStringLiteral("TIP")).AsInteger();
        lei = k == 3 || k == 4;
    }
    if (lei) {
        if (AreRand(umsec)) return Calcul(umsec, 1, QStringLiteral("LEIUMSEC"), tipDoc);
        if (AreRand(pret)) return Calcul(pret, Paritate, QStringLiteral("LEI"), tipDoc);
        return 0;
    }
    auto inMoneda = [this](data::MemTable& r) {
        return r.FieldByName(QStringLiteral("MONEDA")).AsLargeInt() == Moneda;
    };
    if (AreRand(umsec) && inMoneda(umsec))
        return Calcul(umsec, 1, QStringLiteral("VALUTAUMSEC"), tipDoc);
    if (AreRand(pret) && inMoneda(pret))
        return Calcul(pret, Paritate, QStringLiteral("VALUTA"), tipDoc);
    return 0;
}

int TPretVanzare::SelecteazaCatPret(const QString& denArticol) {
    data::MemTable lista;
    GetListaCatPreturi(lista);
    if (lista.IsEmpty()) return 0;
    db::TQormDBSQLTable ambalaje(GetConnectionOrDefault(nullptr));
    ambalaje.SetSQL("SELECT P.CODPRETM, AMB.UMSEC, PAMB.LEI, PAMB.VALUTA FROM PRETM P, "
                    "PRETMAMB PAMB, NARTAMB AMB WHERE P.CODOBIECT = " + N(CodObiect) +
                    " AND coalesce(P.SUBUNITATEA, 2) = " + N(SubunitatePret()) +
                    " AND PAMB.CODPRETM = P.CODPRETM AND AMB.CODAMB = PAMB.CODAMB");
    ambalaje.Open();
    ambalaje.AddIndex(QStringLiteral("Unic"), QStringLiteral("CODPRETM;UMSEC"));
    ambalaje.SetIndexName(QStringLiteral("Unic"));

    TQormListDlg dlg;
    int implicit = -1;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const int tip = lista.FieldByName(QStringLiteral("TIP")).AsInteger();
        const qint64 moneda = lista.FieldByName(QStringLiteral("MONEDA")).AsLargeInt();
        if (Moneda >= 1) {
            const bool treceMoneda = (tip == 1 || tip == 2 || tip == 11) && moneda == Moneda;
            if (!treceMoneda && tip != 3 && tip != 4) continue;
        }
        QString coloana = QStringLiteral("LEI");
        if (Moneda >= 1 && tip != 3 && tip != 4 && tip != 11) coloana = QStringLiteral("VALUTA");
        double valoare = lista.FieldByName(coloana).AsFloat();
        bool peAmbalaj = false;
        if (!esteUMPrincipala_ &&
            ambalaje.FindKey({lista.FieldByName(QStringLiteral("CODPRETM")).AsLargeInt(), umSec_})) {
            valoare = ambalaje.FieldByName(Moneda >= 1 ? QStringLiteral("VALUTA")
                                                       : QStringLiteral("LEI"))
                          .AsFloat();
            peAmbalaj = true;
        }
        QString descriere;
        if (tip == 1 || tip == 2) {
            const QString moneda = Moneda > 0
                                       ? lista.FieldByName(QStringLiteral("SIMBOL")).AsString()
                                       : QStringLiteral("lei");
            descriere = rtl::FloatToStr(valoare) + " " + moneda + "/" +
                        (peAmbalaj ? denUMSec_ : denUMPrincipala_);
        } else {
            const char* baza = tip == 3    ? "PU inregistrare"
                               : tip == 4  ? "PU achizitie"
                               : tip == 5  ? "PU Maximal"
                               : tip == 11 ? "ultimul PU achiz.in valuta"
                                           : "?";
            descriere = rtl::FormatFloat(QStringLiteral("0.##"), valoare + 100) + " % " +
                        QLatin1String(baza);
        }
        dlg.Add(lista.FieldByName(QStringLiteral("DEN_CATPRET")).AsString() + "............  " +
                    descriere,
                lista.FieldByName(QStringLiteral("CODCATPRET")).AsLargeInt());
        if (lista.FieldByName(QStringLiteral("IMPLICIT")).AsInteger() == 1)
            implicit = dlg.GetCount() - 1;
    }
    if (dlg.GetCount() == 0) return 0;
    dlg.SelectedIndex = implicit >= 0 ? implicit : 0;
    dlg.Caption = denArticol.isEmpty() ? QStringLiteral("Alege o categorie pret") : denArticol;
    dlg.VisibleItems = dlg.GetCount() > 10 ? 10 : dlg.GetCount() + 1;
    const int ales = dlg.Execute();
    return ales >= 0 ? int(dlg.Items[size_t(ales)].object.toLongLong()) : 0;
}

}  // namespace qox::tools
