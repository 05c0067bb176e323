// Month-versioned records of the demo company: the month rule before, inside and after two
// versions, and the readers' found tests.
#include "ToolsFixture.h"
#include "framework/tools/MonthRecords.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

std::pair<qint64, qint64> Pair(qint64 a, qint64 b) {
    return {a, b};
}

class MonthRecords : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        App().ExecuteDirect("SELECT qo_fill_month_tables()");
    }
    data::MemTable t_;
};

TEST_F(MonthRecords, TheMonthRulePicksTheLatestVersionNotAfterTheMonth) {
    struct Case {
        int an, luna;
        bool found;
        qint64 row;  // CODNART1 of the valid row
    };
    // Item 1 has versions from 03.2023 and from 01.2024.
    const Case cases[] = {
        {2023, 2, false, 0}, {2023, 3, true, 1}, {2023, 12, true, 1},
        {2024, 1, true, 2},  {2024, 2, true, 2}, {2025, 5, true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRecordNArt1Luna(1, c.an, c.luna, t_), c.found) << c.an << "." << c.luna;
        if (c.found) EXPECT_EQ(t_.FieldByName("CODNART1").AsLargeInt(), c.row);
        else EXPECT_EQ(t_.RecordCount(), 0);
    }
}

TEST_F(MonthRecords, PartnerCharacteristicsFollowThePartnersMonthRow) {
    // Partner 202: family 1 from 03.2023, family 2 from 01.2024.
    EXPECT_FALSE(GetRecordPartCaractLuna(202, 2023, 2, t_));
    EXPECT_TRUE(GetRecordPartCaractLuna(202, 2023, 12, t_));
    EXPECT_EQ(t_.Fields(0).AsLargeInt(), 11);
    EXPECT_EQ(t_.RecordCount(), 1);
    EXPECT_TRUE(GetRecordPartCaractLuna(202, 2024, 3, t_));
    EXPECT_EQ(t_.Fields(0).AsLargeInt(), 21);
    qint64 a = 0, b = 0;
    EXPECT_TRUE(GetPartCaractCoduri(202, 2024, 3, a, b));
    EXPECT_EQ(Pair(a, b), Pair(21, 2));
    EXPECT_FALSE(GetPartCaractCoduri(202, 2023, 2, a, b));
    EXPECT_EQ(Pair(a, b), Pair(0, 0));  // set whether found or not
    EXPECT_ANY_THROW(GetPartCaractCoduri(5000000000LL, 2024, 3, a, b));
}

TEST_F(MonthRecords, PersonCharacteristicsComeOnceForTheAskedMonth) {
    EXPECT_TRUE(GetRecordPersCaractLuna(1, 2024, 3, t_));
    EXPECT_EQ(t_.RecordCount(), 1);  // the person has two month rows before 03.2024
    qint64 a = 5, b = 5;
    EXPECT_FALSE(GetPersCaractCoduri(1, 2022, 12, a, b));
    EXPECT_EQ(Pair(a, b), Pair(-1, -1));
    EXPECT_TRUE(GetPersCaractCoduri(1, 2024, 3, a, b));
    EXPECT_EQ(Pair(a, b), Pair(1, 1));
}

TEST_F(MonthRecords, BankAccountRowsAndTheirCheck) {
    qint64 a = 7, b = 7;
    EXPECT_FALSE(GetContBancaCaractLuna(1, 2024, 1, a, b));
    EXPECT_EQ(Pair(a, b), Pair(7, 7));  // unchanged
    EXPECT_TRUE(GetContBancaCaractLuna(1, 2024, 3, a, b));
    EXPECT_EQ(Pair(a, b), Pair(1, 1));
    qint64 cod = 0;
    GetCodNBankCont1(1, 2024, 1, cod);
    EXPECT_EQ(cod, -1);
    GetCodNBankCont1(1, 2024, 3, cod);
    EXPECT_EQ(cod, 1);

    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    auto saved = ui::SetUserInterface(ui);
    data::MemTable accounts;
    accounts.GetFieldDefs().push_back({"CODBANKCONT", data::FieldType::LargeInt});
    accounts.CreateDataSet();
    accounts.AppendRecord({0});
    EXPECT_TRUE(ValidContBancarLuna(accounts));  // work month 03.2024
    accounts.Edit();
    accounts.Fields(0).SetAsInteger(2);
    accounts.Post();
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(ValidContBancarLuna(accounts));
    ui::SetUserInterface(saved);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Acest cont bancar nu are detaliu la nivelul lunii de lucru !");
}

TEST_F(MonthRecords, CodeReadersAnswerTheValidRowOrTheirEmptyValue) {
    qint64 cod = -9;
    GetCodNPart1(202, 2023, 12, cod);
    EXPECT_EQ(cod, 1);
    GetCodNPart1(202, 2023, 1, cod);
    EXPECT_EQ(cod, 0);
    GetCodNPers1(1, 2023, 7, cod);
    EXPECT_EQ(cod, 2);
    GetCodNSubunit1(2, 2024, 3, cod);
    EXPECT_EQ(cod, 1);
    EXPECT_TRUE(GetContCodCaractLuna(4111, 2024, 3, cod));
    EXPECT_EQ(cod, 1);
    EXPECT_FALSE(GetContCodCaractLuna(401, 2024, 3, cod));  // valid only from 06.2024
    EXPECT_EQ(cod, -1);
    qint64 c1 = 0, c2 = 0;
    EXPECT_TRUE(GetSubunitCodCaractLuna(2, 2024, 3, c1, c2));
    EXPECT_EQ(Pair(c1, c2), Pair(7, 8));
    EXPECT_FALSE(GetSubunitCodCaractLuna(3, 2024, 3, c1, c2));
    EXPECT_EQ(Pair(c1, c2), Pair(-1, -1));
}

