// The schedules module: defaults of a new schedule, the checks before posting (interval bounds,
// the order of the dates, one repeat of the frequency), the name test of Oracle scheduler
// objects, the choice of an expired schedule, and a schedule posted through PKG_ORAR.
#include "JobsFixture.h"
#include "lists/jobs/OrarDB.h"

namespace qox::lists::test {
namespace {

class Orar : public JobsFixture {
protected:
    void SetUp() override {
        JobsFixture::SetUp();
        db::TQormDBModule::AllocModule(module, app.get());
        module->ViewMareOrar->GetView(1);
        module->Orar->NetAppend();
    }
    void TearDown() override {
        if (module->Orar->NetState() == db::TQormDBNetState::dsNetInsert) module->Orar->NetCancel();
        db::TQormDBModule::ReleaseModule(module);
        JobsFixture::TearDown();
    }
    void Set(int repetare, QDate start, QDate fin, int interval = 1, int ora = 0, int min = 0) {
        data::DataSet& o = *module->Orar;
        o.FieldByName("REPETARE").SetAsInteger(repetare);
        o.FieldByName("DATA_START").SetAsDateTime(QDateTime(start, QTime()));
        o.FieldByName("DATA_FIN").SetAsDateTime(QDateTime(fin, QTime()));
        o.FieldByName("INTERVAL").SetAsInteger(interval);
        o.FieldByName("ORA").SetAsInteger(ora);
        o.FieldByName("MIN").SetAsInteger(min);
    }
    bool Validate() {
        bool canPost = true;
        module->OrarValidatePost(*module->Orar, canPost);
        return canPost;
    }
    TOrarDB* module = nullptr;
};

TEST_F(Orar, ANewScheduleRunsOnceAtTheCurrentTime) {
    data::DataSet& o = *module->Orar;
    EXPECT_EQ(o.FieldByName("REPETARE").AsInteger(), 0);
    EXPECT_EQ(o.FieldByName("INTERVAL").AsInteger(), 1);
    EXPECT_NEAR(o.FieldByName("ORA").AsInteger(), QTime::currentTime().hour(), 1);
    EXPECT_TRUE(module->NewRecord);
}

TEST_F(Orar, ChecksBeforePosting) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    struct Case {
        int repetare;
        QDate start, fin;
        int interval, ora;
        QString message;  // empty: accepted
    };
    const Case cases[] = {
        {1, {2024, 3, 3}, {2024, 3, 3}, 1, 0, "Datele alese nu reprezinta interval de o zi"},
        {1, {2024, 3, 3}, {2024, 3, 4}, 1, 0, ""},
        {2, {2024, 3, 1}, {2024, 3, 7}, 1, 0,
         "Datele alese nu reprezinta interval de o saptamana ! !"},
        {2, {2024, 3, 1}, {2024, 3, 8}, 1, 0, ""},
        // One month after 31 January is the end of February.
        {3, {2023, 1, 31}, {2023, 2, 28}, 1, 0, ""},
        {3, {2023, 2, 1}, {2023, 2, 28}, 1, 0, "Datele alese nu reprezinta interval de o luna ! !"},
        {4, {2024, 3, 1}, {2024, 3, 2}, 1, 10,
         "Nu exista interval valabil de repetare conform optiunilor alese"},
        {4, {2024, 3, 1}, tomorrow, 1, 10, ""},
        {1, {2024, 3, 5}, {2024, 3, 1}, 1, 0,
         "Data de inceput este mai mare decat data de sfarsit !"},
        {0, {2024, 3, 5}, {2024, 3, 1}, 1, 0, ""},
        {0, {2024, 3, 1}, {2024, 3, 1}, 0, 0,
         "Intervalul de repetare trebuie sa fie intre 1 si 49  !"},
        {0, {2024, 3, 1}, {2024, 3, 1}, 50, 0,
         "Intervalul de repetare trebuie sa fie intre 1 si 49  !"},
    };
    for (const Case& c : cases) {
        Set(c.repetare, c.start, c.fin, c.interval, c.ora);
        module->NewRecord = true;
        if (!c.message.isEmpty()) ui_->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(Validate(), c.message.isEmpty()) << c.repetare << " " << c.start.toString().toStdString();
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{Shown(c.message)})
            << c.repetare << " " << c.start.toString().toStdString();
        EXPECT_EQ(module->NewRecord, !c.message.isEmpty());
    }
}

TEST_F(Orar, NamesOfSchedulerObjects) {
    struct Case {
        QString name, message;
    };
    const Case cases[] = {
        {"1ZILNIC", "Denumirea trebuie sa inceapa cu o litera"},
        {"_ZILNIC", "Denumirea trebuie sa inceapa cu o litera"},
        {"ZI LNIC", "Denumirea nu poate contine caracte speciala sau spatii !"},
        {"ZI.LNIC", "Denumirea nu poate contine caracte speciala sau spatii !"},
        {"firma1", "Denumirea invalida # Exista un obiect cu aceasta denumire [FIRMA1] !"},
        {"Alerte", "Denumirea invalida # Exista un obiect cu aceasta denumire [FIRMA1] !"},
        {"ZILNIC_NOU", ""},
    };
    for (const Case& c : cases) {
        if (!c.message.isEmpty()) ui_->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(module->TestDenumireOrar(c.name), c.message.isEmpty()) << c.name.toStdString();
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{Shown(c.message)})
            << c.name.toStdString();
    }
}

TEST_F(Orar, PostedThroughThePackageAndExpiredOnesCannotBeChosen) {
    Set(1, QDate(2020, 1, 1), QDate(2020, 12, 31));
    module->Orar->FieldByName("OBS").SetAsString("Vechi");
    module->Orar->FieldByName("DENUMIRE").SetAsString("orar_vechi");
    module->Orar->NetPost();
    const QString code = QString::number(module->Orar->LastRecId());
    Change("SELECT 1", "DELETE FROM orar WHERE codorar = " + code);
    EXPECT_EQ(Scalar("SELECT denumire || '/' || expirat FROM orar WHERE codorar = " + code),
              "ORAR_VECHI/1");
    EXPECT_EQ(Scalar("SELECT expirat FROM v_orar WHERE codorar = " + code), "DA");
    data::DataSet* view = module->ViewMicOrar->GetView(7);
    view->Open();
    ASSERT_TRUE(view->Locate("CODORAR", code.toLongLong()));
    QChar key;
    bool canChoose = true;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    module->ViewMicOrarChoose(key, *view, canChoose);
    EXPECT_FALSE(canChoose);
    EXPECT_EQ(Messages(), QStringList{"Nu poti selecta un orar expirat !"});
    ASSERT_TRUE(view->Locate("CODORAR", 1));
    canChoose = true;
    module->ViewMicOrarChoose(key, *view, canChoose);
    EXPECT_TRUE(canChoose);
    delete view;
    EXPECT_EQ(CuloareOrar("NU"), 8438396);
    EXPECT_EQ(CuloareOrar("DA"), 7316733);
}

TEST(OrarZile, DaysOfTheWeekAndOfTheMonth) {
    EXPECT_EQ(ZileSaptamana({true, false, false, false, true, false, false}), "MON,FRI");
    EXPECT_EQ(ZileSaptamana({}), "");
    std::array<bool, 31> zile{};
    zile[14] = true;
    EXPECT_EQ(ZileLuna(zile, true), "-1,15");
    EXPECT_EQ(ZileLuna({}, false), "");
}

}  // namespace
}  // namespace qox::lists::test
