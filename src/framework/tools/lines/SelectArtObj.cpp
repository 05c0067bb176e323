#include "framework/tools/lines/SelectArtObj.h"

#include "framework/db/QormDBDataView.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/StockInfo.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/queries/LineChecks.h"
#include "framework/tools/queries/PackageWrappers.h"
#include "framework/tools/queries/TextDecoders.h"
#include "framework/tools/validators/Validatori.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/CautaInVedere.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

qint64 Camp(data::DataSet& d, const char* name) {
    data::Field* f = d.FindField(QLatin1String(name));
    return f ? f->AsLargeInt() : 0;
}

QString Text(data::DataSet& d, const char* name) {
    data::Field* f = d.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

std::unique_ptr<db::TQormDBDataView> Vedere(const QString& sql) {
    auto view = std::make_unique<db::TQormDBDataView>();
    view->SetSQLConnection(GetConnectionOrDefault(nullptr));
    view->SetSQL(sql);
    return view;
}

const QColor RosuInchis(0x80, 0, 0), Bleumarin(0, 0, 0x80), Teal(0, 0x80, 0x80);

}  // namespace

// The columns the item views give the handlers: the item object first, then its name.
QString TSelectArtObj::SqlViewJoined() {
    const QString luna = "(pkg_globals_get('ANLUCRU')::integer * 12 + "
                         "pkg_globals_get('LUNALUCRU')::integer)";
    return "SELECT O.CODOBIECT, O.DENUMIRE AS DENOBIECT, A.CODARTICOL, A.DEN_ARTICOL, A.UM, "
           "A.CLASA, A.TIPARTICOL, O.PRODUSPROPRIU, O.UMAMBALARE, O.CODEXTERN, O.CODINTERN, "
           "O.BLOCAT, 0 AS TERMENPLATA, A.CONTSERVICIU, A1.CODTVA, A1.CODACCIZE, "
           "A1.CODACCIZEDVI, A1.CODTAXA1, A1.CODTAXA2, (SELECT QOX_RESULT FROM "
           "pkg_selectarticole_getprocenttva(NULL, A.CODARTICOL, pkg_globals_get('ANLUCRU')::"
           "numeric, pkg_globals_get('LUNALUCRU')::numeric)) AS PROCTVA, O.PRETVANZARE, "
           "(SELECT count(*) FROM NARTATR T WHERE T.CODARTICOL = A.CODARTICOL AND T.ACTIV = 1) "
           "AS ATRIBUTE, 1 AS PARITATE, U.DEN_UM AS DENUM, 0 AS TIPPRETMAX "
           "FROM NARTOBJ O JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
           "LEFT JOIN NUM U ON U.CODUM = A.UM "
           "LEFT JOIN NART1 A1 ON A1.CODARTICOL = A.CODARTICOL AND A1.ANSTART * 12 + "
           "A1.LUNASTART = (SELECT max(X.ANSTART * 12 + X.LUNASTART) FROM NART1 X WHERE "
           "X.CODARTICOL = A.CODARTICOL AND X.ANSTART * 12 + X.LUNASTART <= " + luna + ") "
           "ORDER BY O.DENUMIRE";
}

QString TSelectArtObj::SqlViewArt() {
    return "SELECT A.CODARTICOL, A.DEN_ARTICOL, A.UM, A.CLASA, A.TIPARTICOL, (SELECT count(*) "
           "FROM NARTATR T WHERE T.CODARTICOL = A.CODARTICOL AND T.ACTIV = 1) AS ATRIBUTE FROM "
           "NART A ORDER BY A.DEN_ARTICOL";
}

QString TSelectArtObj::SqlViewObj(qint64 codArticol) {
    return "SELECT O.CODOBIECT, O.DENUMIRE AS DENOBIECT, O.CODEXTERN, O.CODINTERN, O.BLOCAT, "
           "O.UMAMBALARE, 0 AS TERMENPLATA FROM NARTOBJ O WHERE O.CODARTICOL = " +
           QString::number(codArticol) + " ORDER BY O.DENUMIRE";
}

TSelectArtObj::TSelectArtObj(TArtViewTip tip) : tip_(tip) {
    if (tip_ == TArtViewTip::tavJoined && TipDoc < 6 &&
        session::GlobalKConst() && ConstInt(QStringLiteral("DenLaClient_F")) == 1)
        Alias_DenObiect = QStringLiteral("DenLaPart");
    SetServerSeparator(QLatin1Char(' '));
    LinkPrefix = QStringLiteral(";");
}

