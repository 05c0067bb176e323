#include "framework/ui/ChooseFrm.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "framework/ui/NamedColors.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

QPointer<TChooseFrm>& Shared() {
    static QPointer<TChooseFrm> form;
    return form;
}

constexpr int RecordRole = Qt::UserRole + 1;

}  // namespace

TChooseFrm::TChooseFrm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("ChooseFrm"));
    SetCaption(QStringLiteral("Selecteaza inregistrarile dorite"));
    SetColor(cl2);
    KeyPreview = true;
    setMinimumSize(350, 350);
    resize(350, 400);
    auto* top = new TPanel(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->ShowCaption = false;
    top->resize(top->width(), 43);
    SetAlign(top, TAlign::alTop);
    xToate = new TQormActiveCheckBox(top);
    xToate->setObjectName(QStringLiteral("xToate"));
    xToate->SetCaption(QStringLiteral(" Toate"));
    xToate->SetIsBold(true);
    xToate->SetChecked(true);
    SetBounds(xToate, 10, 12, 120, 18);
    BOk = new TQormGlassButton(top);
    BOk->setObjectName(QStringLiteral("QormTouchButton3"));
    BOk->SetKind(TQormButtonKind::mkOK);
    BOk->SetCaptionVisible(false);
    BOk->SetModalResult(ui::ModalResult::Ok);
    BOk->resize(36, 36);
    SetAlign(BOk, TAlign::alRight);
    BCancel = new TQormGlassButton(top);
    BCancel->setObjectName(QStringLiteral("QormTouchButton2"));
    BCancel->SetKind(TQormButtonKind::mkXRosu);
    BCancel->SetCaptionVisible(false);
    BCancel->SetModalResult(ui::ModalResult::Cancel);
    BCancel->Cancel = true;
    BCancel->resize(36, 36);
    SetAlign(BCancel, TAlign::alRight);
    auto* clona = new TPanel(this);
    clona->setObjectName(QStringLiteral("PClona"));
    clona->ShowCaption = false;
    clona->BorderWidth = 10;
    clona->SetColor(cl3);
    SetAlign(clona, TAlign::alClient);
    Optiuni = new QListWidget(clona);
    Optiuni->setObjectName(QStringLiteral("Optiuni"));
    Optiuni->setSortingEnabled(true);
    Optiuni->setFrameShape(QFrame::NoFrame);
    QFont f = Optiuni->font();
    f.setBold(true);
    f.setPointSize(8);
    Optiuni->setFont(f);
    gui::SetColor(Optiuni, cl3);
    SetAlign(Optiuni, TAlign::alClient);
    XToateCaption = xToate->Caption();
    xToate->AfterChange = [this](QObject*) { xToateAfterChange(); };
}

TChooseFrm::~TChooseFrm() = default;

void TChooseFrm::NewLine(const QString& den, bool chk, qint64 cod1, qint64 cod2, qint64 cod3, qint64 cod4,
                         qint64 cod5) {
    FRecords.push_back(std::make_unique<TChooseRec>(TChooseRec{cod1, cod2, cod3, cod4, cod5}));
    auto* item = new QListWidgetItem(den);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(chk ? Qt::Checked : Qt::Unchecked);
    item->setData(RecordRole, QVariant::fromValue<quintptr>(quintptr(FRecords.back().get())));
    item->setSizeHint(QSize(0, 21));
    Optiuni->addItem(item);
    if (chk) Optiuni->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

bool TChooseFrm::Selectat(int n) const {
    const QListWidgetItem* item = Optiuni->item(n);
    return item && item->checkState() == Qt::Checked;
}

PChooseRec TChooseFrm::Optiunea(int n) const {
    const QListWidgetItem* item = Optiuni->item(n);
    return item ? reinterpret_cast<PChooseRec>(item->data(RecordRole).value<quintptr>()) : nullptr;
}

QString TChooseFrm::Denumirea(int n) const {
    const QListWidgetItem* item = Optiuni->item(n);
    return item ? item->text() : QString();
}

void TChooseFrm::SetCustomCheckbox(bool value) {
    if (FCustomCheckbox) xToate->SetCaption(XToateCaption);
    FCustomCheckbox = value;
}

void TChooseFrm::xToateAfterChange() {
    if (FCustomCheckbox) return;
    const Qt::CheckState state = xToate->Checked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < Optiuni->count(); ++i) Optiuni->item(i)->setCheckState(state);
}

QRect TChooseFrm::PlacedBounds(QWidget* anchor) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    int w = width();
    int h = height();
    if (!anchor) return QRect((s.width() - w) / 2, (s.height() - h) / 2, w, h);
    const QPoint p = anchor->mapToGlobal(QPoint(0, 0));
    const int aw = anchor->width();
    const int ah = anchor->height();
    const double scale = logicalDpiX() / 96.0;
    const int usableBottom = s.height() - int(std::lround(28 * scale));
    const int usableRight = s.width() - int(std::lround(5 * scale));
    int top = p.y() + ah;
    if (top + h > usableBottom) {
        if (p.y() - h > 0) {
            top = p.y() - h;
        } else if (p.y() < usableBottom - (p.y() + ah)) {
            h = usableBottom - (p.y() + ah);
        } else {
            top = 0;
            h = p.y();
        }
    }
    int left = p.x();
    if (p.x() + w > usableRight) {
        if (p.x() + aw - w > 0) {
            left = p.x() + aw - w;
        } else if (p.x() + aw < usableRight - p.x()) {
            w = usableRight - p.x();
        } else {
            left = 0;
            w = p.x() + aw;
        }
    }
    return QRect(left, top, w, h);
}

void CreateChooseFrm(const QString& caption) {
    FreeChooseFrm();
    Shared() = new TChooseFrm(nullptr);
    if (!caption.isEmpty()) Shared()->SetCaption(caption);
}

bool ShowChooseFrm(QWidget* anchor, bool notAll) {
    TChooseFrm* form = Shared();
    if (!form) return false;
    form->xToate->blockSignals(true);
    const bool saved = form->CustomCheckbox();
    form->xToate->SetChecked(!notAll);
    form->xToate->blockSignals(false);
    Q_UNUSED(saved);
    form->setGeometry(form->PlacedBounds(anchor));
    return form->ShowModal() == ui::ModalResult::Ok;
}

TChooseFrm* ChooseFrm() {
    return Shared();
}

void FreeChooseFrm() {
    if (!Shared()) return;
    delete Shared().data();
    Shared() = nullptr;
}

}  // namespace qox::forms
