// Fixed lookups, document marks, checks of linked documents and free codes on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/CodeChecks.h"
#include "framework/tools/Depreciation.h"
#include "framework/tools/DocumentMarks.h"
#include "framework/tools/FixedLookups.h"
#include "framework/tools/LinkedChecks.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qox::tools::test {
namespace {

using Documents = ToolsUiFixture;

using Lookups = Documents;

TEST_F(Lookups, PartnerItemAndUnitFacts) {
    EXPECT_TRUE(EsteFurnizorBlocat(201));
    EXPECT_FALSE(EsteFurnizorBlocat(202));  // NULL
    EXPECT_FALSE(EsteFurnizorBlocat(999));
    EXPECT_EQ(GetClasaWArticol(1001), 4);
    EXPECT_EQ(GetClasaWArticol(999), 0);
    EXPECT_TRUE(EsteUMCantaribila(1003));   // kg
    EXPECT_FALSE(EsteUMCantaribila(1001));
    EXPECT_FALSE(EsteUMCantaribila(999));
    EXPECT_EQ(GetZecimaleUM(21), "3");
    EXPECT_EQ(GetZecimaleUM(99), "");
    EXPECT_EQ(GetSimbolTaraLocalitate(1), "RO");
    EXPECT_EQ(GetSimbolJudetLocalitate(2), "CJ");
    EXPECT_EQ(GetSimbolJudetLocalitate(99), "");
    EXPECT_EQ(GetDenumireZi(QDate(2024, 3, 4)), "Luni");
    EXPECT_EQ(GetCodLocalitate("cluj-napoca ", "Cluj", "", "Romania"), 2);
    EXPECT_EQ(GetCodLocalitate("Nicaieri", "", "", "Romania"), 0);
}

TEST_F(Lookups, RetailPartnersAndDiscounts) {
    App().ExecuteDirect(
        "INSERT INTO npartdisc VALUES (1, 202, 5); "
        "INSERT INTO ncodfiscretail VALUES (1, 50, 'RO1', 0), (2, 50, 'RO2', 1); "
        "INSERT INTO nsediipartretail VALUES (1, 50, 'A'), (2, 51, 'B'), (3, 51, 'C')");
    EXPECT_TRUE(ExistaDiscountPart(202));
    EXPECT_FALSE(ExistaDiscountPart(201));
    EXPECT_EQ(GetCodFiscalPrincipalRetail(50), 2);
    EXPECT_EQ(GetCodFiscalPrincipalRetail(51), 0);
    EXPECT_EQ(GetSediuUnicPartRetail(50), 1);
    EXPECT_EQ(GetSediuUnicPartRetail(51), 0);  // two addresses
}

TEST_F(Lookups, SequencesReceptionsAndExtensionFields) {
    App().ExecuteDirect("SELECT nextval('seq_emulare_codemulare'); "
                        "SELECT nextval('seq_emulare_codemulare')");
    EXPECT_EQ(GetUltimaValoareSecventa("SEQ_EMULARE_CODEMULARE"), "2");
    EXPECT_FALSE(ExistaLivrariDinReceptie(10));
    App().ExecuteDirect("INSERT INTO livr1 (codlivr1, codnirstoc, cant) VALUES (31, 11, 1)");
    EXPECT_TRUE(ExistaLivrariDinReceptie(10));
    App().ExecuteDirect("INSERT INTO iesiriext (codies, nrcolete) VALUES (41, '3')");
    EXPECT_EQ(GetCampDinTabela("IESIRIEXT", "NrColete", " CODIES = 41"), "3");
    EXPECT_EQ(GetCampDinTabela("IESIRIEXT", "NuExista", " CODIES = 41"), "");
    EXPECT_EQ(GetCampDinTabela("IESIRIEXT", "NrColete", " CODIES = 42"), "");
    EXPECT_EQ(GetCampDinTabela("NU_EXISTA", "X", "1 = 1"), "");
    EXPECT_TRUE(TmpTableExists("TMP_MANEVRA"));
    EXPECT_FALSE(TmpTableExists("TMP_NU_EXISTA"));
}

TEST_F(Lookups, CreditLimitOfTheAddressElseOfThePartner) {
    db::TQormDBSQLTable a, p;
    // Address 20: 0 in the work month, so the partner's row of 01.2024 (0) ... and of 2023.
    EXPECT_EQ(GetCreditClientLuna(202, 20, a, p), 0);
    App().ExecuteDirect("UPDATE npart1 SET creditclient = 900 WHERE codnpart1 = 2");
    EXPECT_EQ(GetCreditClientLuna(202, 20, a, p), 900);
    EXPECT_EQ(GetCreditClientLuna(100, 2, a, p), 700);  // the address's own limit
    EXPECT_EQ(GetCreditClientLuna(202, 999, a, p), 900);  // no address record
}

using Marks = Documents;

TEST_F(Marks, OrdersGetTheBitOthersTheValue) {
    App().ExecuteDirect(
        "INSERT INTO comanda (codcomanda, tipdoc, listat) VALUES (61, 18, 1), (62, 53, 5), (63, 53, 1); "
        "INSERT INTO iesiri (codies, tipdoc, listat) VALUES (61, 19, 1); "
        "INSERT INTO tmp_comanda (codcomanda, tipdoc, listat) VALUES (61, 18, 1), (99, 18, 2); "
        "INSERT INTO tmp_iesiri (codies, tipdoc) VALUES (61, 19)");
    SetFlagDoc(18, 61, "LISTAT", 4);
    EXPECT_EQ(Count(App(), "SELECT listat FROM comanda WHERE codcomanda = 61"), 5);
    EXPECT_EQ(Count(App(), "SELECT sum(listat) FROM tmp_comanda"), 5 + 6);  // every work row
    SetFlagDoc(19, 61, "LISTAT", 4);
    EXPECT_EQ(Count(App(), "SELECT listat FROM iesiri WHERE codies = 61"), 4);
    EXPECT_EQ(Count(App(), "SELECT listat FROM tmp_iesiri WHERE codies = 61"), 4);
    StartTrace();
    SetFlagDoc(27, 61, "LISTAT", 1);
    for (const QString& line : TraceLines()) EXPECT_FALSE(line.contains("UPDATE"));

    EXPECT_FALSE(EsteDocListat(18, 61));  // orders are read only for kind 53
    EXPECT_FALSE(EsteDocListat(53, 62));  // 5: other bits set
    EXPECT_TRUE(EsteDocListat(53, 63));
    EXPECT_FALSE(EsteDocListat(19, 61));  // 4
    EXPECT_FALSE(EsteDocListat(27, 61));
}

class Move : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        session::LuniSesiune().LunaLucru = {2024, 12};
        App().ExecuteDirect(
            "DELETE FROM nir WHERE codnir = 71; DELETE FROM intrari WHERE codintr = 71; "
            "INSERT INTO intrari (codintr, tipdoc, an, luna) VALUES (71, 5, 2024, 12); "
            "INSERT INTO nir (codnir, codintr, gest, datanir) VALUES (71, 71, 1, '2024-12-10')");
        master_.GetFieldDefs().push_back({"X", data::FieldType::Integer});
        master_.CreateDataSet();
    }
    void SetStatus(const QString& file) {
        App().ExecuteDirect("DELETE FROM statusdecl WHERE coddoc = 71");
        App().ExecSQL("INSERT INTO statusdecl (tipdoc, coddoc, filename) VALUES (105, 71, :F)",
                      QVariantMap{{"F", file}});
    }
    QString Status() { return Value(App(), "SELECT filename FROM statusdecl WHERE coddoc = 71"); }
    static void Write(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<decl/>");
    }
    data::MemTable master_;
    QTemporaryDir dir_;
    int exits_ = 0;
};