TSelectArtObj::~TSelectArtObj() = default;

data::DataSet& TSelectArtObj::ViewArt() {
    if (!viewArt_)
        viewArt_ = Vedere(tip_ == TArtViewTip::tavJoined ? SqlViewJoined() : SqlViewArt());
    return *viewArt_;
}

data::DataSet& TSelectArtObj::ViewObj() {
    if (!viewObj_) viewObj_ = Vedere(SqlViewObj(CodArticol));
    return *viewObj_;
}

void TSelectArtObj::SetFilterArtsForVoucherSGR(bool value) {
    if (value == filterArtsForVoucherSGR_) return;
    filterArtsForVoucherSGR_ = value;
    if (viewArt_ && viewArt_->Active()) {
        viewArt_->Close();
        viewArt_->Open();
    }
}

bool TSelectArtObj::BlocatPentru(int cod, int tipDoc, bool joined) {
    switch (cod) {
        case 1:
            return true;
        case 2:
            return tipDoc >= 1 && tipDoc <= 10;
        case 3:
            return tipDoc >= (joined ? 18 : 19) && tipDoc <= 27;
        case 4:
            return tipDoc != 50;
        default:
            return false;
    }
}

qint64 TSelectArtObj::GetUMAmbalareImplicita(qint64 codObiect, int tipDoc) {
    if (tipDoc < 0 || tipDoc > 126) return 0;
    const unsigned __int128 masca = static_cast<unsigned __int128>(1) << tipDoc;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    if (!db::IsPostgreSQL) {
        const QString bit = data::Bcd::FromMantissa(static_cast<__int128>(masca), 0).ToString();
        q.SetSQL("SELECT UMSEC  FROM NARTAMB WHERE CODOBIECT = " + QString::number(codObiect) +
                 " AND " + db::SqlBitAnd(QStringLiteral("IMPLICITTIPDOC"), bit) + " = " + bit);
        q.Open();
        return q.IsEmpty() ? 0 : q.Fields(0).AsLargeInt();
    }
    q.SetSQL("SELECT UMSEC, IMPLICITTIPDOC  FROM NARTAMB WHERE CODOBIECT = " +
             QString::number(codObiect));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const data::Bcd implicit = q.Fields(1).AsBcd();
        const __int128 intreg = implicit.Rescaled(0).Mantissa();
        if (intreg > 0 && (static_cast<unsigned __int128>(intreg) & masca) == masca)
            return q.Fields(0).AsLargeInt();
    }
    return 0;
}

int TSelectArtObj::Cauta(data::DataSet& view, bool multiselect,
                         const std::function<bool(data::DataSet&)>& handler) {
    return CautaInVedere(view, QStringLiteral("Selecteaza articolul"), CurrentObj, multiselect,
                         handler);
}

int TSelectArtObj::Execute(bool filtruClase, bool multiselect, Selectie onSelect) {
    multiSelect_ = multiselect;
    onSelection_ = std::move(onSelect);
    data::DataSet& view = ViewArt();
    if (!view.Active()) view.Open();
    view.SetFiltered(false);
    if (filtruClase) {
        db::TQormDBSQLTable clase(GetConnectionOrDefault(nullptr));
        const bool simbol = ConstInt(QStringLiteral("AfiseazaSimbol")) == 2;
        clase.SetSQL(QStringLiteral("SELECT CODCLASEA, ") +
                     (simbol ? QStringLiteral("SIMBOL") : QStringLiteral("DEN_CLASEA")) +
                     " FROM NCLASEA ORDER BY 2");
        clase.Open();
        TQormListDlg dlg;
        dlg.Caption = QStringLiteral("Clase de articole");
        for (clase.First(); !clase.Eof(); clase.Next())
            dlg.Add(clase.Fields(1).AsString(), clase.Fields(0).AsLargeInt());
        const int ales = dlg.Execute();
        if (ales < 0) return 0;
        CurrentClasa = dlg.Items[size_t(ales)].object.toLongLong();
        view.SetFilter("CLASA = " + QString::number(CurrentClasa));
        view.SetFiltered(true);
    }
    inSelectArt = true;
    struct Gata {
        TSelectArtObj& s;
        ~Gata() { s.inSelectArt = false; }
    } gata{*this};
    if (tip_ == TArtViewTip::tavJoined)
        return Cauta(view, multiselect, [this](data::DataSet& d) { return JoinedAles(d); });
    return Cauta(view, multiselect, [this](data::DataSet& d) { return ArticolAles(d); });
}

