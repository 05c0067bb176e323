// Month-interval descriptions over a memory detail table of one master row (work month
// 03.2024, current month 02.2024): the current description and the end months, adding,
// deleting and guarding edits by month, the interval label, the watched fields and the panels.
#include "Vederi.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/records/DetailAnLuna.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace qox;
using namespace qox::tools;
using data::FieldType;

namespace {

class Descrieri : public ::testing::Test {
protected:
    void SetUp() override {
        session::LuniSesiune().LunaLucru = {2024, 3};
        session::LuniSesiune().LunaCurenta = {2024, 2};
        master.GetFieldDefs() = {{"CODPART", FieldType::LargeInt}};
        master.CreateDataSet();
        master.AppendRecord({1});
        sursa.SetDataSet(&master);
        d.GetFieldDefs() = {{"CODPART", FieldType::LargeInt},  {"ANSTART", FieldType::Integer},
                            {"LUNASTART", FieldType::Integer}, {"ANSFARSIT", FieldType::Integer},
                            {"LUNASFARSIT", FieldType::Integer}, {"VAL", FieldType::Float},
                            {"TEXT", FieldType::String, 80}};
        d.CreateDataSet();
        d.SetIndexFieldNames(QStringLiteral("CODPART"));
        d.SetMasterSource(&sursa);
        d.SetMasterFields(QStringLiteral("CODPART"));
    }
    void TearDown() override { session::LuniSesiune().Reset(); }
    void Rand(int an, int luna, double val) {
        d.AppendRecord({1, an, luna, QVariant(), QVariant(), val, QStringLiteral("T%1").arg(val)});
    }
    data::MemTable master, d;
    data::DataSource sursa;
};

TEST_F(Descrieri, TabelGol) {
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    EXPECT_EQ(o.LabelInterval(), QStringLiteral("?"));
    EXPECT_FALSE(o.DeleteRecord());
    EXPECT_FALSE(o.RecordPeLunaInchisa());
    EXPECT_EQ(o.AnStartCurent + o.LunaStartCurenta + o.AnSfarsitCurent + o.LunaSfarsitCurenta, 0);
}

TEST_F(Descrieri, DescriereaCurentaSiSfarsiturile) {
    Rand(2023, 5, 1);
    Rand(2024, 1, 2);
    Rand(2024, 6, 3);
    master.Edit();
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    master.Post();
    EXPECT_EQ(o.AnStartCurent, 2024);
    EXPECT_EQ(o.LunaStartCurenta, 1);
    EXPECT_EQ(o.AnSfarsitCurent, 2024);
    EXPECT_EQ(o.LunaSfarsitCurenta, 5);
    EXPECT_EQ(d.FieldByName(QStringLiteral("LUNASTART")).AsInteger(), 1);  // the current row
    ASSERT_TRUE(d.Locate(QStringLiteral("ANSTART;LUNASTART"), QVariantList{2023, 5}));
    EXPECT_EQ(d.FieldByName(QStringLiteral("ANSFARSIT")).AsInteger(), 2023);
    EXPECT_EQ(d.FieldByName(QStringLiteral("LUNASFARSIT")).AsInteger(), 12);
    EXPECT_EQ(o.LabelInterval(), QStringLiteral("Mai 2023...Decembrie 2023"));
    ASSERT_TRUE(d.Locate(QStringLiteral("ANSTART;LUNASTART"), QVariantList{2024, 6}));
    EXPECT_TRUE(d.FieldByName(QStringLiteral("ANSFARSIT")).IsNull());
    EXPECT_EQ(o.LabelInterval(), QStringLiteral("Incepand cu Iunie 2024..."));
    QColor c;
    bool bold = true;
    o.GetGridSettings(false, c, bold);
    EXPECT_FALSE(bold);
    EXPECT_EQ(c, QColor(0x80, 0x80, 0x80));
    o.GoToCurrentMonthlyRecord();
    o.GetGridSettings(false, c, bold);
    EXPECT_TRUE(bold);
    EXPECT_EQ(c, QColor(Qt::red));
    EXPECT_TRUE(o.PotAdaugaDescriere());
}

TEST_F(Descrieri, ToateDupaLunaDeLucru) {
    Rand(2024, 4, 1);
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    EXPECT_EQ(o.AnStartCurent, 0);
    QColor c;
    bool bold = true;
    o.GetGridSettings(true, c, bold);
    EXPECT_FALSE(bold);
}

TEST_F(Descrieri, AdaugareaPentruLunaDeLucru) {
    Rand(2023, 5, 1);
    Rand(2024, 6, 3);
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    int precedente = -1, urmatoare = -1;
    o.OnAddNewMonthRecord = [&](data::DataSet& p, data::DataSet& u) {
        precedente = p.RecordCount();
        urmatoare = u.RecordCount();
        d.FieldByName(QStringLiteral("CODPART")).SetAsLargeInt(1);
        d.FieldByName(QStringLiteral("ANSTART")).SetAsInteger(2024);
        d.FieldByName(QStringLiteral("LUNASTART")).SetAsInteger(3);
        d.FieldByName(QStringLiteral("VAL")).SetValue(p.FieldByName(QStringLiteral("VAL")).Value());
    };
    EXPECT_TRUE(o.AddNewRecord());
    d.Post();
    EXPECT_EQ(precedente, 1);
    EXPECT_EQ(urmatoare, 1);
    o.CompleteazaCampuriAdaugate();
    EXPECT_EQ(o.LunaStartCurenta, 3);
    EXPECT_FALSE(o.PotAdaugaDescriere());
    tools::test::InterfataScriptata ui;
    ui.Ok();
    EXPECT_FALSE(o.AddNewRecord());
    // The dialogs show "#" and "##" as one line break.
    EXPECT_EQ(ui.Mesaje().value(0),
              QStringLiteral("Ai deja o descriere pentru Martie 2024 !## Nu poti adauga alta !")
                  .replace(QLatin1String("##"), QLatin1String("\n")));
}

TEST_F(Descrieri, StergereaDupaLuna) {
    Rand(2023, 5, 1);
    Rand(2024, 2, 2);
    Rand(2024, 6, 3);
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    tools::test::InterfataScriptata ui;
    d.Locate(QStringLiteral("LUNASTART"), 5);
    ui.Ok();
    EXPECT_FALSE(o.DeleteRecord());
    EXPECT_EQ(ui.Mesaje().value(0),
              QStringLiteral("Nu poti sterge aceasta descriere ##Stergerea se poate face doar in luna  Mai 2023")
                  .replace(QLatin1String("##"), QLatin1String("\n")));
    ui.Ok();
    EXPECT_TRUE(o.RecordPeLunaInchisa());
    EXPECT_TRUE(ui.Mesaje().value(1).endsWith(QStringLiteral("Descriere pe luna inchisa, nu o poti modifica sau sterge")));
    d.Locate(QStringLiteral("LUNASTART"), 6);
    ui->AnswerMessage(ui::ModalResult::Yes);
    ui.Ok();
    bool intrebat = false;
    o.OnCheckAfectareContabilitate = [&](data::DataSet&, bool& a) { intrebat = true; a = true; };
    EXPECT_TRUE(o.DeleteRecord());
    EXPECT_TRUE(intrebat);
    EXPECT_TRUE(ui.Mesaje().last().startsWith(QStringLiteral("Atentie la contabilitatea")));
    EXPECT_EQ(d.RecordCount(), 2);
    d.Locate(QStringLiteral("LUNASTART"), 2);
    ui->AnswerMessage(ui::ModalResult::No);
    EXPECT_FALSE(o.DeleteRecord());
    EXPECT_EQ(d.RecordCount(), 2);
}

TEST_F(Descrieri, EditareaUneiDescrieriViitoareEsteRefuzata) {
    Rand(2024, 2, 2);
    Rand(2024, 6, 3);
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    tools::test::InterfataScriptata ui;
    ui.Ok();
    d.Locate(QStringLiteral("LUNASTART"), 6);
    d.Edit();
    EXPECT_THROW(d.FieldByName(QStringLiteral("VAL")).SetAsFloat(9), Abort);
    EXPECT_EQ(d.State(), data::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(d.FieldByName(QStringLiteral("VAL")).AsFloat(), 3);
    EXPECT_TRUE(ui.Mesaje().value(0).endsWith(QStringLiteral("Iunie 2024")));
}

TEST_F(Descrieri, EditareaPeLunaInchisaMutaValoareaInDescriereNoua) {
    Rand(2024, 1, 2);
    TDetailAnLuna o(&d);
    o.CompleteazaCampuriAdaugate();
    o.OnAddNewMonthRecord = [&](data::DataSet& p, data::DataSet&) {
        d.FieldByName(QStringLiteral("CODPART")).SetAsLargeInt(1);
        d.FieldByName(QStringLiteral("ANSTART")).SetAsInteger(2024);
        d.FieldByName(QStringLiteral("LUNASTART")).SetAsInteger(3);
        d.FieldByName(QStringLiteral("VAL")).SetValue(p.FieldByName(QStringLiteral("VAL")).Value());
    };
    tools::test::InterfataScriptata ui;
    ui->AnswerMessage(ui::ModalResult::Yes);
    d.Edit();
    d.FieldByName(QStringLiteral("VAL")).SetAsFloat(7);
    EXPECT_EQ(d.RecordCount(), 2);
    ASSERT_TRUE(d.Locate(QStringLiteral("LUNASTART"), 1));
    EXPECT_DOUBLE_EQ(d.FieldByName(QStringLiteral("VAL")).AsFloat(), 2);
    ASSERT_TRUE(d.Locate(QStringLiteral("LUNASTART"), 3));
    EXPECT_DOUBLE_EQ(d.FieldByName(QStringLiteral("VAL")).AsFloat(), 7);
    EXPECT_EQ(o.ChangedFieldName().toUpper(), QStringLiteral("VAL"));
}

TEST_F(Descrieri, CampurileUrmarite) {
    Rand(2024, 1, 2);
    TDetailAnLuna o(&d);
    o.AddDirty({5}, {7});
    o.AddDirtyStr(6, 0, 0, 0);
    d.First();
    o.DirtyGetInitial(d);
    o.CanEditRecord = true;
    d.Edit();
    d.FieldByName(QStringLiteral("VAL")).SetAsFloat(4);
    d.FieldByName(QStringLiteral("TEXT")).SetAsString(QString(60, QLatin1Char('x')));
    o.DirtyGetCurrent(d);
    d.Post();
    ASSERT_EQ(o.DirtyColl().size(), 1u);
    EXPECT_EQ(o.DirtyColl()[0].jurnType, 7);
    EXPECT_DOUBLE_EQ(o.DirtyColl()[0].initial, 2);
    EXPECT_DOUBLE_EQ(o.DirtyColl()[0].current, 4);
    EXPECT_EQ(o.DirtyStr[0][0], QStringLiteral("T2"));
    EXPECT_EQ(o.DirtyStr[0][1].size(), 50);
}

TEST_F(Descrieri, PanouriAnimate) {
    TDetailAnLuna o(&d);
    TPanouInterval titlu{0, 0, 300, 20}, detalii{0, 0, 300, 200}, interval{5, 0, 100, 80};
    o.InitPanels(&titlu, &detalii, &interval);
    EXPECT_EQ(interval.Top, 20);
    EXPECT_EQ(interval.Width, 300);
    EXPECT_EQ(detalii.Top, 24);
    EXPECT_FALSE(interval.Enabled);
    o.ShowHideInterval();  // slides down
    for (int i = 0; i < 20 && o.TimerActiv; ++i) o.MoveDetalii();
    EXPECT_EQ(detalii.Top, 100);
    EXPECT_TRUE(interval.Enabled);
    o.ShowHideInterval();  // and up again
    for (int i = 0; i < 20 && o.TimerActiv; ++i) o.MoveDetalii();
    EXPECT_EQ(detalii.Top, 24);
    EXPECT_FALSE(interval.Enabled);
}

}  // namespace
