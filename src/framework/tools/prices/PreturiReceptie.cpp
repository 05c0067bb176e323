#include "framework/tools/prices/PreturiReceptie.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/LinkedChecks.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

QString Subunitate() {
    return QStringLiteral("(CASE WHEN GETSUBUNITATE() = 1 THEN 2 ELSE GETSUBUNITATE() END)");
}

struct TCalcPUDest {
    double ProcTVA = 0, PretPeDocument = 0, LIVR_PretAchiz = 0, LIVR_PretInreg = 0,
           LIVR_PUMaximal = 0;
    bool PretFaraAdaos = false;
    int TipModifPret = 0, Rotunjire = 0, TipTVANeex = 0;
    qint64 LIVR_CodNirStoc = 0, LIVR_CodNirSer = 0;
    double Paritate = 1;
    bool gasit = false;
};

// The record from the reception line and its delivery line (0 when that is not found).
TCalcPUDest Citeste(data::DataSet& ns, data::DataSet& livr1) {
    TCalcPUDest c;
    c.Paritate = ns.FieldByName(QStringLiteral("Paritate")).AsFloat();
    if (c.Paritate == 0) c.Paritate = 1;
    c.PretFaraAdaos = ns.Fields(49).AsInteger() == 0;
    c.Rotunjire = ns.Fields(51).AsInteger();
    c.ProcTVA = ns.Fields(55).AsFloat();
    c.TipTVANeex = ns.Fields(19).AsInteger();
    if (livr1.Locate(livr1.Fields(0).FieldName(), ns.Fields(14).Value())) {
        c.gasit = true;
        c.LIVR_CodNirStoc = livr1.Fields(5).AsLargeInt();
        c.LIVR_CodNirSer = livr1.Fields(7).AsLargeInt();
        c.LIVR_PretInreg = livr1.Fields(31).AsFloat();
        c.LIVR_PretAchiz = livr1.Fields(32).AsFloat();
        c.LIVR_PUMaximal = livr1.Fields(43).AsFloat();
    }
    return c;
}

void ScrieCotaTVA(data::DataSet& ns, double procTVA) {
    data::Field* neex = ns.FindField(QStringLiteral("AreTVANeex"));
    if (!neex) neex = ns.FindField(QStringLiteral("AreTVANeexSursa"));
    ns.FieldByName(QStringLiteral("TVA")).SetAsFloat(neex && neex->AsInteger() >= 1 ? procTVA / 100 : 0);
}

double ValoareTaxa1(qint64 codObiect) {
    session::TKConst& k = KConstOrGlobal();
    if (!k.SetRecordNartObj(codObiect)) return 0;
    const qint64 articol = k.NArtObj().FieldByName(QStringLiteral("CodArticol")).AsLargeInt();
    if (!k.SetRecordNart(articol)) return 0;
    data::Field* f = k.NArt().FindField(QStringLiteral("CodTaxa1"));
    if (!f || f->AsLargeInt() == 0) return 0;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    q.SetSQL("SELECT T1.VALOARE FROM NTAXE1 T1 WHERE T1.CODTAXA = " + N(f->AsLargeInt()) +
             " AND T1.ANSTART * 12 + T1.LUNASTART <= " + N(l.An * 12 + l.Luna) +
             " ORDER BY T1.ANSTART * 12 + T1.LUNASTART DESC");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

bool VerificaCantNegativa(const QString& text, data::DataSet& linii, data::DataSet& nirStoc,
                          const QString& coloana) {
    const rtl::FormatSettings fs = rtl::CurrentFormatSettings();
    QString t = text;
    t.remove(fs.ThousandSeparator);
    double v = 0;
    if (!rtl::TryStrToFloat(t, v, fs)) v = 0;
    if (v >= 0 || linii.Fields(12).AsFloat() < 0) return true;
    db::PostIfEditing(nirStoc);
    data::MemTable clona;
    clona.CloneCursor(nirStoc, true);
    clona.SetFilter(coloana + " = " + N(linii.FieldByName(coloana).AsLargeInt()));
    clona.SetFiltered(true);
    for (clona.First(); !clona.Eof(); clona.Next())
        if (NrLivrariDinNir(clona.Fields(0).AsLargeInt()) > 0) {
            MesajEroare(QStringLiteral("Sunt livrari de la aceasta pozitie ##Nu poti schimba cantitatea  !"));
            linii.Cancel();
            return false;
        }
    return true;
}

}  // namespace