void TSelectArtObj::CitesteObiectImplicit(qint64 codArticol) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.GETOBIECTIMPLICIT"));
    call.Code(1, codArticol).Exec();
    CodObiect = call.IsNull(0) ? -1 : call.Large(0);
    UMAmbalare = call.Large(2);
    ZilePlata = call.Integer(3);
    TipPretMax = call.Integer(4);
    FPretMax = call.Float(5);
    ProcAdaosNir = call.Float(6);
    CodExtern = call.Str(7);
    CodIntern = call.Str(8);
    ObiectBlocat = call.Integer(9) == 1;
    FRotunjire = call.Integer(10);
}

bool TSelectArtObj::ArticolAles(data::DataSet& row) {
    ObiectBlocat = false;
    CodArticol = Camp(row, "CodArticol");
    UMPrincipala = Camp(row, "UM");
    UMAmbalare = 0;
    FPretMax = 0;
    ProcAdaosNir = 0;
    FCantaribil = 0;
    CodExternArt.clear();
    if (Camp(row, "Atribute") != 0) {
        SetCodArtSelectie(CodArticol);
        viewObj_.reset();
        data::DataSet& obiecte = ViewObj();
        return Cauta(obiecte, multiSelect_, [this](data::DataSet& d) { return ObiectAles(d); }) == 1;
    }
    CitesteObiectImplicit(CodArticol);
    int tip = 0;
    double coef = 0;
    GetTipUMCoef(UMPrincipala, tip, coef);
    FCantaribil = tip == 1 ? 1 : 0;
    DenArticol = row.Fields(1).AsString();
    CurrentArt = CodArticol;
    if (onSelection_) onSelection_(row);
    return true;
}

bool TSelectArtObj::ObiectAles(data::DataSet& row) {
    FromSelectAll = false;
    CodObiect = Camp(row, "CodObiect");
    if (row.FindField(QStringLiteral("CodExtern"))) CodExtern = Text(row, "CodExtern");
    if (row.FindField(QStringLiteral("CodIntern"))) CodIntern = Text(row, "CodIntern");
    if (row.FindField(QStringLiteral("CodExternArt"))) CodExternArt = Text(row, "CodExternArt");
    ObiectBlocat = BlocatPentru(int(Camp(row, "Blocat")), TipDoc, false);
    UMAmbalare = Camp(row, "UMAmbalare");
    ZilePlata = int(Camp(row, "TermenPlata"));
    CurrentObj = CodObiect;
    DenArticol = ViewArt().Fields(1).AsString() + " " + Text(row, "DenObiect");
    if (onSelection_) onSelection_(row);
    return true;
}

bool TSelectArtObj::JoinedAles(data::DataSet& row) {
    const qint64 obiect = Camp(row, "CodObiect");
    const qint64 clasa = Camp(row, "Clasa");
    if (ValidareBlocate && BlocatPentru(int(Camp(row, "Blocat")), TipDoc, true)) {
        MesajAvertizare(QStringLiteral("Articol blocat !"));
        return false;
    }
    if (clasa != 0) {
        db::TQormDBSQLTable& dedicate = KConstOrGlobal().ClaseADedicate();
        if (!dedicate.Active()) KConstOrGlobal().ResetClaseDedicate();
        if (!dedicate.IsEmpty() && !dedicate.Locate(QStringLiteral("CODCLASEA"), clasa)) {
            MesajAvertizare(QStringLiteral("Nu ai acces la aceasta clasa de articole"));
            return false;
        }
    }
    if (ValidareObiectGeneric && ObiectFaraAtribute(obiect)) {
        MesajAvertizare(QStringLiteral("Nu poti selecta obiecte generice"));
        return false;
    }
    if (CodLocatie > 0 && !ClasaObiectValidaPeLocatie(CodLocatie, clasa, obiect)) {
        MesajAvertizare(QStringLiteral("Partenerul nu are dreptul sa cumpere acest articol !"));
        return false;
    }
    FromSelectAll = false;
    CodArticol = Camp(row, "CodArticol");
    CodObiect = obiect;
    DenArticol = row.FindField(Alias_DenObiect) ? row.FieldByName(Alias_DenObiect).AsString()
                                                 : Text(row, "DenObiect");
    if (row.FindField(QStringLiteral("CodExtern"))) CodExtern = Text(row, "CodExtern");
    if (row.FindField(QStringLiteral("CodIntern"))) CodIntern = Text(row, "CodIntern");
    if (row.FindField(QStringLiteral("CodExternArt"))) CodExternArt = Text(row, "CodExternArt");
    CurrentArt = CodArticol;
    CurrentObj = CodObiect;
    UMPrincipala = Camp(row, "UM");
    UMAmbalare = Camp(row, "UMAmbalare");
    if (const qint64 implicit = GetUMAmbalareImplicita(CodObiect, TipDoc)) UMAmbalare = implicit;
    int tip = 0;
    double coef = 0;
    GetTipUMCoef(UMPrincipala, tip, coef);
    FCantaribil = tip == 1 ? 1 : 0;
    if (row.FindField(QStringLiteral("TermenPlata"))) ZilePlata = int(Camp(row, "TermenPlata"));
    if (onSelection_) onSelection_(row);
    return true;
}