TEST_F(Move, ReceiptOfDecemberMovesToJanuaryWithItsDeclarationFolder) {
    const QString old = dir_.path() + "/decl/2024_12/";
    Write(old + "d394.xml");
    Write(old + "anexe/a.pdf");
    SetStatus(old + "d394.xml");
    ui_->AnswerMessage(ui::ModalResult::Yes);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    MutaDocInLunaUrmatoare(5, 71, master_, [&] { ++exits_; });
    EXPECT_EQ(Value(App(), "SELECT an || '.' || luna FROM intrari WHERE codintr = 71"), "2025.1");
    EXPECT_EQ(Value(App(), "SELECT to_char(datanir, 'DD.MM.YYYY') FROM nir WHERE codnir = 71"),
              "01.01.2025");
    const QString moved = dir_.path() + "/decl/2025_01/";
    EXPECT_EQ(Status(), moved + "d394.xml");
    EXPECT_TRUE(QFile::exists(moved + "d394.xml"));
    EXPECT_TRUE(QFile::exists(moved + "anexe/a.pdf"));
    EXPECT_FALSE(QDir(old).exists());
    EXPECT_EQ(exits_, 1);
    EXPECT_TRUE(master_.Active());
    ASSERT_EQ(ui_->Messages().size(), 2u);
    EXPECT_EQ(ui_->Messages()[0].text, "Muti documentul in luna urmatoare ?");
    EXPECT_EQ(ui_->Messages()[1].text, "Verificati daca documentul este vizibil in luna urmatoare");
}

