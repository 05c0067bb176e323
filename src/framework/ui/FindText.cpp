#include "framework/ui/FindText.h"

#include <QApplication>
#include <QScreen>

#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

QList<QTreeWidgetItem*> AllNodes(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> nodes;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        nodes << item;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return nodes;
}

TQormGlassButton* NewButton(QWidget* parent, const char* name, TQormButtonKind kind, const QString& hint, int left) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetKind(kind);
    b->SetCaptionVisible(false);
    b->setToolTip(hint);
    SetBounds(b, left, 34, 32, 32);
    return b;
}

}  // namespace

TFrmFindText::TFrmFindText() : TQormTitleForm(nullptr) {
    setObjectName(QStringLiteral("FrmFindText"));
    SetCaption(QStringLiteral("Cauta text"));
    SetColor(clGray);
    BorderStyle = TBorderStyle::bsSingle;
    KeyPreview = true;
    QFont f(QStringLiteral("Segoe UI"));
    f.setBold(true);
    setFont(f);
    resize(260, 110);
    Combo = new TQormActiveCombo(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setEditable(true);
    Combo->setMaxVisibleItems(10);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    SetBounds(Combo, 8, 34 - 30 + 30, 240, 22);
    const int top = 60;
    bFind = NewButton(this, "bFind", TQormButtonKind::mkLupa, QStringLiteral("Prima aparitie#F4"), 8);
    BFindNext = NewButton(this, "BFindNext", TQormButtonKind::mkFindNext, QStringLiteral("Urmatoarea#F5"), 44);
    bFindNextAll = NewButton(this, "bFindNextAll", TQormButtonKind::mkFindNext1, QStringLiteral("Cautare#repetata"), 80);
    bHome = NewButton(this, "bHome", TQormButtonKind::mkFirst, QStringLiteral("Home"), 116);
    bclose = NewButton(this, "bclose", TQormButtonKind::mkXRosu, QString(), 216);
    for (TQormGlassButton* b : {bFind, BFindNext, bFindNextAll, bHome, bclose}) b->move(b->x(), top);
    bFind->SetModalResult(ui::ModalResult::Ok);
    BFindNext->SetModalResult(ui::ModalResult::Ok);
    bclose->SetModalResult(ui::ModalResult::Cancel);
    bclose->Cancel = true;
    PEOF = new TPanel(this);
    PEOF->setObjectName(QStringLiteral("PEOF"));
    PEOF->SetCaption(QStringLiteral("~Sfarsit !"));
    SetFontColor(PEOF, clRed);
    SetBounds(PEOF, 152, top, 60, 32);
    PEOF->hide();
    bFind->OnClick = [this](QObject*) { Search(true); };
    BFindNext->OnClick = [this](QObject*) { Search(false); };
    bFindNextAll->OnClick = [this](QObject*) { Search(false); };
    bHome->OnClick = [this](QObject*) { Home(); };
    connect(Combo->lineEdit(), &QLineEdit::returnPressed, this, [this] { Search(false); });
}

namespace {

QPointer<TFrmFindText>& TheWindow() {
    static QPointer<TFrmFindText> window;
    return window;
}

}  // namespace

TFrmFindText& TFrmFindText::Window() {
    if (!TheWindow()) TheWindow() = new TFrmFindText();
    return *TheWindow();
}

TFrmFindText* TFrmFindText::Instance() {
    return TheWindow();
}

QString& TFrmFindText::PendingFindText() {
    static QString text;
    return text;
}

bool TFrmFindText::EndReached() const {
    return PEOF->isVisible() || PEOF->isVisibleTo(const_cast<TFrmFindText*>(this));
}

void TFrmFindText::Run(const std::function<void(TFrmFindText&)>& work) {
    TFrmFindText& w = Window();
    if (w.SearchTextMode) {
        w.SearchTextMode = false;
        return;
    }
    w.SearchTextMode = true;
    try {
        work(w);
    } catch (...) {
        w.SearchTextMode = false;
        throw;
    }
    QWidget* target = w.list_ ? static_cast<QWidget*>(w.list_) : w.tree_ ? static_cast<QWidget*>(w.tree_) : w.rich_;
    if (target) target->setFocus();
    w.Bind(Target::None, nullptr);
    w.SearchTextMode = false;
}

void TFrmFindText::Bind(Target kind, QWidget* target) {
    target_ = kind;
    list_ = kind == Target::List ? qobject_cast<QAbstractItemView*>(target) : nullptr;
    tree_ = kind == Target::Tree ? qobject_cast<QTreeWidget*>(target) : nullptr;
    rich_ = kind == Target::Rich ? qobject_cast<QTextEdit*>(target) : nullptr;
}

void TFrmFindText::Place(QWidget* target) {
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint at = target->mapToGlobal(QPoint(0, 0));
    const int T = at.y(), L = at.x(), W = target->width(), H = target->height();
    int top = 0, left = L;
    if (target_ == Target::Tree) {
        top = T - H - 30;
        if (top < 0) top = T - 30;
        left = L + target->width();
        if (left + width() > screen.width()) left = L - width();
    } else {
        top = T - height() - 30;
        if (top < 0) top = T + H - 30;
        const int mainHeight = ApplicationMainForm() ? ApplicationMainForm()->height() : screen.height();
        if (top + height() > mainHeight) {
            top = mainHeight - height();
            left = L - width();
        }
        if (left + width() > screen.width()) left = left - W;
    }
    move(left, top);
}

void TFrmFindText::TakeDefault(const QString& defText) {
    QString text = defText;
    if (!PendingFindText().isEmpty() && text.isEmpty()) text = PendingFindText();
    PendingFindText().clear();
    if (text.isEmpty()) return;
    FText = text.toUpper();
    Combo->setEditText(FText);
}

void TFrmFindText::SetStart() {
    PEOF->hide();
    if (list_)
        FCurrentCol = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    else if (tree_)
        FCurrentCol = tree_->currentItem() ? int(AllNodes(tree_).indexOf(tree_->currentItem())) : 0;
    BFindNext->setVisible(!rich_);
    bFindNextAll->setVisible(!rich_);
}

bool TFrmFindText::TakeSearchText() {
    const QString text = Combo->currentText();
    if (text.isEmpty()) return false;
    FText = text.toUpper();
    if (FText != FLastText) {
        for (int i = Combo->count() - 1; i >= 0; --i)
            if (Combo->itemText(i) == FText) Combo->removeItem(i);
        Combo->insertItem(0, FText);
        Combo->setCurrentIndex(0);
        FLastText = FText;
    }
    return true;
}

void TFrmFindText::Search(bool fromStart) {
    if (!TakeSearchText()) return;
    if (list_) SearchList(fromStart);
    else if (tree_) SearchTree(fromStart);
    else if (rich_) SearchRich(fromStart);
}

void TFrmFindText::SearchList(bool fromStart) {
    QAbstractItemModel* model = list_->model();
    if (!model) return;
    const int rows = model->rowCount();
    for (int row = fromStart ? 0 : FCurrentCol + 1; row < rows; ++row) {
        const QString text = model->index(row, 0).data().toString().toUpper();
        if (!text.contains(FText)) continue;
        list_->setCurrentIndex(model->index(row, 0));
        FCurrentCol = row;
        return;
    }
    PEOF->show();
}

void TFrmFindText::SearchTree(bool fromStart) {
    const QList<QTreeWidgetItem*> nodes = AllNodes(tree_);
    for (int i = fromStart ? 0 : FCurrentCol + 1; i < nodes.size(); ++i) {
        if (!nodes[i]->text(0).toUpper().contains(FText)) continue;
        for (QTreeWidgetItem* p = nodes[i]->parent(); p; p = p->parent()) p->setExpanded(true);
        tree_->setCurrentItem(nodes[i]);
        FCurrentCol = i;
        return;
    }
    PEOF->show();
}

void TFrmFindText::SearchRich(bool fromStart) {
    if (fromStart) FCurrentPos = 0;
    const QString upper = rich_->toPlainText().toUpper();
    const qsizetype at = upper.indexOf(FText, FCurrentPos);
    if (at < 0) {
        PEOF->show();
        return;
    }
    QTextCursor cursor = rich_->textCursor();
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + FText.size()), QTextCursor::KeepAnchor);
    rich_->setTextCursor(cursor);
    FCurrentPos = int(at + FText.size());
}

