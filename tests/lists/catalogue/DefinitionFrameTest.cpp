// The definition frame played on lists without a server: dialog only when windows may be shown,
// decision, go-on test, columns, ClearParams and read-back, on a scripted dialog.
#include "framework/db/QormSQLConnection.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListDefinition.h"
#include "lists/catalogue/ListParamDialog.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace qox::lists::catalogue {
namespace {

// What the scripted dialog saw, kept after it is freed.
struct DialogLog {
    int created = 0;
    int freed = 0;
    int shown = 0;
    QStringList steps;  // "mode Name=Value (_ID=n)", "caption X (invisible=b)"
    int alpha = -1;
    bool alphaBlend = false;
};

class ScriptedDialog : public TListParamDialog {
public:
    ScriptedDialog(DialogLog& log, int answer) : log_(log), answer_(answer) { ++log_.created; }
    ~ScriptedDialog() override { ++log_.freed; }
    void SetCaption(const QString& caption) override {
        log_.steps << QString("caption %1 (invisible=%2)").arg(caption).arg(_InvisibleMode);
    }
    void SetMode(const QString& name, const QVariant& value) override {
        log_.steps << QString("mode %1=%2 (_ID=%3, conn=%4)")
                          .arg(name, value.toString())
                          .arg(_ID)
                          .arg(_Connection != nullptr);
    }
    int ShowModal() override {
        ++log_.shown;
        log_.alpha = AlphaBlendValue;
        log_.alphaBlend = AlphaBlend;
        return answer_;
    }
    QString Text(const QString& control) const override { return "text of " + control; }
    bool Checked(const QString&) const override { return false; }
    int ItemIndex(const QString&) const override { return -1; }

private:
    DialogLog& log_;
    int answer_;
};

const TListColumn kColumns[] = {
    {"DEN", "Denumire", ftString, 100},
    {"VAL", "Valoare", ftBCD, 0, kStandardTotal},
    {"NAV_CodDoc", "NAV_CodDoc", ftBCD, 0, kHidden},
};

class DefinitionFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsInteractive = true;
        RegisterListDialog("TestDialog", [this] {
            return std::make_unique<ScriptedDialog>(log, answer);
        });
        list = std::make_unique<TQormLista>(TQormLista::Offline{}, 7, 2);
        list->CeAmSelectat = "neatins";
        list->AddParam("VECHI", "1");
        definition.Name = "DefineList7";
        definition.Dialog = "TestDialog";
        definition.ModesAfterConnection = {{"aTipLista", 4}};
        definition.Caption = "Perioada";
        definition.ModesAfterInvisible = {{"SetTipSel", 2}};
        definition.Columns = kColumns;
        definition.ReadBack = [](TDefinitionRun& run) {
            if (run.ReadBackAllowed()) {
                run.List.CeAmSelectat = run.Dialog->Text("edDataIni");
                run.List.AddParam("TIP", "citit");
            }
        };
    }
    void TearDown() override {
        RegisterListDialog("TestDialog", {});
        db::IsInteractive = false;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < list->Fields().Count(); ++i) names << list->Fields().Items(i).Name;
        return names;
    }

    DialogLog log;
    int answer = 1;
    std::unique_ptr<TQormLista> list;
    TListDefinition definition;
};

TEST_F(DefinitionFrameTest, WithoutWindowsNoDialogIsMadeAndTheColumnsAreDeclared) {
    db::IsInteractive = false;
    EXPECT_TRUE(RunListDefinition(*list, definition));
    EXPECT_EQ(log.created, 0);
    EXPECT_EQ(Names(), QStringList({"DEN", "VAL", "NAV_CodDoc"}));
    EXPECT_EQ(list->CeAmSelectat, "neatins");
    EXPECT_TRUE(list->ParmNames.isEmpty());  // cleared, nothing read back
}

TEST_F(DefinitionFrameTest, ConfirmedDialogIsFilledInOrderShownAndReadBack) {
    EXPECT_TRUE(RunListDefinition(*list, definition));
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.freed, 1);
    // The first modes come right after the connection, before the id; the caption and the
    // later modes after the invisible mode.
    EXPECT_EQ(log.steps, QStringList({"mode aTipLista=4 (_ID=0, conn=0)",
                                      "caption Perioada (invisible=0)",
                                      "mode SetTipSel=2 (_ID=7, conn=0)"}));
    EXPECT_EQ(Names().size(), 3);
    EXPECT_EQ(list->CeAmSelectat, "text of edDataIni");
    EXPECT_EQ(list->ParmNames, QStringList({"TIP"}));
}

