// The billable taxes of a document line (excise duties and other taxes invoiced as service
// lines right after the item's line); part of the document lines object. The server's tax
// package says which taxes apply to the line written into TMP_OBIECTE_FACTURATE.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/lines/DocArticole.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/Constante.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

using session::Rotunjire;

// A number as the work table's insert writes it: "0.####" with a point.
QString Numar(double value) {
    return rtl::FormatFloat(QStringLiteral("0.####"), value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TextTaxe(const QString& conditiePartener) {
    return QStringLiteral(
               "SELECT GRUP_TAXE.*, O.CODOBIECT, O.DENUMIRE AS DENOBIECT, A.CONTSERVICIU, A.UM, "
               "O.CODARTICOL, U1.CODUM1, U1.DEN_UM1, NC.CODCONT, NC.SIMBOL, NTVA.CODTVA, "
               "A1.CODTAXA1, A1.CODTAXA2, A1.CODACCIZE, NTVA.PROCENT AS PROCTVA, "
               "COALESCE(NT.CENTRALIZAT, 0) CENTRALIZAT\r"
               "FROM NARTOBJ O, NART A, NUM1 U1, NCONT NC, NTAXE NT, TMP_NART_LUNA A1, "
               "TMP_NTVA_LUNA NTVA,\r"
               "(SELECT CODTAXA, ROTVALOARE, CODLINIE, VALOARE, LACEAPLIC, CODSERVFACT, PRET, "
               "COALESCE(BAZAMAX, 0) BAZAMAX, COALESCE(BAZAMIN, 0) BAZAMIN, CANT, MASA, VOLUM, "
               "PROC FROM TMP_TAXE_ACCIZE) GRUP_TAXE\r"
               "WHERE O.CODOBIECT = GRUP_TAXE.CODSERVFACT\r"
               "AND A.CODARTICOL = O.CODARTICOL\r"
               "AND NT.CODTAXA = GRUP_TAXE.CODTAXA\r"
               "AND U1.CODUM = A.UM AND U1.SECUNDARA = 0\r"
               "AND NC.CODCONT = A.CONTSERVICIU\r"
               "AND A1.CODARTICOL = A.CODARTICOL\r"
               "AND NTVA.CODTVA = A1.CODTVA\r") +
           conditiePartener;
}

}  // namespace

void TDocArticole::CheckTaxeFacturabile(bool modificare) {
    if (inCheckTaxeFacturabile || fld_Obiect < 0 || F(fld_Obiect).AsLargeInt() == 0) return;
    inCheckTaxeFacturabile = true;
    struct Final {
        bool& steag;
        ~Final() { steag = false; }
    } final{inCheckTaxeFacturabile};
    if (!(autoTaxare_ || modificare) || !FacturezTaxeAsociate) return;
    bool taxabila;
    if (fld_CodAccize < 0 && fld_CodTaxa1 < 0 && fld_CodTaxa2 < 0)
        taxabila = fld_Taxa < 0 || D(fld_Taxa) == 0;
    else
        taxabila = D(fld_CodAccize) != 0 || D(fld_CodTaxa1) != 0 || D(fld_CodTaxa2) != 0;
    if (!taxabila) return;

    const double paritate = D(fld_Paritate);
    const double cantBaza = D(fld_Cant) * paritate;
    const double pretUnitar = paritate != 0 ? D(fld_Pret) / paritate : 0;
    const QVariant termen =
        fld_TermenLivrare >= 0 ? F(fld_TermenLivrare).Value() : QVariant(0);

    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    QString conditie;
    const QString codFiscal = CodFiscalLkp ? CodFiscalLkp().trimmed() : QString();
    if (!codFiscal.isEmpty() && codFiscal != QLatin1String("?")) {
        const bool firma = codFiscal.toUpper().contains(QLatin1String("RO")) ||
                           codFiscal.at(0).isDigit();
        conditie = firma ? QStringLiteral(" and coalesce(tippart, 0) in (0, 1) ")
                         : QStringLiteral(" and coalesce(tippart, 0) in (0, 2) ");
    }
    // The line being taxed, in a transaction of its own on PostgreSQL.
    const bool tranzactie = !app.InTransaction();
    try {
        if (tranzactie) app.StartTransaction();
        app.ExecuteDirect(QStringLiteral("DELETE FROM TMP_OBIECTE_FACTURATE"));
        app.ExecuteDirect("INSERT INTO TMP_OBIECTE_FACTURATE(CODOBIECT, PRET, CANT, CODLINIE) "
                          "VALUES (" + QString::number(F(fld_Obiect).AsLargeInt()) + ", " +
                          (paritate != 0 ? Numar(D(fld_Pret) / paritate) : QStringLiteral("0")) +
                          ", " + Numar(cantBaza) + ", " +
                          QString::number(DocTable->Fields(0).AsLargeInt()) + ")");
        if (tranzactie) app.Commit();
    } catch (const std::exception&) {
        if (tranzactie) app.RollbackQuietly();
        return;
    }
    app.ExecuteDirect("BEGIN <PERFORM>  PKG_TAXE_ACCIZE.PREGATESTE_TEMPORAR_ACCIZE(" +
                      QString::number(tipIO_) + "); END;");
    db::TQormDBSQLTable taxe(&app);
    taxe.SetSQL(TextTaxe(conditie));
    app.SetNestedLoop(false);
    try {
        taxe.Open();
    } catch (...) {
        app.SetNestedLoop(true);
        throw;
    }
    app.SetNestedLoop(true);
    if (taxe.IsEmpty()) return;

    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    const bool cuAmanunt = [&] {
        if (tipDoc_ != 18 || !MasterTable) return false;
        data::Field* f = MasterTable->FindField(QStringLiteral("PretCuAmanunt"));
        return f && f->AsInteger() == 1;
    }();
    auto curs = [&] {
        double c = fld_Curs >= 0 && MasterTable ? MasterTable->Fields(fld_Curs).AsFloat() : 0;
        return c == 0 ? 1.0 : c;
    };
    auto pretTaxa = [&](int fel, double v, bool adaugare, double& cant) {
        switch (fel) {
            case 1:
                return v / (v + 100);
            case 2:
                return v / 100;
            case 3:
                return adaugare ? v / curs() : v;
            case 4:
                cant = session::RoundToUMDecimals(
                    cant * taxe.FieldByName(QStringLiteral("MASA")).AsFloat(),
                    D(fld_UMSec) != 0 ? qint64(D(fld_UMSec)) : 0, false);
                return v;
            case 5:
                cant = session::RoundToUMDecimals(
                    cant * taxe.FieldByName(QStringLiteral("VOLUM")).AsFloat(),
                    D(fld_UMSec) != 0 ? qint64(D(fld_UMSec)) : 0, false);
                return v;
            default:
                return v;
        }
    };
    auto scriePret = [&](int fel, double p, double procTVA, double& cant, bool rotunjire) {
        if (fel == 1 || fel == 2) {
            cant = session::RoundToUMDecimals(p, D(fld_UMSec) != 0 ? qint64(D(fld_UMSec)) : 0,
                                              false);
            Scrie(fld_Cant, cant);
            Scrie(fld_Pret, pretUnitar * cantBaza);
            if (fld_Pret2 >= 0) Scrie(fld_Pret2, pretUnitar * cantBaza);
            return;
        }
        const bool cuTVA = tipDoc_ == -16 || cuAmanunt;
        double pret = p, pret2 = p;
        if (cuTVA) {
            pret = pret2 = Rotunjire(p * (1 + procTVA / 100), 2);
            if (rotunjire && tipDoc_ == 18 && fld_RotValtaxa >= 0)
                pret = RoundByTipRotunjire(p * (1 + procTVA / 100), int(D(fld_RotValtaxa)));
            inParitateChanged_ = true;
        }
        Scrie(fld_Pret, pret);
        inParitateChanged_ = false;
        if (fld_Pret2 >= 0) Scrie(fld_Pret2, pret2);
    };

    if (!modificare) {
        for (taxe.First(); !taxe.Eof(); taxe.Next()) {
            double procTVA = 0;
            if (!tvaLuna_->GetProcTVA_Articol(taxe.FieldByName(QStringLiteral("CODARTICOL")).AsLargeInt(),
                                              lucru.An, lucru.Luna, procTVA))
                continue;
            DocTable->Append();
            EnsureEditState(*DocTable);
            const int fel = taxe.FieldByName(QStringLiteral("LACEAPLIC")).AsInteger();
            F(fld_Obiect).SetAsLargeInt(taxe.FieldByName(QStringLiteral("CODOBIECT")).AsLargeInt());
            if (fld_ContServ >= 0)
                F(fld_ContServ).SetAsLargeInt(taxe.FieldByName(QStringLiteral("CONTSERVICIU")).AsLargeInt());
            if (fld_FaraListare >= 0) F(fld_FaraListare).SetAsInteger(1);
            if (data::Field* f = DocTable->FindField(QStringLiteral("Taxa"))) f->SetAsInteger(fel);
            if (fld_RotValtaxa >= 0)
                F(fld_RotValtaxa).SetAsInteger(taxe.FieldByName(QStringLiteral("ROTVALOARE")).AsInteger());
            if (fld_TermenLivrare >= 0) F(fld_TermenLivrare).SetValue(termen);
            if (fld_SimbolContServ >= 0)
                F(fld_SimbolContServ).SetAsString(
                    "(" + GetSimbolContLuna(taxe.FieldByName(QStringLiteral("CONTSERVICIU")).AsLargeInt()) + ")");
            F(fld_DenObiect).SetAsString(taxe.FieldByName(QStringLiteral("DENOBIECT")).AsString());
            if (fld_TipLinie >= 0) F(fld_TipLinie).SetAsString(QStringLiteral("S"));
            qint64 um1 = 0;
            QString denUm;
            GetInfoUMImplicita(taxe.FieldByName(QStringLiteral("UM")).AsLargeInt(), um1, denUm);
            F(fld_UMSec).SetAsLargeInt(um1);
            F(fld_DenUM).SetAsString(denUm);
            Scrie(fld_Paritate, 1);
            Scrie(fld_ProcTVA, procTVA);
            double cant = taxe.FieldByName(QStringLiteral("CANT")).AsFloat();
            Scrie(fld_Cant, cant);
            const double p = pretTaxa(fel, taxe.FieldByName(QStringLiteral("VALOARE")).AsFloat(),
                                      true, cant);
            if (fel == 4 || fel == 5) Scrie(fld_Cant, cant);
            scriePret(fel, p, procTVA, cant, true);
            auto cod = [&](int index, const char* camp, bool doarPozitiv) {
                if (index < 0) return;
                data::Field* f = taxe.FindField(QLatin1String(camp));
                if (f && (!doarPozitiv || f->AsLargeInt() > 0)) F(index).SetValue(f->Value());
            };
            cod(fld_CodTVA, "CODTVA", false);
            cod(fld_CodAccize, "CODACCIZE", false);
            cod(fld_CodTaxa1, "CODTAXA1", false);
            cod(fld_CodTaxa2, "CODTAXA2", false);
            cod(fld_CodAccizeDVI, "CODACCIZEDVI", true);
            if (fld_GestAct >= 0 &&
                KConstOrGlobal().SetRecordNart(taxe.FieldByName(QStringLiteral("CODARTICOL")).AsLargeInt())) {
                if (data::Field* g = KConstOrGlobal().NArt().FindField(QStringLiteral("GestImplicita")))
                    F(fld_GestAct).SetValue(g->Value());
                DocTable->Post();
                EnsureEditState(*DocTable);
            }
            if ((tipDoc_ == 8 || tipDoc_ == 18) && fld_Cant2 >= 0) Scrie(fld_Cant2, D(fld_Cant));
            if (DocTable->IsEditing()) DocTable->Post();
        }
        return;
    }

    // Updating the tax lines that follow the item line.
    if (DocTable->IsEditing()) DocTable->Post();
    data::Field* taxa = DocTable->FindField(QStringLiteral("Taxa"));
    if (!taxa || DocTable->RecNo() == DocTable->RecordCount() || taxa->AsInteger() >= 1) return;
    const data::Bookmark pozitie = DocTable->GetBookmark();
    struct Revino {
        data::DataSet& t;
        data::Bookmark b;
        ~Revino() {
            try {
                if (t.BookmarkValid(b)) t.GotoBookmark(b);
            } catch (...) {
            }
        }
    } revino{*DocTable, pozitie};
    for (DocTable->Next(); !DocTable->Eof() && taxa->AsInteger() >= 1; DocTable->Next()) {
        if (!taxe.Locate(QStringLiteral("CodObiect"), F(fld_Obiect).AsLargeInt())) continue;
        EnsureEditState(*DocTable);
        if (fld_TermenLivrare >= 0) F(fld_TermenLivrare).SetValue(termen);
        double cant = taxe.FieldByName(QStringLiteral("CANT")).AsFloat();
        Scrie(fld_Cant, cant);
        if ((tipDoc_ == 8 || tipDoc_ == 18) && fld_Cant2 >= 0) Scrie(fld_Cant2, cant);
        const int fel = taxe.FieldByName(QStringLiteral("LACEAPLIC")).AsInteger();
        const double p =
            pretTaxa(fel, taxe.FieldByName(QStringLiteral("VALOARE")).AsFloat(), false, cant);
        if (fel == 4 || fel == 5) Scrie(fld_Cant, cant);
        scriePret(fel, p, D(fld_ProcTVA), cant, false);
        if ((tipDoc_ == 8 || tipDoc_ == 18) && fld_Cant2 >= 0) Scrie(fld_Cant2, D(fld_Cant));
        DocTable->Post();
    }
}

}  // namespace qox::tools
