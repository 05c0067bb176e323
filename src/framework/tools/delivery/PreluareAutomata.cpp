// The automatic take-over from stock: every unresolved total line is served from the lots of
// its item in the order of its accounting type's stock method, one detail and one lock per lot
// taken; part of the delivery object.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/ItemReaders.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionValues.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/delivery/BatchBlocare.h"
#include "framework/tools/delivery/GardaLivrare.h"
#include "framework/tools/delivery/Livrare.h"
#include "framework/tools/delivery/StocMoment.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/DataSetHelpers.h"
#include "framework/tools/worktables/Mesaje.h"
#include "framework/tools/worktables/Progres.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QSet>
#include <cmath>
#include <map>
#include <unordered_map>

namespace qox::tools {
namespace {

using session::Rotunjire;

// The dimension a unit relation kind uses (1 for kinds 1 to 12; 2 for 2, 3, 5, 6, 8, 9, 11, 12;
// 3 for 3, 6, 9, 12).
bool FolosesteDimensiunea(int n, int k) {
    if (k < 1 || k > 15) return false;
    switch (n) {
        case 1:
            return k <= 12;
        case 2:
            return k == 2 || k == 3 || k == 5 || k == 6 || k == 8 || k == 9 || k == 11 || k == 12;
        case 3:
            return k == 3 || k == 6 || k == 9 || k == 12;
        default:
            return false;
    }
}

QString Dimensiune(double v) {
    return rtl::FormatFloat(QStringLiteral("#0.#####"), v).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString Lista(const QSet<qint64>& coduri, const QString& coloana, const QString& tabela) {
    QString text;
    for (qint64 c : coduri) text += (text.isEmpty() ? "" : ",") + QStringLiteral("(%1)").arg(c);
    return text.isEmpty() ? QString() : "INSERT INTO " + tabela + " (" + coloana + ") VALUES " + text;
}

}  // namespace

// One row per order line, lot, series and production material, with the quantity reserved.
struct TLivrare::Rezervari {
    data::MemTable rows;
    void Deschide(db::TQormSQLConnection& app, const QString& sql) {
        db::TQormDBSQLTable q(&app);
        q.SetSQL(sql);
        q.Open();
        rows.CopyDataSet(q);
        rows.AddIndex(QStringLiteral("CodUnic"), QStringLiteral("CODNIRSTOC;CODNIRSER;CODCOMANDA1"));
        rows.SetIndexName(QStringLiteral("CodUnic"));
    }
    // Reserved for the line and for the others, of a lot.
    void Cantitati(qint64 lot, qint64 serie, qint64 cmd31, qint64 mat32, qint64 c, double& rLinie,
                   double& rAltii) {
        rLinie = rAltii = 0;
        rows.SetRange({lot, serie}, {lot, serie});
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const qint64 cmd = rows.FieldByName(QStringLiteral("CODCOMANDA1")).AsLargeInt();
            const qint64 mat = rows.FieldByName(QStringLiteral("CODCMDPRODMAT")).AsLargeInt();
            const double rest = rows.FieldByName(QStringLiteral("REST")).AsFloat();
            bool aLiniei;
            if (cmd31 != 0 && mat32 != 0)
                aLiniei = cmd == cmd31 && mat == mat32;
            else if (cmd31 == 0 && c == 0)
                aLiniei = false;
            else
                aLiniei = (cmd31 != 0 && cmd == cmd31) || (c != 0 && cmd == c);
            (aLiniei ? rLinie : rAltii) += rest;
        }
        rows.CancelRange();
    }
    double PentruComanda(qint64 lot, qint64 serie, qint64 cmd) {
        double r = 0;
        rows.SetRange({lot, serie, cmd}, {lot, serie, cmd});
        for (rows.First(); !rows.Eof(); rows.Next())
            r += rows.FieldByName(QStringLiteral("REST")).AsFloat();
        rows.CancelRange();
        return r;
    }
    // The rows of an order line for the lot lose a quantity (all rows of a material, else the
    // first).
    void Scade(qint64 lot, qint64 serie, qint64 cmd, qint64 mat, double cant) {
        rows.SetRange({lot, serie, cmd}, {lot, serie, cmd});
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (mat >= 1 && rows.FieldByName(QStringLiteral("CODCMDPRODMAT")).AsLargeInt() != mat)
                continue;
            rows.Edit();
            rows.FieldByName(QStringLiteral("REST"))
                .SetAsFloat(rows.FieldByName(QStringLiteral("REST")).AsFloat() - cant);
            rows.Post();
            if (mat < 1) break;
        }
        rows.CancelRange();
    }
};

// The stock of the run, read by item: each item's lots in the order of an index, as positions
// of the data set without an index (sorted once per index, so that serving a line touches only
// its item's rows and an edit of REST moves no row), and the constants of the run.
struct TLivrare::Loturi {
    data::DataSet& stoc;
    int marirePrelAuto = 0, livrAutUlterioare = 0, checkCmdSositUlt = 0, rezAutLoc = 0;
    bool skipValidareUM1 = false;

