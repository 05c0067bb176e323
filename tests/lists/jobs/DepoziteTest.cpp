// Stored results of list jobs: the period rule, the newest stored result of a job line or of a
// list version among the sub-units the session sees, the unique suffix, the clean-ups.
#include "JobsFixture.h"
#include "lists/jobs/Depozite.h"

namespace qox::lists::test {
namespace {

class Depozite : public JobsFixture {
protected:
    // A stored result of job line 900 with its table.
    void Depozit(qint64 code, qint64 subunit, const QString& tabla, const QString& dataIni = "NULL",
                 const QString& dataFin = "NULL") {
        Change(QString("INSERT INTO joblistefin (codjoblistefin, codjob1, tabla, subunitatea, "
                       "datagen, listid, listver, faratotal, ceamselectat, dataini, datafin) VALUES "
                       "(%1, 900, '%2', %3, DATE '2024-03-10', 65, 0, 'FaraTotal', 'Martie', %4, %5)")
                   .arg(code)
                   .arg(tabla)
                   .arg(subunit)
                   .arg(dataIni, dataFin),
               QString("DELETE FROM joblistefin WHERE codjoblistefin = %1").arg(code));
    }
    void Dedicate(const QList<int>& subunits) {
        app->ExecuteDirect("DELETE FROM tmp_subunitdedicate");
        for (int s : subunits)
            app->ExecuteDirect(QString("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (%1)").arg(s));
    }
};

TEST(Perioada, EmptyEndsAreTheGenerationDayAndStartIsNeverAfterEnd) {
    const QDateTime gen(QDate(2024, 3, 10), QTime());
    const QDateTime a(QDate(2024, 3, 1), QTime()), b(QDate(2024, 3, 31), QTime());
    struct Case {
        QDateTime ini, fin, start, end;
    };
    const Case cases[] = {
        {{}, {}, gen, gen}, {a, b, a, b}, {b, a, a, a}, {a, {}, a, gen}, {{}, a, a, a}};
    for (const Case& c : cases) {
        QDateTime start, end;
        RegulaPerioada(c.ini, c.fin, gen, start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST(SufixUnic, TheLastPieceAfterUnderscore) {
    EXPECT_EQ(GetSufixUnic("J65_0_1234"), "1234");
    EXPECT_EQ(GetSufixUnic("TABLA"), "TABLA");
    EXPECT_EQ(GetSufixUnic(""), "");
}

TEST_F(Depozite, TheNewestOfTheSubunitsTheSessionSees) {
    Depozit(9001, 0, "D_GENERAL");
    Depozit(9002, 5, "D_CINCI", "DATE '2024-03-31'", "DATE '2024-03-01'");
    Depozit(9003, 3, "D_TREI");
    Depozit(9004, 1, "?");  // no table: never found
    Dedicate({3});
    struct Case {
        qint64 subunit;
        QString tabla;
    };
    const Case cases[] = {{1, "D_TREI"}, {5, "D_CINCI"}, {2, "?"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetUltimulDepozitJob(c.subunit, 900).Tabla, c.tabla) << c.subunit;
    Dedicate({});
    const TDepozit d = GetUltimulDepozitJob(1, 900);
    EXPECT_EQ(d.Tabla, "D_GENERAL");
    EXPECT_EQ(d.CodJobListeFin, 9001);
    EXPECT_EQ(d.DataIni.date(), QDate(2024, 3, 10));
    EXPECT_EQ(d.DataFin.date(), QDate(2024, 3, 10));
    EXPECT_EQ(d.FaraTotal, "FaraTotal");
    EXPECT_EQ(d.CeAmSelectat, "Martie");
    // A start after the end is the end.
    const TDepozit cinci = GetUltimulDepozitJob(5, 900);
    EXPECT_EQ(cinci.DataIni.date(), QDate(2024, 3, 1));
    EXPECT_EQ(cinci.DataFin.date(), QDate(2024, 3, 1));
    // By list version: the whole company's and the dedicated sub-units' rows.
    Dedicate({5});
    const TDepozit lista = GetUltimulDepozitLista(65, 0);
    EXPECT_EQ(lista.Tabla, "D_CINCI");
    EXPECT_EQ(lista.JCL, "JCL900");
    EXPECT_EQ(GetUltimulDepozitLista(66, 0).Tabla, "?");
}

TEST_F(Depozite, CleanUpsDropTablesAndForgetRows) {
    for (const char* t : {"d_vechi", "d_nou"})
        app->ExecuteDirect(QString("CREATE TABLE %1 (x integer)").arg(t));
    Change("SELECT 1", "DROP TABLE IF EXISTS d_vechi, d_nou");
    Depozit(9101, 1, "D_VECHI");
    Depozit(9102, 1, "D_NOU");
    Depozit(9103, 1, "D_DISPARUT");
    StergeDepoziteIncoerente();
    EXPECT_EQ(Scalar("SELECT string_agg(codjoblistefin::text, ',' ORDER BY codjoblistefin) FROM "
                     "joblistefin WHERE codjob1 = 900"),
              "9101,9102");
    PastreazaUltimulDepozit();
    EXPECT_EQ(Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 900"), "1");
    EXPECT_EQ(Scalar("SELECT to_regclass('d_vechi') IS NULL"), "t");
    DropDepozit(9102);
    EXPECT_EQ(Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 900"), "0");
    EXPECT_EQ(Scalar("SELECT to_regclass('d_nou') IS NULL"), "t");
}

}  // namespace
}  // namespace qox::lists::test