QString SqlCatPreturiReceptie(qint64 codObiect, qint64 gc, bool implicitGest) {
    const QString implicit = implicitGest
                                 ? "CASE WHEN P.CODCATPRET = " + N(gc) + " THEN 1 ELSE 0 END"
                                 : QStringLiteral("P.IMPLICIT");
    return "SELECT P.CODCATPRET, N.DEN_CATPRET, P.LEI, P.VALUTA, N.TIP, " + implicit +
           " AS IMPLICIT, U.DEN_UM FROM PRETM P, NCATPRET N, NARTOBJ O, NART A, NUM U "
           "WHERE P.CODOBIECT = " + N(codObiect) +
           " AND O.CODOBIECT = P.CODOBIECT AND A.CODARTICOL = O.CODARTICOL AND U.CODUM = A.UM "
           "AND P.CODCATPRET = N.CODCATPRET AND COALESCE(P.SUBUNITATEA, 1) = " + Subunitate() +
           " AND N.TIP BETWEEN 1 AND 7 ORDER BY P.CODOBIECT, P.INDEXLOCAL";
}

bool SelectCatPretReceptie(const QString& titlu, qint64 codObiect, qint64 codGest, int& tip,
                           double& lei, bool toateTipurile) {
    tip = -1;
    lei = 0;
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    auto unic = [&](const QString& sql) -> qint64 {
        db::TQormDBSQLTable q(&app);
        q.SetSQL(sql);
        q.Open();
        return q.RecordCount() == 1 ? q.Fields(0).AsLargeInt() : 0;
    };
    const qint64 gc = unic("SELECT COALESCE(CODCATPRET, 0) FROM NGEST WHERE CODGEST = " + N(codGest));
    const qint64 n = gc == 0 ? 0
                             : unic("SELECT COUNT(*) FROM PRETM P WHERE P.CODOBIECT = " + N(codObiect) +
                                    " AND COALESCE(P.SUBUNITATEA, 1) = " + Subunitate() +
                                    " AND P.CODCATPRET = " + N(gc));
    data::MemTable lista;
    {
        db::TQormDBSQLTable q(&app);
        q.SetSQL(SqlCatPreturiReceptie(codObiect, gc, n != 0));
        q.Open();
        lista.CopyDataSet(q);
    }
    if (lista.IsEmpty()) return true;
    TQormListDlg dlg;
    int implicit = -1;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const int k = lista.FieldByName(QStringLiteral("TIP")).AsInteger();
        if ((k == 6 || k == 7) && !toateTipurile) continue;
        const double v = lista.FieldByName(QStringLiteral("LEI")).AsFloat();
        QString descriere;
        if (k == 1 || k == 2) {
            descriere = rtl::FloatToStr(v) + " lei / " + lista.FieldByName(QStringLiteral("DEN_UM")).AsString();
        } else if (k != 6 && k != 7) {
            QString baza = QStringLiteral("?");
            if (k == 3) baza = QStringLiteral("PU inregistrare");
            if (k == 4) baza = QStringLiteral("PU achizitie");
            if (k == 5) baza = QStringLiteral("PU Maximal");
            if (k == 11) baza = QStringLiteral("ultimul PU achiz.in valuta");
            descriere = rtl::FormatFloat(QStringLiteral("0.##"), v + 100) + " % " + baza;
        }
        dlg.Add(lista.FieldByName(QStringLiteral("DEN_CATPRET")).AsString() + "............  " + descriere,
                lista.FieldByName(QStringLiteral("CODCATPRET")).AsLargeInt());
        if (lista.FieldByName(QStringLiteral("IMPLICIT")).AsInteger() == 1) implicit = dlg.GetCount() - 1;
    }
    dlg.SelectedIndex = implicit >= 0 ? implicit : 0;
    dlg.VisibleItems = 5;
    if (titlu.isEmpty()) {
        dlg.Caption = QStringLiteral("Alege pretul");
    } else {
        dlg.Title = QStringLiteral("Alege pretul");
        dlg.Caption = titlu;
    }
    const int ales = dlg.Execute();
    if (ales < 0) return false;
    lista.Locate(QStringLiteral("CODCATPRET"), dlg.Items[size_t(ales)].object);
    tip = lista.FieldByName(QStringLiteral("TIP")).AsInteger();
    lei = lista.FieldByName(QStringLiteral("LEI")).AsFloat();
    return true;
}