    explicit Loturi(data::DataSet& s) : stoc(s) {
        marirePrelAuto = int(ConstInt(QStringLiteral("MarirePrelAuto")));
        skipValidareUM1 = ConstBool(QStringLiteral("SkipValidareUM1"), false);
        livrAutUlterioare = int(ConstInt(QStringLiteral("LivrAutUlterioare")));
        checkCmdSositUlt = int(ConstInt(QStringLiteral("CheckCmdSositUlt")));
        rezAutLoc = int(ConstInt(QStringLiteral("RezAutLoc")));
    }
    // The positions of an item's lots in the order of `index`.
    const std::vector<int>& Pozitii(const QString& index, qint64 obiect) {
        auto& ordine = ordini_[index];
        if (!ordine.gata) {
            stoc.SetFiltered(false);
            stoc.SetIndexName(index);
            std::vector<std::pair<qint64, data::Bookmark>> sortat;
            sortat.reserve(size_t(stoc.RecordCount()));
            data::Field& cod = stoc.FieldByName(QStringLiteral("CODOBIECT"));
            for (stoc.First(); !stoc.Eof(); stoc.Next()) sortat.emplace_back(cod.AsLargeInt(), stoc.GetBookmark());
            stoc.SetIndexName(QString());
            if (pozitie_.empty()) {
                int n = 0;
                for (stoc.First(); !stoc.Eof(); stoc.Next()) pozitie_[stoc.GetBookmark().row] = ++n;
            }
            for (const auto& [o, b] : sortat) ordine.loturi[o].push_back(pozitie_.at(b.row));
            ordine.gata = true;
        }
        static const std::vector<int> niciunul;
        auto it = ordine.loturi.find(obiect);
        return it == ordine.loturi.end() ? niciunul : it->second;
    }

private:
    struct Ordine {
        bool gata = false;
        std::unordered_map<qint64, std::vector<int>> loturi;
    };
    std::map<QString, Ordine> ordini_;
    std::unordered_map<data::RecordStore::RowId, int> pozitie_;
};