TEST_F(Move, AFolderWithoutTheMonthTagStaysWithItsFiles) {
    // The old form copied the folder into itself and deleted it: the files were lost.
    const QString folder = dir_.path() + "/decl/";
    Write(folder + "d394_2024_12.xml");
    SetStatus(folder + "d394_2024_12.xml");
    ui_->AnswerMessage(ui::ModalResult::Yes);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    MutaDocInLunaUrmatoare(5, 71, master_, {});
    EXPECT_TRUE(QFile::exists(folder + "d394_2024_12.xml"));
    EXPECT_EQ(Status(), folder + "d394_2024_12.xml");
    EXPECT_EQ(Value(App(), "SELECT luna FROM intrari WHERE codintr = 71"), "1");
}

TEST_F(Move, NoAnswerYesChangesNothingAndAnEmptyFileNameOnlyTheReceipt) {
    ui_->AnswerMessage(ui::ModalResult::No);
    MutaDocInLunaUrmatoare(5, 71, master_, [&] { ++exits_; });
    EXPECT_EQ(Value(App(), "SELECT luna FROM intrari WHERE codintr = 71"), "12");
    EXPECT_EQ(exits_, 0);
    SetStatus("");
    ui_->AnswerMessage(ui::ModalResult::Yes);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    MutaDocInLunaUrmatoare(5, 71, master_, [&] { ++exits_; });
    EXPECT_EQ(Value(App(), "SELECT luna FROM intrari WHERE codintr = 71"), "1");
    EXPECT_EQ(exits_, 1);
}

TEST_F(Move, AFailedCopyDeletesNothing) {
    const QString from = dir_.path() + "/a/2024_12";
    const QString to = dir_.path() + "/a/2025_01";
    Write(from + "/x.xml");
    Write(to + "/x.xml");  // already there: not overwritten
    EXPECT_THROW(MutaFolder(from, to), Error);
    EXPECT_TRUE(QFile::exists(from + "/x.xml"));
    EXPECT_THROW(MutaFolder(from, from + "/sub"), Error);
    EXPECT_THROW(MutaFolder(from, from), Error);
    EXPECT_TRUE(QFile::exists(from + "/x.xml"));
}

using Linked = Documents;

TEST_F(Linked, SignsOfTheLinkedDocumentAnswers) {
    // A negative answer counts for the receipt side (absolute value), not for the output side.
    App().ExecuteDirect(
        "CREATE OR REPLACE FUNCTION firma1.pkg_intrari_amfacturalaaviz(INOUT qox_result numeric, "
        "p_codintr numeric) LANGUAGE sql AS $$ SELECT -p_codintr $$; "
        "CREATE OR REPLACE FUNCTION firma1.pkg_iesiri_amfacturalaaviz(INOUT qox_result numeric, "
        "p_codies numeric) LANGUAGE sql AS $$ SELECT -p_codies $$");
    EXPECT_TRUE(AmFacturaLaAvizIntrare(3));
    EXPECT_FALSE(AmFacturaLaAvizIntrare(0));
    EXPECT_FALSE(AmFacturaLaAvizIesire(3));
    EXPECT_TRUE(AmFacturaLaAvizIesire(-3));
}

TEST_F(Linked, OrderLinesWithANegativeCodeAreNotAskedAbout) {
    App().ExecuteDirect("INSERT INTO cmdlivrlink VALUES (1, 0, 2), (2, 81, 1)");
    StartTrace();
    EXPECT_FALSE(LinieComandaClientStinsa(-1));
    EXPECT_TRUE(TraceLines().isEmpty());
    EXPECT_TRUE(LinieComandaClientStinsa(0));  // 0 is asked
    EXPECT_TRUE(LinieComandaGestStinsa(81));
    EXPECT_FALSE(LinieComandaInternaStinsa(82));
    EXPECT_FALSE(LinieComandaSubStinsa(-5));
}

