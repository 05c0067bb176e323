#include "framework/ui/TradWindows.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/Globals.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TouchButton.h"
#include "framework/ui/Traducere.h"
#include "platform/rtl/ProgramFolder.h"

using namespace qox::forms;

namespace {

struct TradWindows : ProgramFolderFixture {
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        CurrentLanguage = "EN";
        TranslationOn = true;
    }
    void TearDown() override {
        TradTextFrmHook() = {};
        TradGridHook() = {};
        SetLocalLexicon(nullptr);
        CurrentLanguage = "RO";
        TranslationOn = false;
        LexiconOn = false;
        ProgramFolderFixture::TearDown();
    }
    TTranslationTable Stored(const QString& name) {
        TTranslationTable table;
        table.Load(home.filePath(name));
        return table;
    }
};

class FrmStoc : public TQormTitleForm {
public:
    FrmStoc() {
        setObjectName("FrmStoc");
        SetCaption("Stoc");
        auto* label = new QLabel("Cantitate", this);
        label->setObjectName("LCant");
        auto* number = new QLabel("12", this);
        number->setObjectName("LNumar");
        auto* button = new TQormGlassButton(this);
        button->setObjectName("BSalvez");
        button->setText("Salvez");
        button->setToolTip("Salveaza documentul");
        auto* combo = new QComboBox(this);
        combo->setObjectName("CTip");
        combo->addItems({"Intrare", "Iesire"});
        auto* check = new TQormActiveCheckBox(this);
        check->setObjectName("CBAviz");
        check->SetCaption("Cu aviz");
    }
};

QString Trad(const TQormTradTextFrm& w, const QString& name, int type) {
    for (const auto& row : w.Rows())
        if (row.Name == name && row.Type == type) return row.Trad;
    return "<none>";
}

int RowOf(const TQormTradTextFrm& w, const QString& name, int type) {
    for (int i = 0; i < int(w.Rows().size()); ++i)
        if (w.Rows()[size_t(i)].Name == name && w.Rows()[size_t(i)].Type == type) return i;
    return -1;
}

}  // namespace

TEST_F(TradWindows, TheTextWindowListsTheFormsTextsWithTheirTranslations) {
    Write("Multilang/RO/FrmStoc.FDS", "QOX-TRADUCERE 1\nLCant\t1\tCantitatea\n");
    Write("Multilang/EN/FrmStoc.FDS", "QOX-TRADUCERE 1\nLCant\t1\tQuantity\nBSalvez\t2\tSaves the document\n");
    FrmStoc form;
    TQormTradTextFrm w(&form);
    w.Fill();
    QStringList rows;
    for (const auto& row : w.Rows()) rows << row.Name + "/" + QString::number(row.Type) + "=" + row.Text;
    // A button gives its caption and hint; the numeric label gives nothing.
    EXPECT_EQ(rows, QStringList({"BSalvez/1=Salvez", "BSalvez/2=Salveaza documentul", "CBAviz/1=Cu aviz",
                                 "CTip.PickList/3=Intrare\nIesire", "FrmStoc/1=Stoc", "LCant/1=Cantitatea"}));
    EXPECT_EQ(Trad(w, "LCant", 1), "Quantity");
    EXPECT_EQ(Trad(w, "BSalvez", 2), "Saves the document");
    EXPECT_EQ(Trad(w, "BSalvez", 1), "");
    EXPECT_EQ(w.Grid->rowCount(), 6);
    EXPECT_EQ(w.Grid->item(0, 2)->text(), "Caption");
    EXPECT_EQ(w.Grid->item(1, 2)->text(), "Hint");
    EXPECT_EQ(w.Grid->item(5, 4)->text(), "Quantity");
}