void TLivrare::PreluareAutomata() {
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    if (!IndiferentGestCodIoArt) {
        if (t.IsEditing()) t.Post();
        for (t.First(); !t.Eof(); t.Next())
            if (t.Fields(LivrTot::Gest).AsLargeInt() == 0 ||
                t.Fields(LivrTot::CodIoArt).AsLargeInt() == 0) {
                MesajEroare(QStringLiteral("Descrie mai intai gestiune-tip contabil stoc !"));
                return;
            }
    }
    // On failure the guard puts the rows back and gives back the batches that reached the
    // server; what was only gathered never did.
    GardaLivrare garda(*this);
    fromPreluareAutomata_ = true;
    blocateAcum_.clear();
    eliberateAcum_.clear();
    blocariAmanate_ = true;
    roundTrips_ = 0;
    struct Final {
        TLivrare& s;
        ~Final() {
            s.fromPreluareAutomata_ = false;
            s.blocariAmanate_ = false;
            s.PrelucrareBulk = false;
            s.blocateAcum_.clear();
            s.eliberateAcum_.clear();
        }
    } final{*this};
    db::TQormSQLConnection& app = *GetConnectionOrDefault(nullptr);
    // Preparation: the items, types and warehouses of the unresolved lines.
    if (t.IsEditing()) t.Post();
    LivrariNegative = false;
    QSet<qint64> obiecte, tipuri, gestiuni, comenzi;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.Fields(LivrTot::StocRezolvat).AsInteger() != 0) continue;
        if (qint64 v = t.Fields(LivrTot::CodObiect).AsLargeInt()) obiecte.insert(v);
        if (qint64 v = t.Fields(LivrTot::CodIoArt).AsLargeInt()) tipuri.insert(v);
        if (qint64 v = t.Fields(LivrTot::Gest).AsLargeInt()) gestiuni.insert(v);
        if (t.Fields(LivrTot::Cant).AsFloat() < 0) LivrariNegative = true;
        if (qint64 v = t.Fields(LivrTot::CodComanda1).AsLargeInt()) comenzi.insert(v);
    }
    QString pregatire = QStringLiteral(
        "DELETE FROM TMP_MANEVRA; DELETE FROM TMP_PRELAUTOMAT_CODIOART; DELETE FROM "
        "TMP_PRELAUTOMAT_CODGEST;");
    for (const QString& insert : {Lista(obiecte, "CODUNIC", "TMP_MANEVRA"),
                                  Lista(tipuri, "CODIOART", "TMP_PRELAUTOMAT_CODIOART"),
                                  Lista(gestiuni, "CODGEST", "TMP_PRELAUTOMAT_CODGEST")})
        if (!insert.isEmpty()) pregatire += insert + ";";
    if (!comenzi.isEmpty()) {
        QString lista;
        for (qint64 c : comenzi) lista += (lista.isEmpty() ? "" : ",") + QString::number(c);
        pregatire += "INSERT INTO TMP_PRELAUTOMAT_CODIOART (CODIOART) SELECT DISTINCT "
                     "NS.CODIOART FROM REZERVATS R JOIN NIRSTOC NS ON NS.CODNIRSTOC = "
                     "R.CODNIRSTOC WHERE R.CODCOMANDA1 IN (" + lista + ");"
                     "INSERT INTO TMP_PRELAUTOMAT_CODGEST (CODGEST) SELECT DISTINCT N.GEST "
                     "FROM REZERVATS R JOIN NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC JOIN "
                     "NIR N ON N.CODNIR = NS.CODNIR WHERE R.CODCOMANDA1 IN (" + lista + ");";
    }
    app.data::PgConnection::ExecuteDirect(pregatire);
    ++roundTrips_;

    // Reservations by document kind.
    Rezervari rezervari;
    QString rez;
    const QString rezervate = QStringLiteral(
        "SELECT RS.CODCOMANDA1, RS.CODNIRSTOC, coalesce(RS.CODNIRSER, 0) AS CODNIRSER, "
        "coalesce(RS.CODCMDPRODMAT, 0) AS CODCMDPRODMAT, RS.REST FROM REZERVATS RS, NIRSTOC NS "
        "WHERE RS.REST > 0 AND NS.CODNIRSTOC = RS.CODNIRSTOC AND NS.CODOBIECT IN (SELECT "
        "CODUNIC FROM TMP_MANEVRA)");
    auto initiale = [](const QString& legaturi) {
        return " UNION ALL SELECT IL.CODLINIECOMANDA, L1.CODNIRSTOC, coalesce(L1.CODNIRSER, 0), "
               "0, L1.CANTREZERVAT FROM TMP_LIVR1_INITIAL L1 JOIN " + legaturi +
               " IL ON L1.CODIES1 = IL." + (legaturi.contains("TRANSF") ? "CODTRANSF1" : "CODIES1") +
               " WHERE EXISTS (SELECT 1 FROM REZERVATS R WHERE R.CODCOMANDA1 = IL.CODLINIECOMANDA)";
    };
    if (tipDoc_ == 13)
        rez = QStringLiteral("SELECT RS.CODCOMANDA1, RS.CODNIRSTOC, 0::bigint AS CODNIRSER, "
                             "0::bigint AS CODCMDPRODMAT, RS.REST FROM REZERVATS RS, NIRSTOC NS "
                             "WHERE 1 = 0");
    else if (tipDoc_ == 12)
        rez = rezervate + initiale(QStringLiteral("TMP_TRANSFLINK_INITIAL"));
    else
        rez = rezervate + initiale(QStringLiteral("TMP_IESLINK_INITIAL")) +
              initiale(QStringLiteral("TMP_IESPRODLINK_INITIAL"));
    if (tipDoc_ != 13)
        rez = "SELECT CODCOMANDA1, CODNIRSTOC, CODNIRSER, CODCMDPRODMAT, SUM(REST) AS REST "
              "FROM (" + rez + ") X GROUP BY CODCOMANDA1, CODNIRSTOC, CODNIRSER, CODCMDPRODMAT";
    rezervari.Deschide(app, rez);
    ++roundTrips_;

    SetParitateStocMoment(1);
    SetCodIntrExclus(0);
    roundTrips_ += 2;

    // The stock at the reference date, per base unit.
    TStocMoment moment(1);
    if (PrelAutomataRetur && !moment.AllowRestZero) moment.AllowRestZero = LivrariNegative;
    moment.LivrareDinComenzi = LivrareDinComenzi;
    moment.DinPreluareAutomata = true;
    moment.TipDoc = tipDoc_;
    db::TQormDBSQLTable stoc(&app);
    stoc.SetSQL(moment.MakeViewStocMoment(db::GetVS_UserID()));
    stoc.Open();
    ++roundTrips_;
    stoc.AddIndex(QStringLiteral("Ordine"), QStringLiteral("CodObiect;DataAchiz;IntratLa;Serie"));
    if (TGPrioritar == 1)
        stoc.AddIndex(QStringLiteral("OrdineTG"), QStringLiteral("CodObiect;TG;Serie;IntratLa"));
    else if (TGPrioritar == 3)
        stoc.AddIndex(QStringLiteral("OrdineTG"), QStringLiteral("CodObiect;TG;DataAchiz;IntratLa"));

    const bool doarRezervari =
        (ConstInt(QStringLiteral("DoarCmdCuRezervare")) == 1 &&
         (tipDoc_ == 19 || tipDoc_ == 20 || tipDoc_ == 21)) ||
        (ConstInt(QStringLiteral("DoarCmdSCuRezervare")) == 1 && tipDoc_ == 23);
    CantUM2Impus = t.Fields(LivrTot::CantUM2Impus).AsFloat();

    // The document's own quantities: the lots as opened count back, the lots of the
    // details now count out.
    const double s = marireStoc_ ? -1 : 1;
    auto gaseste = [&](data::DataSet& det) {
        const bool serii = t.Fields(LivrTot::CuSerii).AsInteger() != 0;
        return serii ? stoc.Locate(QStringLiteral("CODNIRSTOC;CODNIRSER"),
                                   QVariantList{det.Fields(Livr1::CodNirStoc).Value(),
                                                det.Fields(Livr1::CodNirSer).Value()})
                     : stoc.Locate(QStringLiteral("CODNIRSTOC"), det.Fields(Livr1::CodNirStoc).Value());
    };
    auto ajusteaza = [&](data::DataSet& det, double semn) {
        const double q = semn * det.Fields(Livr1::Cant).AsFloat() * det.Fields(Livr1::Paritate).AsFloat();
        const double q1 = semn * det.Fields(Livr1::CantUM1).AsFloat();
        stoc.Edit();
        for (const char* c : {"REST", "STOC"})
            stoc.FieldByName(QLatin1String(c)).SetAsFloat(
                stoc.FieldByName(QLatin1String(c)).AsFloat() + q);
        for (const char* c : {"RESTUM1", "STOCUM1"})
            stoc.FieldByName(QLatin1String(c)).SetAsFloat(stoc.FieldByName(QLatin1String(c)).AsFloat() + q1);
        stoc.Post();
    };
    if (livr1Initial_ && livr1Initial_->Active())
        for (livr1Initial_->First(); !livr1Initial_->Eof(); livr1Initial_->Next())
            if (gaseste(*livr1Initial_)) ajusteaza(*livr1Initial_, s);
    d.SetFiltered(false);
    for (d.First(); !d.Eof(); d.Next()) {
        if (!gaseste(d)) continue;
        ajusteaza(d, -s);
        if (t.Locate(t.Fields(LivrTot::CodLivrTot).FieldName(), d.Fields(Livr1::CodLivrTot).Value()))
            for (int pozitie : {LivrTot::CodComanda1, LivrTot::CodLinieComanda})
                if (const qint64 cmd = t.Fields(pozitie).AsLargeInt())
                    rezervari.Scade(d.Fields(Livr1::CodNirStoc).AsLargeInt(),
                                    d.Fields(Livr1::CodNirSer).AsLargeInt(), cmd, 0,
                                    d.Fields(Livr1::CantRezervat).AsFloat());
    }

    // The value stock of the lines kept by value.
    data::MemTable stocVal;
    stocVal.GetFieldDefs() = {{"Gest", data::FieldType::LargeInt},
                              {"CodIoArt", data::FieldType::LargeInt},
                              {"TVA", data::FieldType::Float},
                              {"Sold", data::FieldType::Float},
                              {"Adaos", data::FieldType::Float},
                              {"SoldIntr", data::FieldType::Float},
                              {"AdaosIntr", data::FieldType::Float}};
    stocVal.CreateDataSet();
    stocVal.AddIndex(QStringLiteral("CodUnic"), QStringLiteral("Gest;CodIoArt;TVA"));
    stocVal.SetIndexName(QStringLiteral("CodUnic"));
    for (t.Last(); !t.Bof(); t.Prior()) {
        if (!ValoricLinie()) continue;
        const QVariantList cheie{t.Fields(LivrTot::Gest).AsLargeInt(),
                                 t.Fields(LivrTot::CodIoArt).AsLargeInt(),
                                 t.Fields(LivrTot::ProcTVA).AsFloat() / 100};
        if (!stocVal.FindKey(cheie)) stocVal.AppendRecord({cheie[0], cheie[1], cheie[2], 0, 0, 0, 0});
        if (t.Bof()) break;
    }
    if (!stocVal.IsEmpty()) {
        TStocValObj val;
        val.Filtered = val.DoarDataLimita = true;
        val.aDataLimita = (dataReferinta_ ? dataReferinta_() : QDate()).toString(QStringLiteral("dd.MM.yyyy"));
        const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
        val.AnTemp = lucru.An;
        val.LunaTemp = lucru.Luna;
        GetAnLunaPrecedenta(lucru.An, lucru.Luna, val.AnPrec, val.LunaPrec);
        val.Filtered = false;  // every warehouse and type: the set picks its keys
        db::TQormDBSQLTable q(&app);
        q.SetSQL(val.MakeViewStocVal());
        q.Open();
        ++roundTrips_;
        for (q.First(); !q.Eof(); q.Next())
            if (stocVal.FindKey({q.FieldByName(QStringLiteral("Gest")).AsLargeInt(),
                                 q.FieldByName(QStringLiteral("CodIoArt")).AsLargeInt(),
                                 q.FieldByName(QStringLiteral("TVA")).AsFloat()})) {
                stocVal.Edit();
                for (const char* c : {"Sold", "Adaos", "SoldIntr", "AdaosIntr"})
                    stocVal.FieldByName(QLatin1String(c)).SetValue(q.FieldByName(QLatin1String(c)).Value());
                stocVal.Post();
            }
    }

    // The lot buffer, with the stock set's columns.
    data::MemTable lot;
    lot.GetFieldDefs() = stoc.GetFieldDefs().empty() ? data::FieldDefs{} : stoc.GetFieldDefs();
    if (lot.GetFieldDefs().empty())
        for (int i = 0; i < stoc.FieldCount(); ++i) lot.GetFieldDefs().push_back(stoc.Fields(i).Def());
    lot.CreateDataSet();

    bool partial = false;
    Loturi loturi(stoc);
    ProgresScop progres(QStringLiteral("Preluare automata din stoc"), QStringLiteral("?"), 0,
                        t.RecordCount());
    for (t.First(); !t.Eof(); t.Next()) {
        progres.Pas();
        if (ValoricLinie()) {
            const QVariantList cheie{t.Fields(LivrTot::Gest).AsLargeInt(),
                                     t.Fields(LivrTot::CodIoArt).AsLargeInt(),
                                     t.Fields(LivrTot::ProcTVA).AsFloat() / 100};
            if (stocVal.FindKey(cheie)) DoSolveStocValoricLinie(stocVal, true);
            continue;
        }
        if (t.Fields(LivrTot::StocRezolvat).AsInteger() != 0) continue;
        const int mg = t.Fields(LivrTot::MG).AsInteger();
        const qint64 cmd31 = t.Fields(LivrTot::CodComanda1).AsLargeInt();
        if (mg == 4 && !(cmd31 != 0 && !LivrareDinComenzi)) continue;
        if (doarRezervari && !LivrareDinComenzi && cmd31 > 0) {
            rezervari.rows.SetIndexName({});
            const bool are = rezervari.rows.Locate(QStringLiteral("CODCOMANDA1"), cmd31);
            rezervari.rows.SetIndexName(QStringLiteral("CodUnic"));
            if (!are) continue;
        }
        bool partialLinie = false;
        ServesteLinie(loturi, lot, rezervari, &partialLinie);
        partial = partial || partialLinie;
    }

    // Lines served in other warehouses or types than theirs are split.
    if (IndiferentGestCodIoArt) {
        if (t.IsEditing()) t.Post();
        std::map<qint64, std::vector<qint64>> detalii;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.Fields(LivrTot::StocRezolvat).AsInteger() != 1 || ValoricLinie()) continue;
            const qint64 cod = t.Fields(LivrTot::CodLivrTot).AsLargeInt();
            d.SetFilter(" CodLivrTot = " + QString::number(cod));
            d.SetFiltered(true);
            for (d.First(); !d.Eof(); d.Next()) detalii[cod].push_back(d.Fields(Livr1::CodLivr1).AsLargeInt());
        }
        d.SetFiltered(false);
        qint64 urmatorul = 0;
        for (t.First(); !t.Eof(); t.Next())
            urmatorul = std::min(urmatorul, t.Fields(LivrTot::CodLivrTot).AsLargeInt());
        for (const auto& [codLinie, coduri] : detalii) {
            if (!t.Locate(t.Fields(0).FieldName(), codLinie)) continue;
            QVariantList copie;
            for (int i = 0; i < t.FieldCount(); ++i) copie << t.Fields(i).Value();
            bool primul = true;
            for (qint64 codDetaliu : coduri) {
                if (!d.Locate(d.Fields(0).FieldName(), codDetaliu)) continue;
                const qint64 gest = d.Fields(Livr1::Gest).AsLargeInt();
                const qint64 tip = d.Fields(Livr1::CodIoArt).AsLargeInt();
                t.Locate(t.Fields(0).FieldName(), codLinie);
                if (gest == t.Fields(LivrTot::Gest).AsLargeInt() &&
                    tip == t.Fields(LivrTot::CodIoArt).AsLargeInt())
                    continue;
                const QString den = GetDenGest(gest) + QChar(13) + GetDenIoArt(tip);
                if (primul) {
                    primul = false;
                    t.Edit();
                } else {
                    const double cant = d.Fields(Livr1::Cant).AsFloat();
                    t.Edit();
                    t.Fields(LivrTot::Cant).SetAsFloat(t.Fields(LivrTot::Cant).AsFloat() - cant);
                    t.Post();
                    t.Append();
                    t.Fields(0).SetAsLargeInt(--urmatorul);
                    for (int i = 1; i < t.FieldCount(); ++i) t.Fields(i).SetValue(copie[i]);
                    t.Fields(LivrTot::Cant).SetAsFloat(cant);
                    t.Fields(LivrTot::StocRezolvat).SetAsInteger(1);
                    d.Edit();
                    d.Fields(Livr1::CodLivrTot).SetAsLargeInt(urmatorul);
                    d.Post();
                }
                t.Fields(LivrTot::Gest).SetAsLargeInt(gest);
                t.Fields(LivrTot::CodIoArt).SetAsLargeInt(tip);
                t.Fields(LivrTot::DenGestIoArt).SetAsString(den);
                t.Fields(LivrTot::PretAchiz).SetValue(d.Fields(Livr1::PretAchiz).Value());
                t.Fields(LivrTot::PretInreg).SetValue(d.Fields(Livr1::PretInreg).Value());
                t.Post();
            }
        }
    }
    // The locks of the run: the old details' released, the new ones' taken, one batch each
    // (releases first, as each line's were before its own).
    blocariAmanate_ = false;
    PrelucrareBulk = false;
    auto trimite = [&](const std::vector<Blocare>& randuri, std::vector<Blocare>& trimise,
                       bool blocare) {
        if (randuri.empty()) return;
        BatchBlocare batch(&roundTrips_);
        for (const Blocare& b : randuri) batch.Adauga(b.codNirStoc, b.codNirSer, b.cant, b.cantRez);
        batch.Inchide(blocare);
        trimise.insert(trimise.end(), randuri.begin(), randuri.end());
    };
    trimite(eliberateAcum_, eliberateTrimise_, false);
    trimite(blocateAcum_, blocateTrimise_, true);
    if (partial && resturiProc_) resturiProc_();
    if (session::ModTestare) MesajInformare(QStringLiteral("Finish"));
}

