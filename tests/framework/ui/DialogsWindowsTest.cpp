#include "framework/ui/ChooseFrm.h"
#include "framework/ui/FileDialogs.h"
#include "framework/ui/FindText.h"
#include "framework/ui/InputText.h"
#include "framework/ui/ListDlg.h"
#include "framework/ui/TouchButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/ScriptedUserInterface.h"

using namespace qox::forms;
namespace ui = qox::ui;

namespace {

QRect Screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

// Runs `work` on the first window of type T that the next modal loop shows.
template <class T>
void WhenShown(std::function<void(T&)> work) {
    QTimer::singleShot(0, [work] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                work(*t);
                return;
            }
        ADD_FAILURE() << "no window shown";
    });
}

// Types the file's name as a user does.
void Choose(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    dialog.selectFile(path);
    name->setText(QFileInfo(path).fileName());
}

void Type(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::keyClick(w, c.toLatin1());
}

}  // namespace

TEST(ListDialog, SortsByTheOrdinalOrderAndSearchesAsTheUserTypes) {
    TQormListDlg dlg;
    EXPECT_EQ(dlg.Add("b", nullptr), -1);
    EXPECT_EQ(dlg.Add("Beta", nullptr), -1);
    EXPECT_EQ(dlg.Add("Alpha", nullptr), -1);
    EXPECT_EQ(dlg.Items(0)->Display, "Alpha");
    EXPECT_EQ(dlg.Items(1)->Display, "Beta");
    EXPECT_EQ(dlg.Items(2)->Display, "b");
    EXPECT_EQ(dlg.Items(3), nullptr);
    EXPECT_EQ(dlg.Contains("BETA"), 1);
    EXPECT_EQ(dlg.Contains("Gamma"), -1);
    dlg.Del("ALPHA");
    EXPECT_EQ(dlg.Count(), 2);
    dlg.Del(-1);
    EXPECT_EQ(dlg.Count(), 1);
    dlg.Del(7);
    EXPECT_EQ(dlg.Count(), 1);

    TQormListDlg sorted;
    sorted.Add("Alpha", QVariant(1));
    sorted.Add("Beta", QVariant(2));
    WhenShown<TQormListDialogFrm>([](TQormListDialogFrm& f) {
        Type(f.Grid, "al");
        EXPECT_EQ(f.CurrentRow(), 0);
        EXPECT_TRUE(f.ExactMatch);
        EXPECT_EQ(f.SText, "Al");
        QTest::keyClick(f.Grid, Qt::Key_Backspace);
        QTest::keyClick(f.Grid, Qt::Key_Backspace);
        Type(f.Grid, "x");
        EXPECT_EQ(f.CurrentRow(), 0);
        EXPECT_FALSE(f.ExactMatch);
        QTest::keyClick(f.Grid, Qt::Key_Down);
        EXPECT_TRUE(f.SText.isEmpty());
        QTest::keyClick(f.Grid, Qt::Key_Return);
    });
    EXPECT_EQ(sorted.Execute(nullptr), 1);
    EXPECT_EQ(sorted.SelectedIndex(), 1);
    EXPECT_EQ(sorted.Items(1)->Data.toInt(), 2);
}

