#include "framework/ui/DataPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ActiveControls.h"
#include "framework/ui/ActiveLabel.h"
#include "framework/ui/ListDlg.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

QPointer<TQormDataPanelFrm>& Shared() {
    static QPointer<TQormDataPanelFrm> panel;
    return panel;
}

TPanel* Band(QWidget* parent, const char* name, int height, TAlign align) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->ShowCaption = false;
    panel->BevelOuter = TBevelCut::bvNone;
    if (align == TAlign::alLeft || align == TAlign::alRight) panel->resize(height, panel->height());
    else panel->resize(panel->width(), height);
    SetAlign(panel, align);
    return panel;
}

bool IsTimeStamp(const data::Field* field) {
    return field && (field->DataType() == data::FieldType::TimeStamp || field->DataType() == data::FieldType::DateTime);
}

const QString InfoLine = QStringLiteral("                       ...apasa Info sau F3 pentru detalii");

}  // namespace

std::function<bool()>& TQormDataPanelFrm::AutoInfoHook() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void(TQormDataPanelFrm&)>& TQormDataPanelFrm::ShowHook() {
    static std::function<void(TQormDataPanelFrm&)> hook;
    return hook;
}

TQormDataPanelFrm::TQormDataPanelFrm() : TQormTitleForm(nullptr) {
    setObjectName(QStringLiteral("QormDataPanelFrm"));
    SetCaption(QStringLiteral("Introdu:"));
    KeyPreview = true;
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(8);
    setFont(f);
    resize(459 + 6, 211 + 6);
    auto* buttons = Band(this, "PButoane", 42, TAlign::alTop);
    gui::SetColor(buttons, TColor(0x909090));
    BClose = StripGlassButton(buttons, "BClose", TQormButtonKind::mkExit, ui::ModalResult::Cancel, 42);
    BOk = StripGlassButton(buttons, "BOk", TQormButtonKind::mkOK, 0, 42);
    SpeedB = StripGlassButton(buttons, "SpeedB", TQormButtonKind::mkInfo_Blue, 0, 42);
    SpeedB->setText(QStringLiteral("&Info"));
    SpeedB->setToolTip(QStringLiteral("Informatii#<Alt i>"));
    SpeedB->setFocusPolicy(Qt::NoFocus);
    PMove = Band(this, "PMove", 46, TAlign::alTop);
    PMove2 = Band(PMove, "PMove2", 46, TAlign::alClient);
    QFont bold = font();
    bold.setBold(true);
    DataTextLabel = new TQormActiveLabel(PMove2);
    DataTextLabel->setObjectName(QStringLiteral("DataTextLabel"));
    DataTextLabel->setFont(bold);
    DataTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataTextLabel->setGeometry(4, 12, 169, 22);
    MainFieldEdit = new TQormActiveEdit(PMove2);
    MainFieldEdit->setObjectName(QStringLiteral("MainFieldEdit"));
    MainFieldEdit->setFont(bold);
    MainFieldEdit->setGeometry(178, 12, EditWidth, 22);
    MainFieldEdit->installEventFilter(this);
    OtherTextLabel = new QLabel(PMove2);
    OtherTextLabel->setObjectName(QStringLiteral("OtherTextLabel"));
    OtherTextLabel->setFont(bold);
    OtherTextLabel->setToolTip(QStringLiteral("Valori predefinite "));
    OtherTextLabel->installEventFilter(this);
    BValPredef = new TQormGlassButton(PMove2);
    BValPredef->setObjectName(QStringLiteral("BValPredef"));
    BValPredef->SetKind(TQormButtonKind::mkSagDown);
    BValPredef->SetCaptionVisible(false);
    BValPredef->resize(24, 24);
    BValPredef->hide();
    MText = new QTextEdit(this);
    MText->setObjectName(QStringLiteral("MText"));
    MText->setReadOnly(true);
    MText->setFocusPolicy(Qt::NoFocus);
    MText->setPlainText(QStringLiteral(" ..apasa Info sau F3 pentru detalii"));
    SetAlign(MText, TAlign::alClient);
    for (QWidget* w : {PMove, PMove2}) w->installEventFilter(this);
    connect(BOk, &QAbstractButton::clicked, this, [this] { Confirm(); });
    connect(SpeedB, &QAbstractButton::clicked, this, [this] { ShowInfo(); });
    connect(BValPredef, &QAbstractButton::clicked, this, [this] { ChoosePredefined(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

TQormDataPanelFrm::~TQormDataPanelFrm() {
    if (Shared() == this) Shared() = nullptr;
}

TQormDataPanelFrm* TQormDataPanelFrm::GetForm() {
    if (!Shared()) {
        Shared() = new TQormDataPanelFrm();
        Shared()->SetGlobalLastReset(true);
        Shared()->FLastCoordsIndex = -1;
    }
    return Shared();
}

void TQormDataPanelFrm::SetGlobalLastReset(bool value) {
    FGlobalLastReset = value;
    if (value) {
        FGlobalLastX = 0;
        FGlobalLastY = 0;
    }
}

void TQormDataPanelFrm::ClearInfo() {
    MText->clear();
    MText->append(QStringLiteral(" "));
    MText->append(InfoLine);
}

int TQormDataPanelFrm::GetLastCoord(const QString& formName, int index) const {
    for (const TQormPanelCoord& c : FLastCoords)
        if (c.Form.compare(formName, Qt::CaseInsensitive) == 0) return index == 0 ? c.X : c.Y;
    return -1;
}

void TQormDataPanelFrm::SetlastCoord(const QString& formName, int index, int value) {
    for (TQormPanelCoord& c : FLastCoords)
        if (c.Form.compare(formName, Qt::CaseInsensitive) == 0) (index == 0 ? c.X : c.Y) = value;
}

data::Field* TQormDataPanelFrm::BoundField() const {
    data::DataSet* set = FSource ? FSource->GetDataSet() : nullptr;
    return set ? set->FindField(FField) : nullptr;
}

void TQormDataPanelFrm::Bind(data::DataSource* source, const QString& field) {
    FSource = source;
    FField = field;
    const data::Field* f = BoundField();
    MainFieldEdit->setText(f ? f->AsString() : QString());
}

void TQormDataPanelFrm::Unbind() {
    FField.clear();
    FSource = nullptr;
}

int TQormDataPanelFrm::Execute(QWidget* parentFrm, data::DataSource* dataSource, const QString& dataField,
                               const QString& dataText, const TOnInfoText& procInfoText, int x, int y,
                               const QString& parentName, const std::function<void()>& onDblClickOtherText,
                               bool hidden, bool faraZecimale, bool faraMinus, const QString& formCaption,
                               const QStringList* valoriPredef, bool needitabil) {
    TQormDataPanelFrm* p = GetForm();
    p->FFaraZecimale = faraZecimale;
    p->FFaraMinus = faraMinus;
    p->FNeeditabil = needitabil;
    if (valoriPredef) {
        p->FValoriPredef = *valoriPredef;
        p->BValPredef->show();
    } else {
        p->BValPredef->hide();
    }
    if (!parentName.isEmpty()) {
        p->FLastCoordsIndex = -1;
        for (int i = 0; i < int(p->FLastCoords.size()); ++i)
            if (p->FLastCoords[size_t(i)].Form.compare(parentName, Qt::CaseInsensitive) == 0) {
                x = p->FLastCoords[size_t(i)].X;
                y = p->FLastCoords[size_t(i)].Y;
                p->FLastCoordsIndex = i;
            }
        if (p->FLastCoordsIndex < 0) {
            p->FLastCoords.push_back({x, y, parentName});
            p->FLastCoordsIndex = int(p->FLastCoords.size()) - 1;
        }
    } else {
        if (p->FGlobalLastReset) {
            p->FGlobalLastReset = false;
            p->FGlobalLastX = x;
            p->FGlobalLastY = y;
        }
        x = p->FGlobalLastX;
        y = p->FGlobalLastY;
        p->FLastCoordsIndex = -1;
    }
    p->FParentForm = parentFrm;
    p->Unbind();
    p->MainFieldEdit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    p->Bind(dataSource, dataField);
    int left = x;
    int top = y;
    if (parentFrm) {
        left += parentFrm->x();
        top += parentFrm->y();
    }
    p->move(left, top);
    p->DataTextLabel->clear();
    p->OtherTextLabel->clear();
    const QStringList parts = dataText.split(QLatin1Char('|'));
    if (!parts.isEmpty()) p->DataTextLabel->setText(parts[0]);
    if (parts.size() > 1) p->OtherTextLabel->setText(parts[1]);
    p->FOnInfoText = procInfoText;
    p->SpeedB->setVisible(bool(procInfoText));
    p->FOnDblClickOtherText = onDblClickOtherText;
    p->OtherTextLabel->setFrameStyle(onDblClickOtherText ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    p->MainFieldEdit->setFocus();
    p->MainFieldEdit->selectAll();
    if (data::DataSet* set = dataSource ? dataSource->GetDataSet() : nullptr;
        set && set->State() != data::DataSetState::Edit && set->State() != data::DataSetState::Insert)
        set->Edit();
    p->SetCaption(formCaption.isEmpty() ? QStringLiteral("Introdu:") : formCaption);
    p->BOk->setVisible(!ActionRecorder.On);
    const data::Field* field = p->BoundField();
    p->MainFieldEdit->resize(EditWidth + (IsTimeStamp(field) ? 35 : 0), p->MainFieldEdit->height());
    p->OtherTextLabel->adjustSize();
    p->OtherTextLabel->move(p->MainFieldEdit->geometry().right() + 1 + 5, p->MainFieldEdit->y());
    if (p->BValPredef->isVisibleTo(p)) {
        const int after = p->OtherTextLabel->text().isEmpty() ? 0 : p->OtherTextLabel->width();
        p->BValPredef->move(p->MainFieldEdit->x() + p->MainFieldEdit->width() + after + 5, p->MainFieldEdit->y());
    }
    auto* form = qobject_cast<TQormForm*>(parentFrm);
    if (form) form->FBackgroundMoveEnabled = true;
    p->FBackFormStartDrag = false;
    if (ShowHook()) ShowHook()(*p);
    const int result = p->ShowModal();
    if (form) form->FBackgroundMoveEnabled = false;
    return result;
}

void TQormDataPanelFrm::showEvent(QShowEvent* event) {
    TQormTitleForm::showEvent(event);
    if (MainFieldEdit->isVisibleTo(this)) MainFieldEdit->setReadOnly(FNeeditabil);
    if (AutoInfoHook() && AutoInfoHook()() && SpeedB->isVisibleTo(this)) ShowInfo();
}

void TQormDataPanelFrm::StorePosition() {
    int x = this->x();
    int y = this->y();
    if (FParentForm) {
        x -= FParentForm->x();
        y -= FParentForm->y();
    }
    if (FLastCoordsIndex >= 0 && FLastCoordsIndex < int(FLastCoords.size())) {
        FLastCoords[size_t(FLastCoordsIndex)].X = x;
        FLastCoords[size_t(FLastCoordsIndex)].Y = y;
    } else {
        FGlobalLastX = x;
        FGlobalLastY = y;
    }
    FParentForm = nullptr;
    Unbind();
    DataTextLabel->clear();
    FLastCoordsIndex = -1;
}

void TQormDataPanelFrm::Confirm() {
    if (FFaraMinus) MainFieldEdit->setText(MainFieldEdit->text().remove(QLatin1Char('-')));
    QString text = MainFieldEdit->text();
    if (data::Field* field = BoundField()) {
        field->SetAsString(text);
        text = field->AsString();
    }
    if (text.isEmpty()) return;
    StorePosition();
    SetModalResult(ui::ModalResult::Ok);
}

void TQormDataPanelFrm::Escape() {
    StorePosition();
    SetModalResult(ui::ModalResult::Cancel);
}

void TQormDataPanelFrm::ShowInfo() {
    if (!SpeedB->isVisibleTo(this)) return;
    MText->clear();
    if (FOnInfoText) FOnInfoText(MText);
    MainFieldEdit->setFocus();
}

void TQormDataPanelFrm::ChoosePredefined() {
    TQormListDlg dlg;
    dlg.SetCaption(QStringLiteral("Selecteaza valoare predefinita"));
    dlg.SetSorted(true);
    for (const QString& value : FValoriPredef) dlg.Add(value);
    int index = 0;
    if (dlg.Count() != 1) index = dlg.Execute(BValPredef);
    if (index < 0 || index >= dlg.Count()) return;
    const QString chosen = dlg.Items(index)->Display;
    if (data::Field* field = BoundField()) field->SetAsString(chosen);
    MainFieldEdit->setText(chosen);
}

void TQormDataPanelFrm::BackFormStartDrag(const QPoint& screenPoint) {
    FBackFormStartDrag = true;
    FOrig = screenPoint;
    grabMouse();
}

void TQormDataPanelFrm::BackFormDrag(const QPoint& screenPoint) {
    if (!FBackFormStartDrag || !FParentForm) return;
    const QPoint delta = screenPoint - FOrig;
    FParentForm->move(FParentForm->pos() + delta);
    move(pos() + delta);
    FOrig = screenPoint;
}

void TQormDataPanelFrm::BackFormEndDrag() {
    FBackFormStartDrag = false;
    releaseMouse();
}

void TQormDataPanelFrm::mouseMoveEvent(QMouseEvent* event) {
    if (FBackFormStartDrag) BackFormDrag(event->globalPosition().toPoint());
    TQormTitleForm::mouseMoveEvent(event);
}

void TQormDataPanelFrm::mouseReleaseEvent(QMouseEvent* event) {
    if (FBackFormStartDrag) BackFormEndDrag();
    TQormTitleForm::mouseReleaseEvent(event);
}

void TQormDataPanelFrm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Escape();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Confirm();
            event->accept();
            return;
        case Qt::Key_F3:
            ShowInfo();
            event->accept();
            return;
        default:
            TQormTitleForm::keyPressEvent(event);
    }
}

bool TQormDataPanelFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MainFieldEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (FFaraMinus && text == QLatin1String("-")) return true;
        if (FFaraZecimale && text == QString(rtl::CurrentFormatSettings().DecimalSeparator)) return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            key->key() == Qt::Key_F3) {
            keyPressEvent(key);
            return true;
        }
    } else if ((watched == PMove || watched == PMove2) && event->type() == QEvent::MouseButtonDblClick) {
        Confirm();
        return true;
    } else if (watched == OtherTextLabel && FOnDblClickOtherText) {
        if (event->type() == QEvent::MouseButtonPress) {
            OtherTextLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            FOnDblClickOtherText();
            OtherTextLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            FOnDblClickOtherText();
            OtherTextLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        }
    }
    return TQormTitleForm::eventFilter(watched, event);
}

}  // namespace qox::forms