TEST_F(MonthRecords, AccountingTypeFromTheMonthCacheWhateverMonthIsAsked) {
    // Type 1: MG 1 from 2023, MG 2 from 06.2024; the work month 03.2024 is cached.
    EXPECT_TRUE(GetRecordIoArtLuna(1, t_, 0, 0));
    EXPECT_EQ(t_.FieldByName("MG").AsInteger(), 1);
    EXPECT_EQ(t_.FieldByName("CODVANZARE").AsInteger(), 1);
    StartTrace();
    EXPECT_TRUE(GetRecordIoArtLuna(1, t_, 2024, 7));
    EXPECT_EQ(t_.FieldByName("MG").AsInteger(), 1);
    EXPECT_TRUE(TraceLines().isEmpty()) << TraceLines().join("\n").toStdString();
}

TEST_F(MonthRecords, AccountingTypeOutsideTheCacheByTheMonthRule) {
    App().ExecuteDirect("INSERT INTO ioart VALUES (4, 'Nou', 4); "
                        "INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, mg) VALUES "
                        "(5, 4, 2024, 6, 3)");
    EXPECT_TRUE(GetRecordIoArtLuna(4, t_, 2024, 7));
    EXPECT_EQ(t_.FieldByName("MG").AsInteger(), 3);
    EXPECT_EQ(t_.FieldByName("CODVANZARE").AsInteger(), 4);
    EXPECT_FALSE(GetRecordIoArtLuna(4, t_, 0, 0));  // the work month 03.2024
    EXPECT_FALSE(GetRecordIoArtLuna(4, t_, 2022, 1));
}

TEST_F(MonthRecords, VatRatesOfTheMonthWithoutTheCodeZero) {
    EXPECT_TRUE(GetCursorTVAuriLuna(2024, 3, t_));
    EXPECT_EQ(t_.RecordCount(), 4);  // 19, 9, 5 and 0 %
    t_.First();
    EXPECT_EQ(t_.FieldByName("DEN_TVA").AsString(), "TVA 19%");
    EXPECT_DOUBLE_EQ(t_.FieldByName("PROCENT").AsFloat(), 19);
    EXPECT_TRUE(GetCursorTVAuriLuna(2025, 9, t_));
    t_.First();
    EXPECT_DOUBLE_EQ(t_.FieldByName("PROCENT").AsFloat(), 21);
    EXPECT_TRUE(GetCursorTVAuriLuna(2022, 1, t_));  // rates without a month row: empty columns
    t_.First();
    EXPECT_TRUE(t_.FieldByName("PROCENT").IsNull());
}

TEST_F(MonthRecords, ItemAndItemObjectRecordsWithTheirDefaults) {
    App().ExecuteDirect(
        "INSERT INTO nartimplicite (codarticol, codsubunit, gestimplicita, locatieimplicita) "
        "VALUES (1, 2, 1, 1); INSERT INTO nartobjimp (codobiect, codsubunit, gestimplicita, "
        "locatieimplicita) VALUES (1001, 2, 2, 0)");
    EXPECT_TRUE(GetRecordNArt(1, t_));
    EXPECT_EQ(t_.FieldByName("DEN_CLASEA").AsString(), "MARFURI");
    EXPECT_EQ(t_.FieldByName("GESTIMPLICITA").AsInteger(), 1);
    EXPECT_FALSE(t_.FieldByName("DEN_ARTICOL").ReadOnly());
    EXPECT_FALSE(GetRecordNArt(0, t_));
    EXPECT_EQ(t_.RecordCount(), 0);
    EXPECT_GT(t_.FieldCount(), 20);  // the structure without rows

    EXPECT_TRUE(GetRecordNArtObj(1001, t_));
    EXPECT_EQ(t_.FieldByName("GESTIMPLICITA").AsInteger(), 2);     // the object's own
    EXPECT_EQ(t_.FieldByName("LOCATIEIMPLICITA").AsInteger(), 1);  // 0: the item's
    EXPECT_DOUBLE_EQ(t_.FieldByName("PRETMAXIMAL").AsFloat(), 25);  // month row of 03.2024
    EXPECT_EQ(t_.FieldByName("DUM").AsString(), "buc");
    EXPECT_EQ(t_.FieldByName("ClasaArticol").AsString(), "MARFURI");

    EXPECT_TRUE(GetInfoObiectLuna(1001, t_));
    EXPECT_EQ(t_.FieldByName("TIPARTICOL").AsString(), "0");
    EXPECT_DOUBLE_EQ(t_.FieldByName("PROCENT").AsFloat(), 19);
    EXPECT_EQ(t_.FieldByName("DEN_UMAMB").AsString(), "bax");
    EXPECT_DOUBLE_EQ(t_.FieldByName("PARITATEAMB").AsFloat(), 12);
    EXPECT_EQ(t_.FieldByName("DEN_UM1").AsString(), "buc");
    EXPECT_FALSE(GetInfoObiectLuna(999, t_));

    EXPECT_TRUE(GetRecordNArtObj1Luna(1001, 2023, 12, t_));
    EXPECT_DOUBLE_EQ(t_.FieldByName("PRETMAXIMAL").AsFloat(), 20);
}

TEST_F(MonthRecords, ItemObjectInformationOfTheCompanyReadsTheHeadOfficesDefaults) {
    App().ExecuteDirect(
        "INSERT INTO nartobjimp (codobiect, codsubunit, gestimplicita) VALUES (1002, 2, 5)");
    App().VS.g_Subunitate = 1;
    EXPECT_TRUE(GetInfoObiectLuna(1002, t_));
    EXPECT_EQ(t_.FieldByName("GESTIMPLICITA").AsInteger(), 5);
}

}  // namespace
}  // namespace qox::tools::test