TEST_F(Linked, CountsOfDeliveriesReservationsAndSettlements) {
    App().ExecuteDirect(
        "INSERT INTO livr1 (codlivr1, codnirstoc, cant) VALUES (91, 10, 1), (92, 10, 2); "
        "INSERT INTO rezervats (codrezervat, codnirstoc, codcomanda1, rest) VALUES (1, 11, 5, 1); "
        "DELETE FROM stingere WHERE codstingere IN (941, 942); "
        "DELETE FROM obligpif WHERE codobligpif IN (93, 94); "
        "INSERT INTO obligpif (codobligpif, valoare, rest) VALUES (93, 100, 0), (94, 100, 40); "
        "INSERT INTO stingere (codstingere, codstinspif, valoare, valstopaj, dincaretva) VALUES "
        "(941, 94, 50, 10, 9.5), (942, 94, 0, NULL, NULL)");
    EXPECT_EQ(NrLivrariDinNir(10), 2);
    EXPECT_EQ(NrRezervariDinNir(11), 1);
    EXPECT_EQ(NrRezervariDinNir(501), 0);
    EXPECT_EQ(NrLivrariDinNirSer(4), 1);
    EXPECT_EQ(NrLivrariDinNirTransf(12), 0);
    EXPECT_EQ(NrLivrariDinDocument(0, 1), 0);
    EXPECT_EQ(ObligatieStinsa(93), 1);
    EXPECT_EQ(ObligatieStinsa(94), 0);
    EXPECT_DOUBLE_EQ(TotalStinsObligatie(94), 60);
    EXPECT_DOUBLE_EQ(TotalTvaStinsObligatie(94), 9.5);
    EXPECT_DOUBLE_EQ(TotalTvaStinsObligatie(95), 0);
    // The package function that the other dialect calls gives the same total.
    PackageCall call("PKG_TREZOR.TOTAL_STINS_OBLIGATIE");
    call.Code(1, 94).Exec();
    EXPECT_DOUBLE_EQ(call.Float(), TotalStinsObligatie(94));
    EXPECT_EQ(StocNegLaStergereLivrRosu(94, 15), 0);
    EXPECT_THROW(NrLivrariDinDocument(5000000000LL, 1), Error);
}