void TLivrare::ServesteLinie(Loturi& loturi, data::MemTable& lot, Rezervari& rezervari,
                             bool partial[1]) {
    data::DataSet& stoc = loturi.stoc;
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    CurataLivr1();
    const double paritate = t.Fields(LivrTot::Paritate).AsFloat() == 0 ? 1 : t.Fields(LivrTot::Paritate).AsFloat();
    double x = t.Fields(LivrTot::Cant).AsFloat() * paritate;
    const double necesar = x;
    const int mg = t.Fields(LivrTot::MG).AsInteger();
    const bool tg = t.Fields(LivrTot::AreTG).AsInteger() == 1 && (TGPrioritar == 1 || TGPrioritar == 3);
    const bool inapoi = mg == 2 || ((tipDoc_ == 15 || x < 0) && loturi.marirePrelAuto == 1);
    const qint64 obiect = t.Fields(LivrTot::CodObiect).AsLargeInt();
    const std::vector<int>& pozitii =
        loturi.Pozitii(tg ? QStringLiteral("OrdineTG") : QStringLiteral("Ordine"), obiect);
    const qint64 cmd31 = t.Fields(LivrTot::CodComanda1).AsLargeInt();
    const qint64 mat32 = t.Fields(LivrTot::CodCmdProdMat).AsLargeInt();
    const qint64 cmd39 = t.Fields(LivrTot::CodCmdLivrare).AsLargeInt();
    const qint64 cmd42 = t.Fields(LivrTot::CodLinieComanda).AsLargeInt();
    const qint64 c = LivrareDinComenzi ? cmd39 : cmd42;

    double T = 0, sumaPret = 0, sumaAchiz = 0, sumaPmp[4] = {0, 0, 0, 0};
    // The line's locks join the run's batch, sent at its end.
    PrelucrareBulk = true;
    try {
        const QStringList locatii = LocatiiPrelAut.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        double pretVanzare = 0;
        if (Iesiri1 && PretInregPretV &&
            Iesiri1->Locate(Iesiri1->Fields(0).FieldName(), t.Fields(LivrTot::CodLinieDoc).Value())) {
            const double p82 = Iesiri1->Fields(82).AsFloat();
            pretVanzare = Iesiri1->Fields(9).AsFloat() / (p82 == 0 ? 1 : p82);
        }
        const bool douaTreceri = cmd31 != 0 && mg != 4 && (!LivrareDinComenzi || DispLivrare);
        // The lots a line may take: those of the line's warehouse and type (in the second pass),
        // not blocked and of the line's dimensions.
        const bool stareSub3 = LivrareDinComenzi || tipDoc_ == 13 || tipDoc_ == 15 ||
                               tipDoc_ == 19 || tipDoc_ == 20 || tipDoc_ == 21;
        const bool stareNu2 = stareSub3 && SediuVanzIndirecte;
        std::vector<std::pair<data::Field*, double>> dimensiuni;
        const int relatie = t.Fields(LivrTot::RelatieUM).AsInteger();
        if (t.Fields(LivrTot::FiltruDim).AsInteger() > 0 && relatie >= 1 && relatie <= 12 &&
            !loturi.skipValidareUM1) {
            const int pozitiiD[3] = {LivrTot::D1, LivrTot::D2, LivrTot::D3};
            for (int n = 1; n <= 3; ++n) {
                const double v = t.Fields(pozitiiD[n - 1]).AsFloat();
                if (FolosesteDimensiunea(n, relatie) && v != 0)
                    dimensiuni.emplace_back(&stoc.FieldByName("D" + QString::number(n)),
                                            Dimensiune(v).toDouble());
            }
        }
        data::Field& stare = stoc.FieldByName(QStringLiteral("STARE"));
        data::Field& gestLot = stoc.FieldByName(QStringLiteral("GEST"));
        data::Field& tipLot = stoc.FieldByName(QStringLiteral("CODIOART"));
        const qint64 gestLinie = t.Fields(LivrTot::Gest).AsLargeInt();
        const qint64 tipLinie = t.Fields(LivrTot::CodIoArt).AsLargeInt();
        auto inFiltru = [&](int trecere) {
            if (trecere == 2 && (gestLot.AsLargeInt() != gestLinie || tipLot.AsLargeInt() != tipLinie))
                return false;
            if (stareSub3 && (stare.IsNull() || stare.AsInteger() >= 3)) return false;
            if (stareNu2 && (stare.IsNull() || stare.AsInteger() == 2)) return false;
            for (const auto& [camp, valoare] : dimensiuni)
                if (camp->IsNull() || camp->AsFloat() != valoare) return false;
            return true;
        };
        session::TKConst& k = KConstOrGlobal();
        const int livrAutUlterioare = loturi.livrAutUlterioare;
        const int checkCmdSositUlt = loturi.checkCmdSositUlt;
        const int rezAutLoc = loturi.rezAutLoc;
        const QDate referinta = dataReferinta_ ? dataReferinta_() : QDate();
        const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;

        for (int trecere = douaTreceri ? 1 : 2; trecere <= 2; ++trecere) {
            const int n = int(pozitii.size());
            int i = inapoi ? n - 1 : 0;
            while (i >= 0 && i < n && (x > 1e-7 || (PrelAutomataRetur && x < 0) || MarireVoucherSGR())) {
                stoc.SetRecNo(pozitii[size_t(i)]);
                auto urmatorul = [&] { i += inapoi ? -1 : 1; };
                if (!inFiltru(trecere)) {
                    urmatorul();
                    continue;
                }
                auto F = [&](const char* n) -> data::Field& { return stoc.FieldByName(QLatin1String(n)); };
                const double rest = F("REST").AsFloat();
                bool bun = true;
                if (PrelAutomataRetur && x < 0) {
                } else if (MarireVoucherSGR()) {
                } else if (marireStoc_ && F("TIPSERIE").AsInteger() == 1) {
                    bun = rest == 0;
                } else {
                    bun = rest > 0;
                }
                if (bun) {
                    const QDate intrat = F("INTRATLA").AsDate();
                    if (livrAutUlterioare == 1) {
                    } else if (livrAutUlterioare == 3) {
                        bun = intrat.year() * 12 + intrat.month() <= lucru.Index();
                    } else {
                        bun = !referinta.isValid() || intrat <= referinta ||
                              ((tipDoc_ == 19 || tipDoc_ == 20) && cmd31 > 0 && checkCmdSositUlt == 2);
                    }
                }
                if (bun && PretInregPretV)
                    bun = Rotunjire(F("PRET").AsFloat(), 5) == Rotunjire(pretVanzare, 5);
                if (bun && trecere == 1 && cmd31 != 0 && (!LivrareDinComenzi || DispLivrare)) {
                    double rl = 0, ra = 0;
                    rezervari.Cantitati(F("CODNIRSTOC").AsLargeInt(), F("CODNIRSER").AsLargeInt(),
                                        cmd31, mat32, c, rl, ra);
                    bun = rl != 0;
                }
                if (bun && LivrareDinComenzi && !DispLivrare && cmd39 != 0 && DoarDinRezervariCmdLink)
                    bun = rezervari.PentruComanda(F("CODNIRSTOC").AsLargeInt(),
                                                  F("CODNIRSER").AsLargeInt(), c) != 0;
                if (bun && t.Fields(LivrTot::Custodie).AsInteger() == 1)
                    bun = F("CODPART").AsLargeInt() == CodPart && F("TIPDOCACHIZ").AsInteger() == 2;
                if (bun && CondLocalaPreluareAutomata) CondLocalaPreluareAutomata(t, stoc, bun);
                if (bun)
                    if (data::Field* integral = stoc.FindField(QStringLiteral("DescarcareIntegrala")))
                        if (integral->AsInteger() == 1)
                            bun = rtl::FormatFloat(QStringLiteral("0.000"), t.Fields(LivrTot::Cant).AsFloat() * paritate) ==
                                  rtl::FormatFloat(QStringLiteral("0.000"), rest);
                if (bun && !SeriePrelAut.isEmpty() && t.Fields(LivrTot::CuSerii).AsInteger() != 0)
                    bun = F("SERIE").AsString() == SeriePrelAut.toUpper();
                if (bun) {
                    if (!locatii.isEmpty())
                        bun = locatii.contains(F("CODLOCATIE").AsString());
                    else if (rezAutLoc == 3 && k.SetRecordNartObj(obiect)) {
                        const qint64 implicita =
                            k.NArtObj().FieldByName(QStringLiteral("LocatieImplicita")).AsLargeInt();
                        bun = implicita != 0 && implicita == F("CODLOCATIE").AsLargeInt();
                    }
                }
                data::Field* scanare = nullptr;
                if (bun && ManScanari) {
                    const QString serie = F("SERIE").AsString();
                    bun = serie.isEmpty()
                              ? ManScanari->Locate(QStringLiteral("CodObiect"), F("CODOBIECT").Value())
                              : ManScanari->Locate(QStringLiteral("CodObiect;Serie"),
                                                   QVariantList{F("CODOBIECT").Value(), serie});
                    bun = bun && ManScanari->FieldByName(QStringLiteral("Preluat")).AsFloat() <
                                     ManScanari->FieldByName(QStringLiteral("Cant")).AsFloat();
                    if (bun) scanare = &ManScanari->FieldByName(QStringLiteral("Preluat"));
                }
                if (!bun) {
                    urmatorul();
                    continue;
                }
                // How much.
                double luat, dinRezervare = 0;
                if (tipDoc_ == 15) {
                    luat = x;
                } else {
                    double rl = 0, ra = 0;
                    rezervari.Cantitati(F("CODNIRSTOC").AsLargeInt(), F("CODNIRSER").AsLargeInt(),
                                        cmd31, mat32, c, rl, ra);
                    double a = LivrareDinComenzi ? rest : rest - ra;
                    if (x > 0 && a < 0) a = 0;
                    luat = std::min(x, a);
                    if (ManScanari && scanare) {
                        const double ramas = ManScanari->FieldByName(QStringLiteral("Cant")).AsFloat() - scanare->AsFloat();
                        luat = std::min(luat, ramas);
                        ManScanari->Edit();
                        scanare->SetAsFloat(scanare->AsFloat() + luat);
                        ManScanari->Post();
                    }
                    if (rl > 0) {
                        if (!LivrareDinComenzi)
                            luat = std::min(luat, rl);
                        else if (rl < luat && luat <= a)
                            rl = luat;
                        dinRezervare = std::min(rl, luat);
                    }
                }
                if (AjustareKantPreluataDinStoc) AjustareKantPreluataDinStoc(t, stoc, luat);
                if (luat != 0) {
                    double q1 = t.Fields(LivrTot::CantUM1).AsFloat();
                    stoc.Edit();
                    F("REST").SetAsFloat(tipDoc_ == 15 ? rest + luat : rest - luat);
                    stoc.Post();
                    if (dinRezervare > 0) {
                        const qint64 k2 = tipDoc_ == 24 ? cmd31 : (cmd42 != 0 ? cmd42 : cmd31);
                        rezervari.Scade(F("CODNIRSTOC").AsLargeInt(), F("CODNIRSER").AsLargeInt(), k2,
                                        mat32, dinRezervare);
                    }
                    x -= luat;
                    T += luat;
                    sumaPret += luat * F("PRET").AsFloat();
                    sumaAchiz += luat * (F("PRET").AsFloat() - F("ADAOS").AsFloat());
                    lot.EmptyDataSet();
                    lot.Append();
                    CopyFieldValuesTo(stoc, lot, 0);
                    lot.FieldByName(QStringLiteral("PRELUAT")).SetAsFloat(luat / paritate);
                    lot.FieldByName(QStringLiteral("PRELDINREZERVAT"))
                        .SetAsFloat(Rotunjire(dinRezervare / paritate, 7));
                    lot.FieldByName(QStringLiteral("PRET")).SetAsFloat(F("PRET").AsFloat() * paritate);
                    lot.FieldByName(QStringLiteral("ADAOS")).SetAsFloat(F("ADAOS").AsFloat() * paritate);
                    lot.FieldByName(QStringLiteral("PRELUATUM1")).SetAsFloat(q1);
                    lot.Post();
                    AddLivr1Rec(t, lot);
                    const Blocare b{d.Fields(Livr1::CodNirStoc).AsLargeInt(),
                                    d.Fields(Livr1::CodNirSer).AsLargeInt(),
                                    Rotunjire(d.Fields(Livr1::Cant).AsFloat() * d.Fields(Livr1::Paritate).AsFloat(), 7),
                                    Rotunjire(d.Fields(Livr1::CantRezervat).AsFloat() * d.Fields(Livr1::Paritate).AsFloat(), 7)};
                    blocateAcum_.push_back(b);
                    const double cantDet = d.Fields(Livr1::Cant).AsFloat();
                    for (int i = 0; i < 4; ++i)
                        sumaPmp[i] += cantDet * d.Fields(std::array<int, 4>{Livr1::PMP, Livr1::PMPValuta,
                                                                            Livr1::PMPDoc, Livr1::PMPValutaDoc}[i])
                                                    .AsFloat();
                    if (CantUM2Impus != 0) {
                        const double v = std::fabs(x) <= 0.0001
                                             ? CantUM2Impus
                                             : std::min(F("RESTUM2").AsFloat(), CantUM2Impus);
                        d.Edit();
                        d.Fields(Livr1::CantUM2).SetAsFloat(v);
                        d.Post();
                        CantUM2Impus -= v;
                    }
                }
                urmatorul();
            }
        }
    } catch (...) {
        PrelucrareBulk = false;
        throw;
    }
    PrelucrareBulk = false;
    if (T != 0) {
        EnsureEditState(t);
        if (T != necesar) {
            t.Fields(LivrTot::Cant).SetAsFloat(T / paritate);
            partial[0] = true;
        }
        t.Fields(LivrTot::PretInreg).SetAsFloat(paritate * sumaPret / T);
        t.Fields(LivrTot::PretAchiz).SetAsFloat(paritate * sumaAchiz / T);
        const int pmp[4] = {LivrTot::PMP, LivrTot::PMPValuta, LivrTot::PMPDoc, LivrTot::PMPValutaDoc};
        for (int i = 0; i < 4; ++i) t.Fields(pmp[i]).SetAsFloat(paritate * sumaPmp[i] / T);
        t.Fields(LivrTot::StocRezolvat).SetAsInteger(1);
        t.Post();
    }
}

}  // namespace qox::tools
