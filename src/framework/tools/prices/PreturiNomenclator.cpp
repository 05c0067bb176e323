#include "framework/tools/prices/PreturiNomenclator.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/RoundingKinds.h"
#include "framework/tools/queries/Cautari.h"
#include "framework/tools/queries/PrimulRand.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

QString N(qint64 v) { return QString::number(v); }

db::TQormSQLConnection& App() { return *GetConnectionOrDefault(nullptr); }

void Commit() {
    db::TQormSQLConnection& c = App();
    if (!db::IsPostgreSQL)
        c.ExecuteDirect(QStringLiteral("COMMIT"));
    else if (c.InTransaction())
        c.Commit();
}

qint64 CatPret(const QString& tabela, const QString& cheie, qint64 cod) {
    Prima p("SELECT CAT.CODCATPRET FROM " + tabela + " T JOIN NCATPRET CAT ON CAT.CODCATPRET = "
            "T.CODCATPRET WHERE T." + cheie + " = " + N(cod) + " AND CAT.TIP IN (1, 2)");
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

qint64 Numar(const QString& sql) {
    Prima p(sql);
    return p.Gasit() ? p.F(0).AsLargeInt() : 0;
}

// "0.#######" with a decimal point.
QString Pret(double v) {
    return rtl::FormatFloat(QStringLiteral("0.#######"), v).replace(QLatin1Char(','), QLatin1Char('.'));
}

void InsertPretM(qint64 codObiect, qint64 cat, int implicit, int indexLocal, qint64 subunit) {
    App().ExecuteDirect("INSERT INTO PRETM(CODPRETM, CODOBIECT, CODCATPRET, IMPLICIT, INDEXLOCAL,  "
                        "SUBUNITATEA) VALUES (" + db::SqlNextVal(QStringLiteral("SEQ_PRETM_CODPRETM"), {}) +
                        ", " + N(codObiect) + ", " + N(cat) + ", " + N(implicit) + ", " +
                        N(indexLocal) + ", " + N(subunit) + ")");
    Commit();
}

}  // namespace

qint64 GetCatPretGestiune(qint64 codGest) {
    return CatPret(QStringLiteral("NGEST"), QStringLiteral("CODGEST"), codGest);
}

qint64 GetCatPretSubunitate(qint64 codSubunit) {
    return CatPret(QStringLiteral("NSUBUNIT"), QStringLiteral("CODSUBUNIT"), codSubunit);
}

void AsiguraPretM(qint64 codGest, qint64 codObiect) {
    const qint64 subunit = session::SolveSubunitate(-1, true);
    const qint64 implicite = Numar("SELECT COUNT(*) FROM PRETM WHERE CODOBIECT = " + N(codObiect) +
                                   " AND SUBUNITATEA = " + N(subunit) + " AND IMPLICIT = 1");
    const qint64 catGest = GetCatPretGestiune(codGest);
    if (implicite == 0) {
        const qint64 cat = catGest != 0 ? catGest : GetCatPretSubunitate(subunit);
        if (cat != 0) InsertPretM(codObiect, cat, 1, 1, subunit);
    } else if (catGest != 0 &&
               Numar("SELECT COUNT(*) FROM PRETM WHERE CODOBIECT = " + N(codObiect) +
                     " AND SUBUNITATEA = " + N(subunit) + " AND CODCATPRET = " + N(catGest)) == 0) {
        InsertPretM(codObiect, catGest, 0, 2, subunit);
    }
}

void SeteazaPreturiNomenclator(data::DataSet& nirStoc, data::DataSet& nir, TLotPreturi* lot) {
    data::MemTable linii, note;
    linii.CloneCursor(nirStoc, true);
    note.CloneCursor(nir, true);
    const qint64 subunit = session::SolveSubunitate(-1, true);
    const QString s = N(subunit);
    bool actualizat = false;
    auto final = [&] {
        if (actualizat && !lot) MesajInformare(QStringLiteral("Actualizare de preturi finalizata"));
    };
    try {
        for (linii.First(); !linii.Eof(); linii.Next()) {
            auto F = [&](const char* n) -> data::Field& { return linii.FieldByName(QLatin1String(n)); };
            if (F("DifPret").AsFloat() == 0) continue;
            const qint64 obiect = F("CodObiect").AsLargeInt();
            const QString o = N(obiect);
            if (lot) {
                if (lot->obiecte.contains(o)) continue;
                lot->obiecte << o;
            }
            if (Numar("select Count(*) from pretm p inner join pretmamb a on a.CODPRETM = "
                      "p.CODPRETM where p.CodObiect = " + o) >= 1 &&
                !IntrebareDaNu(QStringLiteral("Actualizarea pretului nu va afecta si pretul pe UM "
                                              "ambalare.#Actualizez doar categoriile de pret in UM "
                                              "principala?"),
                               {}, false))
                continue;
            const double paritate = F("Paritate").AsFloat() == 0 ? 1 : F("Paritate").AsFloat();
            const double coef = F("ProcTVA").AsFloat() / 100 + 1;
            const double pret = F("Pret").AsFloat() / paritate;
            const bool cuTVA = F("TVA").AsFloat() != 0;
            const int rot = F("RotLei").AsInteger();
            const QString pretCuTVA = Pret(RoundByTipRotunjire(cuTVA ? pret : pret * coef, rot));
            const QString pretFaraTVA = Pret(RoundByTipRotunjire(cuTVA ? pret / coef : pret, rot));

            QString conditie = QStringLiteral("   IMPLICIT = 1 ");
            if (note.Locate(note.Fields(0).FieldName(), linii.Fields(1).Value())) {
                const qint64 gest = note.Fields(7).AsLargeInt();
                AsiguraPretM(gest, obiect);
                if (const qint64 cat = GetCatPretGestiune(gest)) conditie = " PM.CODCATPRET = " + N(cat);
            }
            const QString unde = " WHERE PM.CODOBIECT = " + o + " AND PM.SUBUNITATEA = " + s + " AND " +
                                 conditie + " AND (SELECT TIP FROM NCATPRET C WHERE C.CODCATPRET = "
                                            "PM.CODCATPRET) = ";
            App().ExecuteDirect("UPDATE PRETM PM SET LEI = " + pretCuTVA + unde + "1");
            App().ExecuteDirect("UPDATE PRETM PM SET LEI = " + pretFaraTVA + unde + "2");
            App().ExecuteDirect("UPDATE PRETM PM SET LEI = PROC * (SELECT LEI/100 FROM PRETM  WHERE "
                                "CODOBIECT = " + o + " AND SUBUNITATEA = " + s +
                                " AND COALESCE(IMPLICIT, 0) = 1) WHERE PM.CODOBIECT = " + o +
                                " AND PM.SUBUNITATEA = " + s +
                                " AND COALESCE(IMPLICIT, 0) = 0 AND COALESCE(PROC, 0) <> 0");
            if (ConstInt(QStringLiteral("SyncPretRetail")) == 1) MemoModifPretRetail(obiect, subunit);
            if (ConstInt(QStringLiteral("MemoModiPret")) == 1)
                App().ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.MEMO_MODIFICARE_PRET(<NULL>" + o + "," +
                                    s + ");  END; ");
            Commit();
            actualizat = true;
        }
    } catch (...) {
        final();
        throw;
    }
    final();
}

}  // namespace qox::tools