TEST_F(TradWindows, OkWritesTheTranslationsAndTeachesTheLexiconCancelWritesNothing) {
    LexiconOn = true;
    SetLocalLexicon(std::make_unique<TQormLexicon>("RO", "Lexicon_EN", false, true));
    FrmStoc form;
    TradTextFrmHook() = [](TQormTradTextFrm& w) {
        QTimer::singleShot(0, &w, [&w] {
            w.Grid->setCurrentCell(RowOf(w, "BSalvez", 1), 4);
            w.MemoTrad->setFocus();
            QTest::keyClicks(w.MemoTrad, "Save");
            QTest::mouseClick(w.BCancel, Qt::LeftButton);
        });
    };
    EXPECT_FALSE(EditFormTranslation(&form));
    EXPECT_FALSE(QFile::exists(home.filePath("Multilang/EN/FrmStoc.FDS")));

    TradTextFrmHook() = [](TQormTradTextFrm& w) {
        QTimer::singleShot(0, &w, [&w] {
            w.Grid->setCurrentCell(RowOf(w, "BSalvez", 1), 4);
            QTest::keyClicks(w.MemoTrad, "Save");
            EXPECT_EQ(w.Grid->item(RowOf(w, "BSalvez", 1), 4)->text(), "Save");
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    EXPECT_TRUE(EditFormTranslation(&form));
    const TTranslationTable stored = Stored("Multilang/EN/FrmStoc.FDS");
    ASSERT_NE(stored.Find("BSalvez", 1), nullptr);
    EXPECT_EQ(stored.Find("BSalvez", 1)->Trad, "Save");
    EXPECT_EQ(stored.Find("LCant", 1), nullptr);  // empty translations are not written
    EXPECT_EQ(LocalLexicon()->Find("Salvez", "Salvez"), "Save");
}

TEST_F(TradWindows, TheLexiconPreFillsTheTranslations) {
    Write("Multilang/RO/Lexicon_EN.FDS", "QOX-LEXICON 1\nCANTITATE\tQuantity\nCUAVIZ\tWith delivery note\n");
    FrmStoc form;
    TQormTradTextFrm w(&form);
    w.Fill();
    w.BTrad->click();
    EXPECT_EQ(Trad(w, "LCant", 1), "Quantity");
    EXPECT_EQ(Trad(w, "CBAviz", 1), "With delivery note");
    EXPECT_EQ(Trad(w, "BSalvez", 1), "");
}

TEST_F(TradWindows, ATextModuleIsTranslatedAtOnceOnOk) {
    TTextModule module("TMlProba", "MlProba");
    module.Add("mlEroare", "Eroare");
    module.Add("mlNumar", "12");
    TradTextFrmHook() = [](TQormTradTextFrm& w) {
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_EQ(w.Rows().size(), 1u);
            w.SetTrad(0, "Error");
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    EXPECT_TRUE(EditModuleTranslation(&module));
    EXPECT_EQ(module.Text(u"mlEroare"), "Error");
    EXPECT_EQ(Stored("Multilang/EN/MlProba.FDS").Find("mlEroare", 3)->Trad, "Error");
}

TEST_F(TradWindows, TheMainWindowListsTheTextModulesAsMessRows) {
    TQormMainWnd main(nullptr, TQormModuleKind::mDate);
    TQormTradTextFrm w(&main);
    w.Fill();
    QStringList modules;
    for (const auto& row : w.Rows())
        if (row.Type == trModule) modules << row.Name + "=" + row.TextOrig + "/" + row.Text;
    EXPECT_EQ(modules, QStringList({"MLCtrl32=Mess/Press to translate", "Ml=Mess/Press to translate",
                                    "Ml0=Mess/Press to translate", "Ml1=Mess/Press to translate",
                                    "Ml2=Mess/Press to translate", "Ml3=Mess/Press to translate",
                                    "Ml4=Mess/Press to translate", "Ml5=Mess/Press to translate"}));
}

TEST_F(TradWindows, TheGridWindowWritesTitlesButtonsAndOnlyExistingPickLists) {
    Write("Multilang/EN/FrmStoc.FDS", "QOX-TRADUCERE 1\nGrid.Title.CANT\t1\tQty\n");
    std::vector<TTradGridColumn> columns(4);
    columns[0].FieldName = "Selector";
    columns[0].Selector = true;
    columns[1].FieldName = "CANT";
    columns[1].Title = "Cantitate";
    columns[2].FieldName = "TIP";
    columns[2].Title = "Tip";
    columns[2].TitleButton = true;
    columns[2].ButtonCaption = "Tip";
    columns[2].HasPickList = true;
    columns[2].PickList = {"Intrare", "Iesire"};
    columns[3].FieldName = "AUTONUMBERING";
    columns[3].Title = "Nr";
    TradGridHook() = [](TFrmTradGrid& w) {
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_EQ(w.CD[0], QStringList({"", "Cantitate", "Tip", ""}));
            EXPECT_EQ(w.CD[1], QStringList({"", "Qty", "Tip", ""}));
            EXPECT_EQ(w.CDP[0][2], "Intrare\nIesire");
            w.Grid->item(1, 2)->setText("Kind");
            w.Grid->setCurrentCell(1, 2);
            EXPECT_EQ(w.MemoRo->toPlainText(), "Intrare\nIesire");
            w.MemoT->setPlainText("In\nOut");
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    EXPECT_TRUE(EditGridTranslation("FrmStoc", "Grid", columns, nullptr));
    const TTranslationTable stored = Stored("Multilang/EN/FrmStoc.FDS");
    EXPECT_EQ(stored.Find("Grid.Title.CANT", 1)->Trad, "Qty");
    EXPECT_EQ(stored.Find("Grid.PickList.CANT", 3), nullptr);
    EXPECT_EQ(stored.Find("Grid.Button.TIP", 1)->Trad, "Kind");
    EXPECT_EQ(stored.Find("Grid.Title.TIP", 1)->Trad, "Kind");
    EXPECT_EQ(stored.Find("Grid.PickList.TIP", 3)->Trad, "In\nOut");
    EXPECT_EQ(stored.Find("Grid.Title.AUTONUMBERING", 1), nullptr);
    EXPECT_EQ(columns[2].ButtonCaption, "Kind");
    EXPECT_EQ(columns[2].PickList, QStringList({"In", "Out"}));
}

TEST_F(TradWindows, ATableViewsTitlesGoThroughTheGridWindow) {
    FrmStoc form;
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Cod", "Denumire"});
    model.setHeaderData(1, Qt::Horizontal, "DEN", Qt::UserRole);
    auto* view = new QTableView(&form);
    view->setObjectName("Lista");
    view->setModel(&model);
    TradGridHook() = [](TFrmTradGrid& w) {
        QTimer::singleShot(0, &w, [&w] {
            w.Grid->item(1, 1)->setText("Name");
            QTest::mouseClick(w.BOk, Qt::LeftButton);
        });
    };
    EditCtrlTranslation(view);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(Stored("Multilang/EN/FrmStoc.FDS").Find("Lista.Title.DEN", 1)->Trad, "Name");
}
