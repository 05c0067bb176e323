// The walk over the extra fields of configurable tables with fake lookup and input windows.
#include "DocDemo.h"
#include "ToolsFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/ExtensionFields.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

using data::FieldType;

class ExtensionFields : public ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        Sterge();
        App().ExecuteDirect(
            "INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9001, 'ComandL'), "
            "(9002, 'IESIRIEXT'); "
            "INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption) VALUES "
            "(9001, 9001, 'curier', 'Curier'), (9002, 9001, 'NRCOLETE', 'Colete'), "
            "(9003, 9002, 'curier', 'Curier'); "
            "INSERT INTO cfgtables2 (codcfgtable1, valoare) VALUES (9001, 'GLS'), "
            "(9001, 'FAN'), (9003, 'POSTA')");
        extensie_.GetFieldDefs() = {{"CODCOMANDA", FieldType::LargeInt},
                                    {"CURIER", FieldType::String, 60},
                                    {"COLETE", FieldType::Bcd, 2, 15},
                                    {"AGENT", FieldType::LargeInt}};
        extensie_.CreateDataSet();
        extensie_.AppendRecord({qint64(91), QVariant(), QVariant(), QVariant()});
        proprietar_.GetFieldDefs() = {{"CODCOMANDA", FieldType::LargeInt}};
        proprietar_.CreateDataSet();
        proprietar_.AppendRecord({qint64(91)});
        campuri_.GetFieldDefs() = {{"NumeCamp", FieldType::String, 60},
                                   {"Caption", FieldType::String, 100},
                                   {"NomLink", FieldType::Integer},
                                   {"LookUpDisplay", FieldType::String, 100},
                                   {"Obligatoriu", FieldType::Integer}};
        campuri_.CreateDataSet();
        FerestreCampuriConfigurabile().LookUp = [this](data::DataSource*, int tip,
                                                      const QString& camp, const QString& afisare) {
            log_ << QStringLiteral("lookup %1 %2 %3").arg(tip).arg(camp, afisare);
            if (cod_ != 0) extensie_.FieldByName(camp).SetAsLargeInt(cod_);
        };
        FerestreCampuriConfigurabile().PanouDate =
            [this](QObject*, data::DataSource*, const QString& camp, const QString& text,
                   QPoint pozitie, QSize marime, const QString& caption, const QStringList* valori) {
                log_ << QStringLiteral("panou %1 %2 %3,%4 %5x%6 %7 [%8]")
                            .arg(camp, text)
                            .arg(pozitie.x())
                            .arg(pozitie.y())
                            .arg(marime.width())
                            .arg(marime.height())
                            .arg(caption, valori ? valori->join(",") : QStringLiteral("-"));
                if (!raspunsuri_.isEmpty()) {
                    const QVariant v = raspunsuri_.takeFirst();
                    if (!v.isValid()) return 2;  // cancelled
                    extensie_.FieldByName(camp).SetValue(v);
                }
                return 1;
            };
        valori_ = OpenCfgTableValori("comandl");
    }
    void TearDown() override {
        FerestreCampuriConfigurabile() = {};
        valori_.reset();
        Sterge();
        ToolsUiFixture::TearDown();
    }
    void Sterge() {
        App().ExecuteDirect(
            "DELETE FROM cfgtables2 WHERE codcfgtable1 BETWEEN 9001 AND 9003; "
            "DELETE FROM cfgtables1 WHERE codcfgtable1 BETWEEN 9001 AND 9003; "
            "DELETE FROM cfgtables WHERE codcfgtable IN (9001, 9002)");
    }
    void Camp(const QString& nume, const QString& caption, int link, int obligatoriu) {
        campuri_.AppendRecord({nume, caption, link, QStringLiteral("DENUMIRE"), obligatoriu});
    }
    bool Walk(bool obligatorii) {
        if (obligatorii)
            return CompleteazaCampuriObligatorii(extensie_, proprietar_, campuri_, *valori_,
                                                 nullptr, nullptr, QPoint(10, 20), "Comanda");
        CompleteazaCampuriLookUp(extensie_, proprietar_, campuri_, *valori_, nullptr, nullptr,
                                 QPoint(10, 20), "Comanda");
        return true;
    }

    data::MemTable extensie_, proprietar_, campuri_;
    std::unique_ptr<db::TQormDBSQLTable> valori_;
    QStringList log_;
    QVariantList raspunsuri_;
    qint64 cod_ = 0;
};

TEST_F(ExtensionFields, PredefinedValuesOfAConfigurableTable) {
    QStringList randuri;
    for (valori_->First(); !valori_->Eof(); valori_->Next())
        randuri << valori_->Fields(0).AsString() + "=" + valori_->Fields(1).AsString();
    EXPECT_EQ(randuri.size(), 2);
    EXPECT_TRUE(randuri.contains("CURIER=GLS"));
    EXPECT_TRUE(randuri.contains("CURIER=FAN"));
    const auto curier = GetValoriCampCfg(*valori_, "Curier");
    ASSERT_TRUE(curier);
    EXPECT_EQ(curier->size(), 2);
    EXPECT_FALSE(GetValoriCampCfg(*valori_, "NrColete"));
    auto gol = OpenCfgTableValori("O'Tabela");
    EXPECT_TRUE(gol->Eof());
}