void TFrmFindText::Home() {
    FCurrentPos = 0;
    FCurrentCol = 0;
    PEOF->hide();
    if (list_ && list_->model()) list_->setCurrentIndex(list_->model()->index(0, 0));
    if (tree_ && tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
}

void TFrmFindText::ExecuteString(QObject*, QAbstractItemView* grid, const QString& defText) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::List, grid);
        w.Place(grid);
        w.TakeDefault(defText);
        w.SetStart();
        w.ShowModal();
    });
}

void TFrmFindText::FindStringNext(QObject*, QAbstractItemView* grid) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::List, grid);
        w.SetStart();
        if (!w.FText.isEmpty()) w.SearchList(false);
    });
}

void TFrmFindText::ExecuteTree(QObject*, QTreeWidget* tree, const QString& defText) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::Tree, tree);
        w.Place(tree);
        w.TakeDefault(defText);
        w.SetStart();
        if (!defText.isEmpty())
            w.SearchTree(true);
        else
            w.ShowModal();
    });
}

void TFrmFindText::FindTreeNext(QObject*, QTreeWidget* tree) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::Tree, tree);
        w.SetStart();
        if (!w.FText.isEmpty()) w.SearchTree(false);
    });
}

void TFrmFindText::ExecuteRich(QObject*, QTextEdit* edit, const QString& defText) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::Rich, edit);
        w.Place(edit);
        w.TakeDefault(defText);
        w.FCurrentPos = 0;
        w.SetStart();
        w.ShowModal();
    });
}

void TFrmFindText::FindRichNext(QObject*, QTextEdit* edit) {
    Run([&](TFrmFindText& w) {
        w.Bind(Target::Rich, edit);
        w.SetStart();
        if (!w.FText.isEmpty()) w.SearchRich(false);
    });
}

}  // namespace qox::forms
