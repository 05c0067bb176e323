#include "framework/ui/ListDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ColorNames.h"
#include "framework/ui/FindText.h"
#include "framework/ui/Globals.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Panels.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

QRect ScreenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

int MainRight() {
    if (QWidget* main = ApplicationMainForm(); main && main->isVisible()) return main->geometry().right() + 1;
    const QRect s = ScreenRect();
    return s.x() + s.width();
}

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(TQormListDialogFrm& form) : QStyledItemDelegate(&form), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TCanvas canvas(*painter);
        TRect cell = TRect::From(option.rect);
        const int row = index.row();
        const bool current = row == form_.CurrentRow();
        TQormListDlg& dlg = form_.Dlg;
        canvas.Font = TFont::From(form_.Grid->font(), FontColorOf(form_.Grid));
        if (current && !form_.SText.isEmpty()) {
            canvas.Brush.Color = form_.ExactMatch ? ColorToRGB(clHighlight) : clRed;
            canvas.FillRect(cell);
            canvas.Font.Bold = true;
            canvas.Font.Color = form_.ExactMatch ? ColorToRGB(clHighlightText) : clWhite;
            canvas.Brush.Clear = true;
            canvas.TextOut(cell.Left + 1, cell.Top + 1, form_.SText);
            return;
        }
        TQormListDlgItem* item = dlg.Items(row);
        if (!item) return;
        TColor back = current ? ColorToRGB(clHighlight) : ColorOf(form_.Grid);
        if (current) canvas.Font.Color = ColorToRGB(clHighlightText);
        if (dlg.UseColors) {
            back = item->BkColor;
            if (row % 2 == 1 && back != clWhite) back = DarkenColor(back, 15);
            if (current) back = DarkenColor(back, 5);
            canvas.Font.Color = item->FntColor;
            canvas.Font.Bold = item->FntBold;
            canvas.Font.Italic = item->FntItalic;
        }
        canvas.Brush.Color = back;
        canvas.Pen.Color = back;
        canvas.FillRect(cell);
        if (dlg.UseColors && dlg.UseGlife) {
            const QImage glyph = ImageSource().GlifeGetImage(item->GlifeKind);
            if (!glyph.isNull()) {
                canvas.Draw(cell.Left + glyph.width() / 2, cell.Top + (cell.Height() - glyph.height()) / 2, glyph);
                canvas.Pen.Color = cl1;
                canvas.MoveTo(cell.Left + 2 * glyph.width() - 1, cell.Top);
                canvas.LineTo(cell.Left + 2 * glyph.width() - 1, cell.Bottom);
                cell.Left += 2 * glyph.width();
            }
        }
        QString text = item->Display;
        if (item->Deleted) {
            text = QStringLiteral("Deteled...");
            canvas.Brush.Color = clBlack;
            canvas.FillRect(cell);
            canvas.Font.Color = clGray;
            canvas.Font.Bold = false;
            canvas.Font.Italic = false;
        }
        canvas.Brush.Clear = true;
        canvas.SetClipRect(cell);
        canvas.TextOut(cell.Left + 10, cell.Top + 1, text);
        canvas.ResetClip();
    }

private:
    TQormListDialogFrm& form_;
};

}  // namespace

TQormListDlgItem::~TQormListDlgItem() {
    if (FreeObjOnDestroy) delete obj_;
}

void TQormListDlgItem::SetObj(QObject* obj) {
    if (obj == obj_) return;
    if (FreeObjOnDestroy && obj_) delete obj_;
    obj_ = obj;
}

int TListDlgModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(1, dlg_.Count());
}

QVariant TListDlgModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return {};
    TQormListDlgItem* item = dlg_.Items(index.row());
    return item ? QVariant(item->Display) : QVariant();
}

TQormListDlg::TQormListDlg(QObject* owner) : QObject(owner) {
    FCaption = MLCtrl32().Text(u"mlAlege");
}

TQormListDlg::~TQormListDlg() {
    if (FForm) delete FForm.data();
}

void TQormListDlg::SetWidth(int value) {
    FWidth = value;
    Relayout();
}

void TQormListDlg::SetCaption(const QString& value) {
    FCaption = value;
    if (FForm) FForm->SetCaption(value);
    Relayout();
}

void TQormListDlg::SetSelectedIndex(int value) {
    FSelectedIndex = value;
    Relayout();
}

void TQormListDlg::SetVisibleItems(int value) {
    FVisibleItems = value;
    Relayout();
}