double GetPretReceptie(qint64 codObiect, qint64 codGest, double pretAchiz, double proc,
                       double cant, bool b1, bool b2, int optiune, double d1, double d2) {
    PackageCall c(QStringLiteral("PKG_PRETURI.GETPRETRECEPTIE"));
    c.Code(1, codObiect).Code(2, codGest).Number(3, pretAchiz).Number(4, proc).Number(5, cant)
        .Int(6, b1 ? 1 : 0).Int(7, b2 ? 1 : 0).Number(8, optiune).Number(9, d1).Number(10, d2);
    c.Exec();
    return c.Float(0);
}

double CalculeazaPretReceptie(qint64 codObiect, int tip, double valoare, double pretAchiz,
                              double proc, double cant, bool b1, bool b2, int optiune, double d1,
                              double d2) {
    PackageCall c(QStringLiteral("PKG_PRETURI.CALCULEAZAPRETRECEPTIE"));
    c.Code(1, codObiect).Number(2, tip).Number(3, valoare).Number(4, pretAchiz).Number(5, proc)
        .Number(6, cant).Int(7, b1 ? 1 : 0).Int(8, b2 ? 1 : 0).Number(9, optiune).Number(10, d1)
        .Number(11, d2);
    c.Exec();
    return c.Float(0);
}

bool GetIncadrareAdaosMaxim(const QString& dataDoc, double pret, double& cotaAdaos) {
    cotaAdaos = 0;
    {
        PackageCall c(QStringLiteral("PKG_PRETURI.GET_INCADRARE_ADAOSM"), nullptr,
                      PackageCall::Procedure);
        c.Text(0, dataDoc).Number(1, pret);
        c.Exec();
    }
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL(QStringLiteral("select * from TMP_CURSOR_PG"));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsFloat() <= 0) return false;
    cotaAdaos = q.Fields(1).AsFloat();
    return true;
}

void CalcPretInregDinLivrare(double pretDocument, int tipModifPret, data::DataSet& ns,
                             data::DataSet& livr1) {
    TCalcPUDest c = Citeste(ns, livr1);
    c.PretPeDocument = pretDocument * c.Paritate;
    c.TipModifPret = tipModifPret;
    auto R = [&](double x) { return RoundByTipRotunjire(x, c.Rotunjire); };
    EnsureEditState(ns);
    data::Field& fAchiz = ns.FieldByName(QStringLiteral("PretAchiz"));
    data::Field& fInreg = ns.FieldByName(QStringLiteral("Pret"));
    double achiz = fAchiz.AsFloat(), inreg = fInreg.AsFloat();
    if (c.PretFaraAdaos) {
        if (tipModifPret == 1 || tipModifPret == 5) {
            const double t = tipModifPret == 5 ? ValoareTaxa1(ns.Fields(8).AsLargeInt()) * c.Paritate : 0;
            achiz = tipModifPret == 5 ? R(c.LIVR_PretAchiz + t) : R(c.PretPeDocument + t);
            inreg = achiz;
        }
    } else {
        double v = 0;
        if (c.TipTVANeex == 0) c.ProcTVA = 0;
        if (c.TipTVANeex == 1) v = c.PretPeDocument * c.ProcTVA / (c.ProcTVA + 100);
        if (c.TipTVANeex == 2) v = (c.PretPeDocument - c.LIVR_PretAchiz) * c.ProcTVA / (c.ProcTVA + 100);
        if (tipModifPret == 0 || tipModifPret == 4) {
            inreg = R(c.PretPeDocument);
            achiz = c.LIVR_PretAchiz;
        } else if (tipModifPret == 1 || tipModifPret == 2) {
            inreg = R(c.PretPeDocument);
            achiz = R(c.PretPeDocument - v);
            if (tipModifPret == 2 && c.PretPeDocument - v - c.LIVR_PretAchiz >= 0) achiz = c.LIVR_PretAchiz;
        } else if (tipModifPret == 3) {
            inreg = c.LIVR_PretInreg;
            achiz = R(c.PretPeDocument);
            ns.FieldByName(QStringLiteral("PUMAximal")).SetAsFloat(c.LIVR_PUMaximal);
        }
    }
    fAchiz.SetAsFloat(achiz);
    fInreg.SetAsFloat(inreg);
    ns.FieldByName(QStringLiteral("Adaos")).SetAsFloat(inreg - achiz);
    ScrieCotaTVA(ns, c.ProcTVA);
    db::PostIfEditing(ns);
}

