// The fiscal-code record of a document from the chosen address (a table of addresses) and the
// month record of a bank account.
#include "Vederi.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/queries/CodFiscalBanca.h"
#include "platform/data/MemTable.h"

using namespace qox;
using data::FieldType;

TEST(CodFiscalDoc, DinAdresaAleasa) {
    data::MemTable adrese, coduri;
    adrese.GetFieldDefs() = {{"CodAgenda", FieldType::Integer}, {"SediuSocial", FieldType::Integer},
                             {"CodCoresp", FieldType::Integer}, {"Cod_CodFiscal", FieldType::Integer}};
    adrese.CreateDataSet();
    // 1 registered office linked to 2 (own code 20); 3 office linked to 4 (no code); 5 office
    // without a link; 6 a delivery address with code 60; 7 one without a code.
    for (const QVariantList& r : {QVariantList{1, 1, 2, 0}, {2, 2, 0, 20}, {3, 1, 4, 0}, {4, 2, 0, 0},
                                  {5, 1, 0, 50}, {6, 2, 0, 60}, {7, 2, 0, 0}})
        adrese.AppendRecord(r);
    coduri.GetFieldDefs() = {{"COD_CODFISCAL", FieldType::Integer}, {"PRINCIPAL", FieldType::Integer}};
    coduri.CreateDataSet();
    coduri.AppendRecord({10, 0});
    coduri.AppendRecord({11, 1});
    struct Case {
        int agenda, cod;
    };
    const Case cases[] = {{1, 20}, {3, 11}, {5, 11}, {6, 60}, {7, 11}, {99, 11}};
    adrese.SetRecNo(4);
    coduri.First();
    for (const Case& c : cases)
        EXPECT_EQ(tools::SolveCodFiscalDoc(adrese, coduri, c.agenda), c.cod) << c.agenda;
    EXPECT_EQ(adrese.RecNo(), 4);  // neither set moved
    EXPECT_EQ(coduri.RecNo(), 1);
    EXPECT_FALSE(coduri.Filtered());
    // Without a principal code.
    coduri.EmptyDataSet();
    EXPECT_EQ(tools::SolveCodFiscalDoc(adrese, coduri, 5), 0);
}

class RecordBanca : public tools::test::ToolsFixture {};

TEST_F(RecordBanca, InregistrareaLunii) {
    tools::test::Sql(App(), "INSERT INTO iobank (codiobank, denumire) VALUES (2570, 'CASA') ON CONFLICT DO NOTHING; "
                            "INSERT INTO iobank1 (codiobank1, codiobank, contbanca, anstart, lunastart) "
                            "VALUES (2570, 2570, 5311, 2024, 2), (2571, 2570, 5312, 2024, 6)");
    db::TQormDBSQLTable r;
    EXPECT_TRUE(tools::GetRecordIoBankLuna(2570, 2024, 3, r));
    EXPECT_EQ(r.FieldByName("CONTBANCA").AsLargeInt(), 5311);
    EXPECT_TRUE(tools::GetRecordIoBankLuna(2570, 2024, 7, r));
    EXPECT_EQ(r.FieldByName("CONTBANCA").AsLargeInt(), 5312);
    EXPECT_FALSE(tools::GetRecordIoBankLuna(2570, 2024, 1, r));
    EXPECT_FALSE(tools::GetRecordIoBankLuna(999, 2024, 3, r));
}