TEST(ListDialog, PlacedUnderItsControlAndSizedByItsRules) {
    QWidget host;
    host.setGeometry(100, 100, 400, 300);
    QWidget* button = new QWidget(&host);
    button->setGeometry(10, 10, 80, 30);
    host.show();
    TQormListDlg dlg;
    dlg.Add("Unu", nullptr);
    QRect shown;
    WhenShown<TQormListDialogFrm>([&shown](TQormListDialogFrm& f) {
        shown = f.geometry();
        QTest::keyClick(f.Grid, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.Execute(button), -1);
    const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_EQ(shown.topLeft(), under);
    EXPECT_EQ(shown.height(), (19 + 2) * 6 + 38);

    TQormListDlg wide;
    wide.Add(QString(80, 'W'), nullptr);
    const QRect r = wide.LayoutRect(0, 19, QApplication::font());
    EXPECT_EQ(r.width(), QFontMetrics(QApplication::font()).horizontalAdvance(QString(80, 'W')) + 50);

    // Near the bottom of the screen the window opens above its control.
    TQormListDlg low;
    low.Top = Screen().height() - 30;
    low.Left = 10;
    const QRect above = low.LayoutRect(0, 19, QApplication::font());
    EXPECT_LT(above.bottom(), Screen().height());
}

TEST(ListDialog, MultiSelectGivesEveryChoiceToTheCallerAndClosesWhenEmpty) {
    TQormListDlg dlg;
    dlg.MultiSelect = true;
    dlg.AutoRemoveOnSelect = true;
    for (const char* t : {"Unu", "Doi", "Trei"}) dlg.Add(t, nullptr);
    QStringList chosen;
    dlg.OnItemSelect = [&chosen](TQormListDlg* sender, int item) { chosen << sender->Items(item)->Display; };
    WhenShown<TQormListDialogFrm>([](TQormListDialogFrm& f) {
        for (int i = 0; i < 3; ++i) {
            f.SetCurrentRow(0);
            QTest::keyClick(f.Grid, Qt::Key_Return);
        }
    });
    EXPECT_EQ(dlg.Execute(nullptr), -1);
    EXPECT_EQ(chosen, QStringList({"Doi", "Trei", "Unu"}));
    EXPECT_EQ(dlg.Count(), 0);
}

TEST(ListDialog, DeleteMarksARowWhenTheCallerAllowsIt) {
    TQormListDlg dlg;
    dlg.CanDelete = true;
    dlg.Add("Unu", nullptr);
    WhenShown<TQormListDialogFrm>([](TQormListDialogFrm& f) {
        f.SetCurrentRow(0);
        QTest::keyClick(f.Grid, Qt::Key_Delete);
        EXPECT_TRUE(f.Dlg.Items(0)->Deleted);
        QTest::keyClick(f.Grid, Qt::Key_Delete);
        EXPECT_FALSE(f.Dlg.Items(0)->Deleted);
        QTest::keyClick(f.Grid, Qt::Key_Escape);
    });
    dlg.Execute(nullptr);
}

TEST(ChooseForm, SortedLinesWithTheirCodesAndTheAllBox) {
    CreateChooseFrm("Alege versiunile");
    TChooseFrm* f = ChooseFrm();
    ASSERT_NE(f, nullptr);
    f->NewLine("Zeta", false, 3);
    f->NewLine("Alfa", true, 1);
    f->NewLine("Beta", false, 2, 20);
    ASSERT_EQ(f->Count(), 3);
    EXPECT_EQ(f->Denumirea(0), "Alfa");
    EXPECT_EQ(f->Denumirea(2), "Zeta");
    EXPECT_EQ(f->Optiunea(1)->Cod1, 2);
    EXPECT_EQ(f->Optiunea(1)->Cod2, 20);
    EXPECT_TRUE(f->Selectat(0));
    WhenShown<TChooseFrm>([](TChooseFrm& form) {
        EXPECT_FALSE(form.xToate->Checked());
        EXPECT_TRUE(form.Selectat(0));
        QTest::mouseClick(form.xToate, Qt::LeftButton);
        EXPECT_TRUE(form.Selectat(1));
        form.SetCustomCheckbox(true);
        QTest::mouseClick(form.xToate, Qt::LeftButton);
        EXPECT_TRUE(form.Selectat(1));
        form.SetCustomCheckbox(false);
        EXPECT_EQ(form.xToate->Caption(), " Toate");
        QTest::mouseClick(form.BOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowChooseFrm(nullptr, true));
    CreateChooseFrm("");
    EXPECT_EQ(ChooseFrm()->Count(), 0);
    FreeChooseFrm();
    EXPECT_EQ(ChooseFrm(), nullptr);
    EXPECT_FALSE(ShowChooseFrm(nullptr, false));
}

TEST(ChooseForm, PlacedBesideItsAnchorWithinTheScreen) {
    CreateChooseFrm("");
    TChooseFrm* f = ChooseFrm();
    f->resize(350, 400);
    QWidget host;
    host.setGeometry(0, 0, Screen().width(), Screen().height());
    QWidget* low = new QWidget(&host);
    low->setGeometry(100, Screen().height() - 60, 80, 20);
    QWidget* right = new QWidget(&host);
    right->setGeometry(Screen().width() - 60, 100, 50, 20);
    host.show();
    const QRect above = f->PlacedBounds(low);
    EXPECT_EQ(above.bottom() + 1, low->mapToGlobal(QPoint(0, 0)).y());
    const QRect aligned = f->PlacedBounds(right);
    EXPECT_EQ(aligned.right() + 1, right->mapToGlobal(QPoint(right->width(), 0)).x());
    FreeChooseFrm();
}

TEST(FileDialogsTest, StartFolderNameAndRetryOnAMissingFile) {
    QTemporaryDir dir;
    const QString saved = qox::rtl::ProgramFolder();
    qox::rtl::SetProgramFolder(dir.path());
    QFile(dir.filePath("date.xlsx")).open(QIODevice::WriteOnly);
    EXPECT_EQ(QtFilter("Fisiere excel|*.xls;*.xlsx"), "Fisiere excel (*.xls *.xlsx)");
    int shown = 0;
    FileDialogHook() = [&](QFileDialog& dialog) {
        ++shown;
        QTimer::singleShot(0, &dialog, [&dialog, &dir, shown] {
            if (shown == 1) {
                EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
                EXPECT_EQ(dialog.windowTitle(), "Deschide fisier");
                Choose(dialog, dir.filePath("lipsa.xlsx"));
            } else {
                Choose(dialog, dir.filePath("date.xlsx"));
            }
            static_cast<QDialog&>(dialog).accept();
        });
    };
    auto previous = ui::SetUserInterface(std::make_shared<ui::ScriptedUserInterface>());
    auto* scripted = static_cast<ui::ScriptedUserInterface*>(ui::CurrentUserInterface().get());
    scripted->AnswerMessage(ui::ModalResult::Ok);
    QString name = "date.xlsx";
    EXPECT_TRUE(OpenFileDlg("Fisiere excel|*.xls;*.xlsx", name));
    EXPECT_EQ(QFileInfo(name).fileName(), "date.xlsx");
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(scripted->Messages().size(), 1u);
    EXPECT_TRUE(scripted->Messages()[0].text.startsWith("File not found!\n"));

    FileDialogHook() = [](QFileDialog& dialog) { QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); }); };
    QString kept = "x.txt";
    EXPECT_FALSE(SaveFileDlg("Text|*.txt", kept));
    EXPECT_EQ(kept, "x.txt");
    QStringList files{"vechi"};
    EXPECT_FALSE(OpenFilesDlg("Text|*.txt", "", &files));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_FALSE(OpenFilesDlg("Text|*.txt", "", nullptr));
    FileDialogHook() = {};
    ui::SetUserInterface(previous);
    qox::rtl::SetProgramFolder(saved);
}

TEST(InputTextDialog, NumericEntryAndItsPlace) {
    QString text = "12";
    InputTextHook() = [](TEInputText& d) {
        QTimer::singleShot(0, &d, [&d] {
            d.AE->clear();
            QTest::keyClicks(d.AE, "-a1.5");
            EXPECT_EQ(d.AE->text(), "1,5");
            QTest::keyClick(d.AE, Qt::Key_Return);
        });
    };
    EXPECT_EQ(ExecuteInputText("Numar DL", nullptr, text, false, true, false), 1);
    EXPECT_EQ(text, "1,5");
    InputTextHook() = [](TEInputText& d) { QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); }); };
    EXPECT_EQ(ExecuteInputText("Serie", nullptr, text, false, false, false), 2);
    EXPECT_EQ(text, "1,5");
    InputTextHook() = {};
    TEInputText d;
    QWidget host;
    host.setGeometry(0, 0, Screen().width(), Screen().height());
    QWidget* b = new QWidget(&host);
    b->setGeometry(100, Screen().height() - 20, 80, 20);
    host.show();
    const QPoint p = d.PlaceFor(b);
    EXPECT_EQ(p.y(), b->mapToGlobal(QPoint(0, 0)).y() - d.height());
}

TEST(FindTextDialog, FindsRowsAndRepeatsWithoutShowing) {
    TQormListDlg dlg;
    dlg.SetSorted(false);
    for (const char* t : {"Ionescu", "Popescu", "Ionita", "Pop"}) dlg.Add(t, nullptr);
    TQormListDialogFrm* form = dlg.Open(nullptr);
    WhenShown<TFrmFindText>([](TFrmFindText& f) {
        f.Combo->setEditText("ion");
        QTest::mouseClick(f.bFind, Qt::LeftButton);
    });
    TFrmFindText::ExecuteString(form, form->Grid, QString());
    EXPECT_EQ(form->CurrentRow(), 0);
    TFrmFindText::FindStringNext(form, form->Grid);
    EXPECT_EQ(form->CurrentRow(), 2);
    TFrmFindText::FindStringNext(form, form->Grid);
    EXPECT_EQ(form->CurrentRow(), 2);
    EXPECT_TRUE(TFrmFindText::Instance()->EndReached());
    dlg.Close();
}