void CalcPretInregMifix(data::DataSet& ns, data::DataSet& livr1) {
    if (!ConstBool(QStringLiteral("MF1Stoc1"), false)) return;
    TCalcPUDest c = Citeste(ns, livr1);
    if (!c.gasit) return;
    session::TKConst& k = KConstOrGlobal();
    if (!k.EMifix(k.GetContIOArt(livr1.Fields(27).AsLargeInt(), QStringLiteral("Cont")))) return;
    const bool destMifix = k.EMifix(k.GetContIOArt(ns.Fields(9).AsLargeInt(), QStringLiteral("Cont")));
    auto R = [&](double x) { return RoundByTipRotunjire(x, c.Rotunjire); };
    ns.DisableControls();
    struct Final {
        data::DataSet& d;
        ~Final() { d.EnableControls(); }
    } final{ns};
    const double a = destMifix ? 0 : GetAmortizareMifixLuna(c.LIVR_CodNirStoc, c.LIVR_CodNirSer);
    EnsureEditState(ns);
    double achiz, inreg;
    if (c.PretFaraAdaos) {
        achiz = R(c.LIVR_PretAchiz - a);
        inreg = achiz;
    } else {
        if (c.TipTVANeex == 0) c.ProcTVA = 0;
        inreg = c.LIVR_PretInreg;
        achiz = c.LIVR_PretAchiz - a;
    }
    ns.FieldByName(QStringLiteral("PretAchiz")).SetAsFloat(achiz);
    ns.FieldByName(QStringLiteral("Pret")).SetAsFloat(inreg);
    ns.FieldByName(QStringLiteral("Adaos")).SetAsFloat(c.Paritate * (inreg / c.Paritate - achiz));
    ScrieCotaTVA(ns, c.ProcTVA);
    db::PostIfEditing(ns);
}

double GetAmortizareMifixLuna(qint64 codNirStoc, qint64 codNirSer) {
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT MF1.AMO FROM MIFIX1 MF1 INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = "
             "MF1.CODNIRSTOC LEFT JOIN NIRSER S ON S.CODNIRSER = MF1.CODNIRSER WHERE "
             "MF1.CODNIRSTOC = " + N(codNirStoc) + " AND COALESCE(MF1.CODNIRSER,0) = " +
             N(codNirSer) + " AND MF1.ANSTART * 12 + MF1.LUNASTART = " + N(l.An * 12 + l.Luna));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

bool VerificaCantNegativaIntrari(const QString& text, data::DataSet& linii, data::DataSet& nirStoc) {
    return VerificaCantNegativa(text, linii, nirStoc, QStringLiteral("CodIntr1"));
}

bool VerificaCantNegativaDVI(const QString& text, data::DataSet& linii, data::DataSet& nirStoc) {
    return VerificaCantNegativa(text, linii, nirStoc, QStringLiteral("CodDVI1"));
}

QString GetIndexNameCI(data::DataSet& table, const QString& name) {
    for (const auto& def : table.IndexDefs())
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) return def.name;
    return name;
}

}  // namespace qox::tools