TEST_F(Linked, QueriesOfTheToolsAndTheirMessages) {
    App().ExecuteDirect(
        "INSERT INTO mifix VALUES (1, 'INV-1', 'MF'), (2, 'INV-2', 'OB'); "
        "INSERT INTO mifix1 VALUES (1, 1, 10), (2, 2, 11); "
        "INSERT INTO comanda (codcomanda, tipdoc) VALUES (95, 18); "
        "INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (951, 95); "
        "INSERT INTO cmdlivrlink VALUES (3, 951, 2); "
        "INSERT INTO iesiri (codies, tipdoc, anulat) VALUES (96, 24, 0), (97, 24, 1); "
        "INSERT INTO iesiri1 (codies1, codies, codcmdint1, codmifix, restimbmf, pu, cant) VALUES "
        "(961, 96, 5, 1, -1, 10, 1), (971, 97, 6, NULL, NULL, 1, 1); "
        "INSERT INTO emulare (codemulare, codcasamarcat) VALUES (98, 1); "
        "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codcomanda1) VALUES (981, 98, 1002, 951); "
        "INSERT INTO livr (codlivr, codies, tiplivr) VALUES (99, 96, 3); "
        "INSERT INTO livr1 (codlivr1, codlivr) VALUES (991, 99); "
        "INSERT INTO iesvallink VALUES (1, 991)");
    EXPECT_TRUE(ExistaMiFixPeNirStoc(10, "MF"));
    EXPECT_FALSE(ExistaMiFixPeNirStoc(11, "MF"));
    EXPECT_FALSE(ExistaMiFixPeNirStoc(10, "MF' OR '1'='1"));
    EXPECT_TRUE(ExistaLivrariLaComanda(95));
    EXPECT_TRUE(ExistaIesiriLaComandaInterna(5));
    EXPECT_FALSE(ExistaIesiriLaComandaInterna(6));  // cancelled
    EXPECT_TRUE(ExistaEmulareLaLinieComanda(951));

    EXPECT_FALSE(ExistaLivrariValoriceLegate(96, 2));  // linked lines of another kind only
    EXPECT_TRUE(ui_->Messages().empty());
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(ExistaLivrariValoriceLegate(96, 3));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(VerificaIesValLink(991, "Linie legata"));
    EXPECT_FALSE(VerificaIesValLink(992, "Linie legata"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    VerificaResturiNegativeMiFix();
    const auto m = ui_->Messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "Acest document contine livrari valorice fara descarcare implicate in "
                         "diminuari/bonuri de consum");
    EXPECT_EQ(m[0].caption, "Atentie");
    EXPECT_EQ(m[1].text, "Linie legata");
    EXPECT_EQ(m[2].text, "Urmatoarele numere de inventar\nau resturi negative:\nINV-1");
    App().ExecuteDirect("UPDATE iesiri1 SET restimbmf = 0");
    VerificaResturiNegativeMiFix();  // nothing negative: no message
    EXPECT_EQ(ui_->Messages().size(), 3u);
}

using FreeCodes = Documents;

TEST_F(FreeCodes, CodesAndNamesFreeForTheRecord) {
    App().ExecuteDirect("UPDATE npart SET codextern = 'P1' WHERE codpart = 201");
    StartTrace();
    EXPECT_TRUE(CodExternUnicPartener(202, "   "));
    EXPECT_TRUE(CodPluUnic(1, 0));
    EXPECT_TRUE(TraceLines().isEmpty());
    EXPECT_FALSE(CodExternUnicPartener(202, "p1"));
    EXPECT_TRUE(CodExternUnicPartener(201, "P1"));  // its own code
    EXPECT_TRUE(CodInternUnicPartener(202, "X"));
    EXPECT_FALSE(CodExternUnicArticol(2, "ABC", 1003));
    EXPECT_TRUE(CodExternUnicArticol(1, "ABC", 1001));
    EXPECT_FALSE(CodInternUnicArticol(2, "C1"));
    EXPECT_FALSE(DenumireUnicaArticol(2, "ciocolata"));
    EXPECT_TRUE(DenumireUnicaArticol(1, "ciocolata"));
    EXPECT_FALSE(CodExternUnicAmbalaj(1003, 11, 0, "BAX1001"));
    EXPECT_FALSE(CodPluUnic(2, 501));

    QString mesaj = "neatins";
    EXPECT_TRUE(CodFiscalUnic(202, "", mesaj));
    EXPECT_EQ(mesaj, "neatins");
    EXPECT_FALSE(CodFiscalUnic(202, "RO999", mesaj));
    EXPECT_EQ(mesaj, "Codul fiscal este folosit de REPREZENTANT FISCAL SRL");
    EXPECT_TRUE(CodFiscalUnic(100, "RO999", mesaj));

    // Any answer but 1 is "taken".
    App().ExecuteDirect("CREATE OR REPLACE FUNCTION firma1.pkg_nompart_cod_intern_unic(INOUT "
                        "qox_result integer, p_codpart numeric, p_cod varchar) LANGUAGE sql AS "
                        "$$ SELECT 2 $$");
    EXPECT_FALSE(CodInternUnicPartener(202, "X"));
}

TEST_F(FreeCodes, VatOnCollectionAtADate) {
    App().ExecuteDirect("INSERT INTO tvaincasare VALUES ('RO18547290', '2024-01-01', '2024-06-30')");
    EXPECT_EQ(GetTvaLaIncasareCodFiscal("18547290", QDate(2024, 3, 1)), 1);
    EXPECT_EQ(GetTvaLaIncasareCodFiscal("RO18547290", QDate(2024, 7, 1)), 0);
}

}  // namespace
}  // namespace qox::tools::test

namespace qox::tools::test {
namespace {

using DegressiveTable = Documents;

TEST_F(DegressiveTable, MethodFourReadsTheRowOfTheDurationValidInTheWorkMonth) {
    struct Case {
        double luniRamase, cumulat, cota;
        int durataAni;
        double expected;
    };
    // Rows of 01.2023 (the 01.2025 rows lie after the work month 03.2024).
    const Case cases[] = {
        {60, 0, 1, 5, 333.333},   // second phase: P / 100 * R / 12
        {30, 0, 1, 5, 1666.667},  // first phase: D / E
        {40, 4000, 1, 6, 200},    // R reduced once by P
        {60, 0, 0.5, 5, 166.667},
        {20, 0, 1, 5, 0},         // negative after the share: 0
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CalculAmortizareLuna(2024, 3, c.cumulat, c.luniRamase, 10000, 1, c.cota,
                                              2024, 1, 4, c.durataAni, "MF"),
                         c.expected)
            << c.luniRamase << " " << c.durataAni;
    EXPECT_TRUE(ui_->Messages().empty());
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(CalculAmortizareLuna(2024, 3, 0, 84, 10000, 1, 1, 2024, 1, 4, 7, "MF"), 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Nu exista inregistrare valabila AD2 pt: 84 ani...");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
}

}  // namespace
}  // namespace qox::tools::test