TEST_F(DefinitionFrameTest, SavingFieldsForAJobFillsTheDialogButNeverShowsIt) {
    for (bool brut : {false, true}) {
        list->FromSaveJobsFields = !brut;
        list->TemporarDepozitatBrut = brut;
        log = {};
        list->Fields().Clear();
        EXPECT_TRUE(RunListDefinition(*list, definition));
        EXPECT_EQ(log.created, 1);
        EXPECT_EQ(log.shown, 0);
        EXPECT_EQ(Names().size(), 3);
        EXPECT_EQ(list->CeAmSelectat, "neatins");
        EXPECT_TRUE(list->ParmNames.isEmpty());
    }
}

TEST_F(DefinitionFrameTest, CancelledVisibleDialogDeclaresNothingAndKeepsTheParameters) {
    answer = 2;
    EXPECT_FALSE(RunListDefinition(*list, definition));
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(list->Fields().Count(), 0);
    EXPECT_EQ(list->ParmNames, QStringList({"VECHI"}));
}

TEST_F(DefinitionFrameTest, InvisibleDialogRunsTransparentAndDeclaresWhateverItsAnswer) {
    list->FInvisibleMode = true;
    answer = 2;
    EXPECT_FALSE(RunListDefinition(*list, definition));
    EXPECT_EQ(log.alpha, 0);
    EXPECT_TRUE(log.alphaBlend);
    EXPECT_EQ(log.steps.at(1), "caption Perioada (invisible=1)");
    EXPECT_EQ(Names().size(), 3);
    EXPECT_EQ(list->CeAmSelectat, "text of edDataIni");

    // The strict test stops whenever the decision is false.
    list->Fields().Clear();
    definition.StrictGoOn = true;
    EXPECT_FALSE(RunListDefinition(*list, definition));
    EXPECT_EQ(list->Fields().Count(), 0);
    answer = 1;
    EXPECT_TRUE(RunListDefinition(*list, definition));
}

TEST_F(DefinitionFrameTest, IdOutsideThirtyTwoBitsIsARangeErrorOnlyWithADialog) {
    list->FID = 2147483648LL;
    EXPECT_THROW(RunListDefinition(*list, definition), Error);
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(list->Fields().Count(), 0);
    db::IsInteractive = false;
    EXPECT_TRUE(RunListDefinition(*list, definition));
    EXPECT_EQ(Names().size(), 3);
}

TEST_F(DefinitionFrameTest, AFailingReadBackFreesTheDialogAndKeepsTheColumns) {
    definition.ReadBack = [](TDefinitionRun&) { throw Error("citire esuata"); };
    EXPECT_THROW(RunListDefinition(*list, definition), Error);
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(Names().size(), 3);
}

TEST_F(DefinitionFrameTest, ADialogClassNobodyRegisteredIsAClearError) {
    definition.Dialog = "TfrmListLipsa";
    try {
        RunListDefinition(*list, definition);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "Fereastra de parametri TfrmListLipsa a listei nu este disponibila in aceasta "
                  "versiune");
    }
    EXPECT_EQ(list->Fields().Count(), 0);
}

TEST_F(DefinitionFrameTest, NoDialogDefinitionAnswersTrueWhateverTheFlags) {
    definition.Dialog = nullptr;
    answer = 2;
    list->FromSaveJobsFields = true;
    EXPECT_TRUE(RunListDefinition(*list, definition));
    EXPECT_EQ(log.created, 0);
    EXPECT_EQ(Names().size(), 3);
}

TEST_F(DefinitionFrameTest, AColumnDeclaredTwiceStandsAtItsLastPlace) {
    const TListColumn twice[] = {
        {"DEN", "Denumire", ftString, 100},
        {"VAL", "Valoare", ftBCD, 0},
        {"den", "Nume", ftString, 50, kHidden},
    };
    definition.Columns = twice;
    db::IsInteractive = false;
    RunListDefinition(*list, definition);
    ASSERT_EQ(Names(), QStringList({"VAL", "den"}));
    const TQormListField& f = list->Fields().Items(1);
    EXPECT_EQ(f.DisplayName, "Nume");
    EXPECT_EQ(f.FieldLen, 50);
    EXPECT_EQ(f.ColumnType.Bits(), 128);
}

}  // namespace
}  // namespace qox::lists::catalogue