void TQormListDlg::SetSorted(bool value) {
    if (FSorted == value) return;
    FSorted = value;
    if (value) FListSorted = false;
}

TQormListDlgItem* TQormListDlg::Items(int index) {
    EnsureSorted();
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

int TQormListDlg::Add(const QString& display, QObject* obj) {
    auto item = std::make_unique<TQormListDlgItem>();
    item->Display = display;
    item->SetObj(obj);
    return Add(std::move(item));
}

int TQormListDlg::Add(const QString& display, const QVariant& data) {
    auto item = std::make_unique<TQormListDlgItem>();
    item->Display = display;
    item->Data = data;
    return Add(std::move(item));
}

int TQormListDlg::Add(std::unique_ptr<TQormListDlgItem> item) {
    item->sequence_ = ++FSequence;
    FItems.push_back(std::move(item));
    if (FSorted) {
        // The item goes before the first one that is not smaller: the order is kept by sorting
        // before the items are next read.
        FListSorted = false;
        Relayout();
        return -1;
    }
    return Count() - 1;
}

void TQormListDlg::EnsureSorted() {
    if (!FSorted || FListSorted) return;
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        const int c = QString::compare(a->Display, b->Display, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a->sequence_ > b->sequence_;
    });
    FListSorted = true;
}

void TQormListDlg::Del(const QString& display) {
    EnsureSorted();
    const auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& item) {
        return item->Display.compare(display, Qt::CaseInsensitive) == 0;
    });
    if (it == FItems.end()) return;
    FItems.erase(it);
    Removed();
}

void TQormListDlg::Del(int pos) {
    EnsureSorted();
    if (pos == -1) pos = Count() - 1;
    if (pos < 0 || pos >= Count()) return;
    FItems.erase(FItems.begin() + pos);
    Removed();
}

int TQormListDlg::Contains(const QString& display) const {
    for (const auto& item : FItems)
        if (item->Display.compare(display, Qt::CaseInsensitive) == 0) return 1;
    return -1;
}

void TQormListDlg::Clear() {
    FItems.clear();
    Removed();
}

void TQormListDlg::Removed() {
    if (FItems.capacity() > FItems.size() + 10) FItems.shrink_to_fit();
    if (!FForm) return;
    if (FItems.empty() && AutoCloseIfEmpty) {
        FForm->SetModalResult(ui::ModalResult::Cancel);
        return;
    }
    Relayout();
}

QRect TQormListDlg::LayoutRect(int width, int rowHeight, const QFont& font) {
    EnsureSorted();
    const int rh = rowHeight ? rowHeight : FRowHeight;
    int w = width ? width : FWidth;
    int left = Left;
    int top = Top;
    const QRect screen = ScreenRect();
    int h = FForm ? FForm->height() : Height;
    if (FVisibleItems != 0) {
        h = (rh + 2) * (FVisibleItems + 1) + 38;
        h = std::min(h, screen.height() - top - 20);
        h = std::max(h, (rh + 2) * 2 + 38);
    }
    h = std::max(h, (rh + 2) * 3 + 38);
    const auto centre = [&] {
        left = screen.x() + (screen.width() - w) / 2;
        top = screen.y() + (screen.height() - h) / 2;
    };
    if (top + h > screen.y() + screen.height()) {
        if (top - h - FControlSize.height() > 0)
            top -= h + FControlSize.height();
        else
            centre();
    }
    const QFontMetrics metrics(font);
    int widest = w;
    for (const auto& item : FItems) widest = std::max(widest, metrics.horizontalAdvance(item->Display));
    if (widest > FWidth) w = widest + 50;
    if (left + w > MainRight()) {
        if (left - w - FControlSize.width() > 0)
            left -= w + FControlSize.width();
        else
            centre();
    }
    return QRect(left, top, w, h);
}

void TQormListDlg::Relayout() {
    if (!FForm) return;
    TQormListDialogFrm& form = *FForm;
    if (FRowHeight > 0) form.Grid->verticalHeader()->setDefaultSectionSize(FRowHeight);
    const QRect r = LayoutRect(FShownWidth, FRowHeight, form.font());
    form.setGeometry(r);
    form.Model->Reset();
    if (FSelectedIndex >= Count()) FSelectedIndex = 0;
    if (Count() > 0) form.SetCurrentRow(0);
    if (FSelectedIndex >= 0 && Count() > 0) {
        form.SetCurrentRow(FSelectedIndex);
        form.Grid->scrollTo(form.Model->index(FSelectedIndex), QAbstractItemView::PositionAtTop);
    }
    form.Grid->setColumnWidth(0, r.width());
}

