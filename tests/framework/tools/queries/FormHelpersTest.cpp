// Parameters of list dialogs and the small checks of the document forms.
#include "ToolsFixture.h"
#include "framework/tools/queries/FormHelpers.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox;

namespace {

struct Box : tools::CheckBoxLink {
    bool checked, visible;
    Box(bool c, bool v) : checked(c), visible(v) {}
    bool Checked() const override { return checked; }
    bool Visible() const override { return visible; }
};

}  // namespace

TEST(FormHelpers, CheckBoxesFlagsAndRights) {
    EXPECT_FALSE(tools::RunListFormCheck(Box(true, false), true));
    EXPECT_TRUE(tools::RunListFormCheck(Box(true, false), false));
    EXPECT_TRUE(tools::RunListFormCheck(Box(true, true), true));
    EXPECT_FALSE(tools::RunListFormCheck(Box(false, true), true));
    EXPECT_EQ(tools::BoolToInt(true), 1);
    EXPECT_EQ(tools::BoolToInt(false), 0);
    const int flags[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 0}, {4, 3}, {8, 4}, {16, 5}, {32, 0}};
    for (auto [flag, index] : flags) EXPECT_EQ(tools::FlagToIndex(flag), index) << flag;
    const std::pair<int, const char*> rights[] = {
        {1, "APROBATINTRARI"}, {2, "APROBATINTRARI"}, {3, ""},           {8, "APROBCMDF"},
        {18, "APROBCMDC"},     {35, "APROBNCDIV"},    {43, "APROBCMDG"}, {44, "APROBCMDSUB"},
        {51, "APROBOFERTA"},   {50, ""}};
    for (auto [kind, right] : rights) EXPECT_EQ(tools::GetDreptAprobare(kind), right) << kind;
}

class CalendarMonth : public tools::test::ToolsFixture {};

TEST_F(CalendarMonth, OtherMonthsRefusedWhereTheCompanyForbidsThem) {
    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    auto old = ui::SetUserInterface(ui);
    const QDate azi = QDate::currentDate();
    session::LuniSesiune().LunaLucru = {azi.year() - 1, azi.month()};
    SetConst("ALTELUNICALEND", "1");
    EXPECT_TRUE(tools::VerificaLunaCalendaristica(true));
    EXPECT_TRUE(ui->Messages().empty());
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(tools::VerificaLunaCalendaristica(false));
    SetConst("ALTELUNICALEND", "2");
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(tools::VerificaLunaCalendaristica(true));
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[1].text,
              "Nu poti genera documente pe luni diferite de luna calendaristica !");
    EXPECT_EQ(ui->Messages()[1].caption, "Atentie");
    EXPECT_EQ(ui->Messages()[1].kind, ui::DialogKind::Warning);
    session::LuniSesiune().LunaLucru = {azi.year(), azi.month()};
    EXPECT_TRUE(tools::VerificaLunaCalendaristica(false));
    ui::SetUserInterface(old);
}

TEST_F(CalendarMonth, PayrollRightOnTheSession) {
    tools::SetDreptSalarizare(true, App());
    EXPECT_EQ(Value(App(), "SELECT pkg_globals_get('DREPT_SALARIZARE')"), "1");
    tools::SetDreptSalarizare(false, App());
    EXPECT_EQ(Value(App(), "SELECT pkg_globals_get('DREPT_SALARIZARE')"), "0");
}