TEST_F(ExtensionFields, EveryFieldIsAskedInOrder) {
    Camp("AGENT", "Agent", 7, 0);
    Camp("CURIER", "Curier", 0, 0);
    Camp("COLETE", "Colete", 0, 0);
    cod_ = 12;
    raspunsuri_ = {QStringLiteral("GLS"), QVariant()};
    Walk(false);
    EXPECT_EQ(log_, QStringList({"lookup 7 AGENT DENUMIRE",
                                 "panou CURIER Curier 10,20 100x100 Comanda [GLS,FAN]",
                                 "panou COLETE Colete 10,20 100x100 Comanda [-]"}));
    extensie_.First();
    EXPECT_EQ(extensie_.FieldByName("AGENT").AsLargeInt(), 12);
    EXPECT_EQ(extensie_.FieldByName("CURIER").AsString(), "GLS");
    EXPECT_FALSE(extensie_.FieldByName("COLETE").IsNull());  // an empty decimal became 0
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(ExtensionFields, ATableWithoutPredefinedValuesStillAsksEveryField) {
    valori_ = OpenCfgTableValori("COMANDC");
    Camp("CURIER", "Curier", 0, 1);
    raspunsuri_ = {QStringLiteral("FAN")};
    EXPECT_TRUE(Walk(true));
    EXPECT_EQ(log_, QStringList({"panou CURIER Curier 10,20 100x100 Comanda [-]"}));
}

TEST_F(ExtensionFields, AMandatoryLookupLeftAtZeroStopsTheWalk) {
    Camp("AGENT", "Agent vanzari", 7, 1);
    Camp("CURIER", "Curier", 0, 1);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Walk(true));
    EXPECT_EQ(log_, QStringList({"lookup 7 AGENT DENUMIRE"}));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_TRUE(ui_->Messages()[0].text.contains("Nu ai introdus valoare pentru campul"));
    EXPECT_TRUE(ui_->Messages()[0].text.contains("Agent vanzari"));
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
}

TEST_F(ExtensionFields, MandatoryValuesOfThePanel) {
    Camp("CURIER", "Curier", 0, 1);
    raspunsuri_ = {QStringLiteral("   ")};  // blanks only
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Walk(true));
    raspunsuri_ = {QVariant()};  // cancelled
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Walk(true));
    campuri_.EmptyDataSet();
    Camp("COLETE", "Colete", 0, 1);
    raspunsuri_ = {0.4};  // 0 as an integer
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(Walk(true));
    raspunsuri_ = {3};
    EXPECT_TRUE(Walk(true));
    EXPECT_EQ(ui_->Messages().size(), 3u);
    // Not mandatory: a cancelled panel is no failure.
    campuri_.EmptyDataSet();
    Camp("CURIER", "Curier", 0, 0);
    raspunsuri_ = {QVariant()};
    EXPECT_TRUE(Walk(true));
}

// A lines table as owner: the line without an extension row gets one with its key.
class ExtensionLines : public db::test::DocFixture {};

TEST_F(ExtensionLines, TheFirstWalkOverALineCreatesItsRow) {
    auto doc = OpenDoc(1);
    db::TQormDBDetailTable& linii = *doc->module->Lines;
    ASSERT_GT(linii.RecordCount(), 0);
    linii.First();
    const QString cheie = linii.Fields(0).FieldName();
    const qint64 cod = linii.Fields(0).AsLargeInt();
    data::MemTable extensie, campuri, valori;
    extensie.GetFieldDefs() = {{cheie, FieldType::LargeInt}, {"NOTA", FieldType::String, 20}};
    extensie.CreateDataSet();
    campuri.GetFieldDefs() = {{"NumeCamp", FieldType::String, 60},
                              {"Caption", FieldType::String, 100},
                              {"NomLink", FieldType::Integer},
                              {"LookUpDisplay", FieldType::String, 100}};
    campuri.CreateDataSet();
    valori.GetFieldDefs() = {{"NUMECAMP", FieldType::String, 60},
                             {"VALOARE", FieldType::String, 200}};
    valori.CreateDataSet();
    CompleteazaCampuriLookUp(extensie, linii, campuri, valori, nullptr, nullptr, {}, "Linii");
    ASSERT_EQ(extensie.RecordCount(), 1);
    extensie.First();
    EXPECT_EQ(extensie.Fields(0).AsLargeInt(), cod);
    CompleteazaCampuriLookUp(extensie, linii, campuri, valori, nullptr, nullptr, {}, "Linii");
    EXPECT_EQ(extensie.RecordCount(), 1);  // found the second time
}

}  // namespace
}  // namespace qox::tools::test