TQormListDialogFrm* TQormListDlg::Prepare(QWidget* owner, int width, int rowHeight, bool withCaption) {
    if (FForm) delete FForm.data();
    auto* form = new TQormListDialogFrm(*this, owner);
    FForm = form;
    FShownWidth = width;
    if (rowHeight) FRowHeight = rowHeight;
    Relayout();
    FShownWidth = 0;
    if (withCaption) form->SetCaption(FCaption);
    form->Grid->setFont(GridFont);
    SetFontColor(form->Grid, EnsureContrastColor(FontColorOf(form->Grid), ColorOf(form->Grid)));
    if (withCaption && OnBeforeShowDlg) OnBeforeShowDlg(this);
    return form;
}

int TQormListDlg::RunModal() {
    TQormListDialogFrm* form = FForm;
    int result = -1;
    try {
        if (form->ShowModal() == ui::ModalResult::Ok) {
            result = form->Selection;
            FSelectedIndex = result;
        }
    } catch (...) {
        Close();
        throw;
    }
    Close();
    return result;
}

void TQormListDlg::Close() {
    if (FForm) delete FForm.data();
    FForm = nullptr;
}

void TQormListDlg::PlaceUnder(QWidget* control) {
    FControlSize = QSize();
    if (control && control->parentWidget()) {
        FControlSize = control->size();
        const QPoint at = control->mapToGlobal(QPoint(0, control->height()));
        Left = at.x();
        Top = at.y();
    } else {
        const QRect screen = ScreenRect();
        Left = screen.x() + (screen.width() - FWidth) / 2;
        Top = screen.y() + (screen.height() - Height) / 2;
    }
}

TQormListDialogFrm* TQormListDlg::Open(QWidget* control, int width, int defaultRowHeight) {
    PlaceUnder(control);
    TQormListDialogFrm* form = Prepare(qobject_cast<QWidget*>(parent()), width, defaultRowHeight, true);
    form->show();
    return form;
}

int TQormListDlg::Execute(QWidget* control, int width, int defaultRowHeight) {
    PlaceUnder(control);
    Prepare(qobject_cast<QWidget*>(parent()), width, defaultRowHeight, true);
    return RunModal();
}

int TQormListDlg::ExecutePoint(QPoint point) {
    Left = point.x();
    Top = point.y();
    Prepare(nullptr, 0, 0, false);
    return RunModal();
}

TQormListDialogFrm::TQormListDialogFrm(TQormListDlg& dlg, QWidget* owner) : TQormTitleForm(owner), Dlg(dlg) {
    setObjectName(QStringLiteral("QormListDialogFrm"));
    KeyPreview = true;
    SetColor(0x00BCB892);
    QFont f(QStringLiteral("Segoe UI"));
    f.setBold(true);
    setFont(f);
    auto* top = new TQormTitleMovePanel(this);
    top->setObjectName(QStringLiteral("PTit"));
    top->BevelOuter = TBevelCut::bvNone;
    top->ShowCaption = false;
    top->resize(top->width(), 28);
    SetAlign(top, TAlign::alTop);
    auto button = [top](const char* name, TQormButtonKind kind, const QString& hint) {
        auto* b = new TQormGlassButton(top);
        b->setObjectName(QString::fromLatin1(name));
        b->SetKind(kind);
        b->SetCaptionVisible(false);
        b->setToolTip(hint);
        b->resize(26, 26);
        SetAlign(b, TAlign::alRight);
        return b;
    };
    QormTouchButton1 = button("QormTouchButton1", TQormButtonKind::mkXRosu, QStringLiteral("Iesire"));
    QormTouchButton1->SetCaption(QStringLiteral("Iesire"));
    QormTouchButton1->Cancel = true;
    QormTouchButton1->SetModalResult(ui::ModalResult::Cancel);
    BSearchNext = button("BSearchNext", TQormButtonKind::mkFindNext, QStringLiteral("Repeta cautare#<F5>"));
    BSearch = button("BSearch", TQormButtonKind::mkLupa, QStringLiteral("Cautare#<F4>"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Model = new TListDlgModel(Dlg, this);
    Grid->setModel(Model);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(19);
    Grid->setShowGrid(false);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setItemDelegate(new RowDelegate(*this));
    gui::SetColor(Grid, 0x00C9CABF);
    SetAlign(Grid, TAlign::alClient);
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });
    BSearch->OnClick = [this](QObject*) { TFrmFindText::ExecuteString(this, Grid, QString()); };
    BSearchNext->OnClick = [this](QObject*) { TFrmFindText::FindStringNext(this, Grid); };
}