std::vector<LinieInfo> TSelectArtObj::GetInfoStocArticol(data::DataSet& row, bool blind,
                                                         const QStringList& customInfo,
                                                         bool cautareDeschisa) {
    std::vector<LinieInfo> linii;
    if (!row.FindField(QStringLiteral("CodObiect"))) return linii;
    const qint64 obiect = Camp(row, "CodObiect");
    const double stoc = GetStocObiectNir(obiect, -1);
    const double achiz = GetLastPretAchiz(obiect, 0);
    const double inreg = GetLastPretInreg(obiect, 0);
    const double maxim = GetLastPretMaximal(obiect);
    const double valuta =
        ConstInt(QStringLiteral("UltPretValuta")) == 1 ? GetLastPretAchizValNirStoc(obiect) : 0;
    QString adaos;
    if (achiz != 0 && inreg != 0 && row.FindField(QStringLiteral("ProcTVA"))) {
        const double tva = row.FieldByName(QStringLiteral("ProcTVA")).AsFloat();
        const double net = session::Rotunjire(inreg * 100 / (tva + 100), 2);
        adaos = rtl::FormatFloat(QStringLiteral("0.00"),
                                 session::Rotunjire((net - achiz) * 100 / achiz, 2));
    }
    const bool mascat =
        blind || !session::AreDreptAcces(QStringLiteral("ISTORICPRETURI"), QStringLiteral("@"), 1);
    auto pret = [&](double v) {
        const QString t = rtl::FormatFloat(QStringLiteral("#,##0.####"), v);
        return mascat ? MaskWithStars(t) : t;
    };
    auto eticheta = [](const QString& t) { return SegmentInfo{t, RosuInchis, true}; };
    auto valoare = [](const QString& t) { return SegmentInfo{t, Bleumarin, true}; };
    if (cautareDeschisa) {
        double paritate = row.FindField(QStringLiteral("Paritate"))
                              ? row.FieldByName(QStringLiteral("Paritate")).AsFloat()
                              : 1;
        if (paritate == 0) paritate = 1;
        const QString text = QStringLiteral("Stoc : %1 %2")
                                 .arg(rtl::FormatFloat(QStringLiteral("#,##0.####"), stoc / paritate),
                                      Text(row, "DenUM"));
        linii.push_back({eticheta(text.left(6)), valoare(text.mid(6))});
    } else {
        linii.push_back({});
    }
    LinieInfo doi{eticheta(QStringLiteral("Ultima achizitie :")),
                  valoare("\t" + QStringLiteral("Pret : %1 lei").arg(pret(achiz)))};
    if (!adaos.isEmpty()) doi.push_back(valoare("\tAdaos : " + adaos + "%"));
    if (valuta != 0)
        doi.push_back(valoare(" ( " + pret(valuta) + " " +
                              GetSimbolMoneda(ConstInt(QStringLiteral("MonedaSitV"))) + ")"));
    linii.push_back(doi);
    if (Camp(row, "TipPretMax") > 0)
        linii.push_back({SegmentInfo{"\t" + QStringLiteral("Pret max: %1 lei").arg(pret(maxim)),
                                     Teal, true}});
    for (const QString& info : customInfo) {
        const int bara = info.indexOf(QLatin1Char('|'));
        linii.push_back({eticheta(info.left(bara)), valoare("\t" + info.mid(bara + 1))});
    }
    return linii;
}

}  // namespace qox::tools
