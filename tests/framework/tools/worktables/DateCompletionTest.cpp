// The completion of dates typed in list parameter dialogs, with the work month 03.2024.
#include "framework/session/ConstGlobals.h"
#include "framework/tools/worktables/DateCompletion.h"

#include <gtest/gtest.h>

using namespace qox;

namespace {

struct Edit : tools::DateEditLink {
    QString text;
    int start = -1, length = -1, writes = 0;
    QString Text() const override { return text; }
    void SetText(const QString& t) override {
        text = t;
        ++writes;
    }
    void Select(int s, int l) override {
        start = s;
        length = l;
    }
};

}  // namespace

TEST(DateCompletion, MissingPartsComeFromTheWorkMonth) {
    session::LuniSesiune().LunaLucru = {2024, 3};
    struct Case {
        QString typed, expected;
        int selected;
    };
    const Case cases[] = {
        {"12.  .    ", "12.03.2024", -1},
        {"5 .  .    ", "50.03.2024", 1},
        {"  .  .    ", "", -1},
        {"07.11.2023", "07.11.2023", -1},
        {"07.11.20 3", "07.11.2024", -1},
        {"1.2.", "10.02.2024", 1},
        {"12.03.2024 10:20:30", "12.03.2024 10:20", -1},  // characters 11 to 16 are the time
        {".03.2024", ".03.2024", -1},
    };
    for (const Case& c : cases) {
        Edit edit;
        edit.text = c.typed;
        tools::SetDataLunaLucru(edit);
        EXPECT_EQ(edit.text, c.expected) << c.typed.toStdString();
        EXPECT_EQ(edit.start, c.selected) << c.typed.toStdString();
        if (c.selected == 1) EXPECT_EQ(edit.length, 1);
    }
    // A complete date is not written again (the change handler would run again).
    Edit same;
    same.text = "07.11.2023";
    tools::SetDataLunaLucru(same);
    EXPECT_EQ(same.writes, 0);
    session::LuniSesiune().Reset();
}