int TQormListDialogFrm::CurrentRow() const {
    return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
}

void TQormListDialogFrm::SetCurrentRow(int row) {
    Grid->setCurrentIndex(Model->index(row));
}

void TQormListDialogFrm::DoShow() {
    TQormTitleForm::DoShow();
    Grid->setFocus();
    if (TouchScreenMode && TouchKeyboardForList()) QTimer::singleShot(0, this, [this] { TouchKeyboardForList()(*this); });
}

void TQormListDialogFrm::IncrementalSearch() {
    ExactMatch = false;
    if (SText.isEmpty()) return;
    if (upper_.size() != size_t(Dlg.Count())) {
        upper_.clear();
        upper_.reserve(size_t(Dlg.Count()));
        for (int i = 0; i < Dlg.Count(); ++i) upper_.push_back(Dlg.FItems[size_t(i)]->Display.toUpper());
    }
    const QString wanted = SText.toUpper();
    for (size_t i = 0; i < upper_.size(); ++i) {
        if (QString::compare(upper_[i], wanted, Qt::CaseSensitive) < 0) continue;
        if (upper_[i].isEmpty() || upper_[i][0] != wanted[0]) return;
        SetCurrentRow(int(i));
        ExactMatch = Dlg.FItems[i]->Display.startsWith(SText);
        return;
    }
}

void TQormListDialogFrm::ChooseCurrent() {
    const int row = CurrentRow();
    if (row < 0 || row >= Dlg.Count()) return;
    Selection = row;
    if (!KeysBuffer.isEmpty() && ActionRecorder.On && !GetWizFormName(Grid).isEmpty())
        AddScriptLine(GetWizExecuteForm(Grid) + Grid->objectName() + QStringLiteral("', '") + KeysBuffer +
                      QStringLiteral("', '") + Dlg.Items(row)->Display + QStringLiteral("');"));
    KeysBuffer.clear();
    if (Dlg.OnItemSelect) Dlg.OnItemSelect(&Dlg, row);
    if (Dlg.AutoRemoveOnSelect) {
        Dlg.Del(row);
        upper_.clear();
        if (!isVisible() || ModalResult() != 0) return;
    }
    if (!Dlg.MultiSelect) SetModalResult(ui::ModalResult::Ok);
}

void TQormListDialogFrm::keyPressEvent(QKeyEvent* event) {
    if (ActionRecorder.On) WizKeyText(event->key(), event->modifiers(), KeysBuffer);
    if (event->key() == Qt::Key_E && (event->modifiers() & Qt::AltModifier)) {
        SetModalResult(ui::ModalResult::Cancel);
        return;
    }
    TQormTitleForm::keyPressEvent(event);
}

bool TQormListDialogFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Grid || event->type() != QEvent::KeyPress) return TQormTitleForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ChooseCurrent();
            return true;
        case Qt::Key_Escape:
            SetModalResult(ui::ModalResult::Cancel);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            SText.clear();
            Grid->viewport()->update();
            return false;
        case Qt::Key_Delete:
            if (Dlg.CanDelete)
                if (TQormListDlgItem* item = Dlg.Items(CurrentRow())) {
                    item->Deleted = !item->Deleted;
                    Grid->viewport()->update();
                }
            return true;
        case Qt::Key_F4:
            TFrmFindText::ExecuteString(this, Grid, QString());
            return true;
        case Qt::Key_F5:
            TFrmFindText::FindStringNext(this, Grid);
            return true;
        default:
            break;
    }
    if (!Dlg.Sorted() || key->text().isEmpty()) return false;
    const QChar c = key->text().at(0);
    if (ActionRecorder.On) WizCharText(c, key->modifiers(), KeysBuffer);
    if (key->key() == Qt::Key_Backspace) {
        SText.chop(1);
    } else if (c.unicode() >= 32 && c.unicode() <= 127) {
        SText += SText.isEmpty() && c >= QLatin1Char('a') && c <= QLatin1Char('z') ? c.toUpper() : c;
    } else {
        return true;
    }
    IncrementalSearch();
    Grid->viewport()->update();
    return true;
}

std::function<void(TQormListDialogFrm&)>& TouchKeyboardForList() {
    static std::function<void(TQormListDialogFrm&)> hook;
    return hook;
}

}  // namespace qox::forms
