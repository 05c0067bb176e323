#include "framework/ui/ActiveBrd.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/FileDialogs.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/SelColor.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Color.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

namespace {

TPanel* Band(QWidget* parent, const char* name, int height) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->ShowCaption = false;
    panel->resize(panel->width(), height);
    SetAlign(panel, TAlign::alTop);
    return panel;
}

QLabel* TextLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    return label;
}

QPushButton* Button(QWidget* parent, const QString& text, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(at);
    return b;
}

void Paint(QWidget* w, TColor color) {
    gui::SetColor(w, color);
    w->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(ToQColor(color).name()));
}

int Cut10(int value) {
    return value / 10 * 10;
}

}  // namespace

const QList<TColor>& TFrmActiveBrd::SwatchColors() {
    static const QList<TColor> colors{RGB(0xEA, 0x5A, 0x46), RGB(0xF2, 0x99, 0x8C), RGB(0xEF, 0xB6, 0x5F),
                                      RGB(0xAE, 0xD6, 0x36), RGB(0x55, 0xBD, 0x91), clOther,
                                      RGB(0x4E, 0x9C, 0xC7), RGB(0x8A, 0x89, 0xB8), RGB(0x5C, 0x5B, 0x99)};
    return colors;
}

TFrmActiveBrd::TFrmActiveBrd(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmActiveBrd"));
    SetCaption(QStringLiteral("ActiveBoard Inspector"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(473, 541);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    PTop = Band(this, "PTop", 70);
    TextLabel(PTop, QStringLiteral("Actiune"), 8, 8);
    eActiune = new QLineEdit(PTop);
    eActiune->setObjectName(QStringLiteral("eActiune"));
    eActiune->setReadOnly(true);
    eActiune->setGeometry(80, 6, 250, 22);
    TextLabel(PTop, QStringLiteral("Comanda"), 8, 38);
    eComanda = new QLineEdit(PTop);
    eComanda->setObjectName(QStringLiteral("eComanda"));
    eComanda->setGeometry(80, 36, 250, 22);
    BBrowse = new TQormGlassButton(PTop);
    BBrowse->setObjectName(QStringLiteral("BBrowse"));
    BBrowse->SetKind(TQormButtonKind::mkLupa);
    BBrowse->setGeometry(334, 34, 26, 26);
    BAct = new TQormGlassButton(PTop);
    BAct->setObjectName(QStringLiteral("BAct"));
    BAct->SetKind(TQormButtonKind::mkSagDown);
    BAct->setGeometry(334, 4, 26, 26);
    BDel = new TQormGlassButton(PTop);
    BDel->setObjectName(QStringLiteral("BDel"));
    BDel->setText(QStringLiteral("Del"));
    BDel->setGeometry(364, 4, 40, 26);

    PMidle = Band(this, "PMidle", 150);
    eAlign = new TQormRadioGroup(PMidle);
    eAlign->setObjectName(QStringLiteral("eAlign"));
    eAlign->SetItems({QStringLiteral("Text Sus"), QStringLiteral("Text Centru"), QStringLiteral("Text Jos")});
    eAlign->setGeometry(8, 6, 120, 80);
    eUmbra = new TQormActiveCheckBox(PMidle);
    eUmbra->setObjectName(QStringLiteral("eUmbra"));
    eUmbra->SetCaption(QStringLiteral("Umbra text"));
    eUmbra->setGeometry(8, 92, 120, 20);
    eText = new QPlainTextEdit(PMidle);
    eText->setObjectName(QStringLiteral("eText"));
    eText->setGeometry(136, 6, 250, 136);
    BFont = Button(PMidle, QStringLiteral("Font"), QRect(392, 6, 70, 26));
    BFont->setObjectName(QStringLiteral("BFont"));

    PBott = Band(this, "PBott", 260);
    eColor = Button(PBott, QStringLiteral("Culoare"), QRect(8, 6, 80, 26));
    eColor->setObjectName(QStringLiteral("eColor"));
    for (int i = 0; i < SwatchColors().size(); ++i) {
        auto* swatch = Button(PBott, QString(), QRect(96 + i * 22, 8, 20, 20));
        swatch->setObjectName(QStringLiteral("Swatch%1").arg(i + 1));
        Paint(swatch, SwatchColors()[i]);
        connect(swatch, &QPushButton::clicked, this, [this, i] { TakeColor(SwatchColors()[i]); });
        Swatches << swatch;
    }
    TextLabel(PBott, QStringLiteral("Forma"), 8, 42);
    eShape = new QComboBox(PBott);
    eShape->setObjectName(QStringLiteral("eShape"));
    eShape->addItems({QStringLiteral("Dreptunghi"), QStringLiteral("Dreptunghi rotunjit"), QStringLiteral("Circular "),
                      QStringLiteral("Linie N-S"), QStringLiteral("Linie E-V "), QStringLiteral("Linie NV-SE "),
                      QStringLiteral("Linie NE-SV"), QStringLiteral("Chenar"), QStringLiteral("Legatura N-S"),
                      QStringLiteral("Legatura S-N"), QStringLiteral("Legatura E-V"), QStringLiteral("Legatura V-E")});
    eShape->setGeometry(60, 40, 170, 22);
    eIs3D = new TQormActiveCheckBox(PBott);
    eIs3D->setObjectName(QStringLiteral("eIs3D"));
    eIs3D->SetCaption(QStringLiteral("3D"));
    eIs3D->setGeometry(240, 40, 60, 22);

    auto numeric = [this](QWidget* parent, const char* name, const QString& caption, int x, int y) {
        TextLabel(parent, caption, x, y + 3);
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setGeometry(x + 60, y, 50, 22);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { ValueChanged(edit); });
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { ValueChanged(edit); });
        return edit;
    };
    auto arrows = [this](QWidget* parent, QLineEdit* edit, int x, int y, bool vertical) {
        auto* minus = Button(parent, vertical ? QStringLiteral("^") : QStringLiteral("<"), QRect(x, y, 20, 22));
        auto* plus = Button(parent, vertical ? QStringLiteral("v") : QStringLiteral(">"), QRect(x + 22, y, 20, 22));
        minus->setObjectName(edit->objectName() + QStringLiteral("Minus"));
        plus->setObjectName(edit->objectName() + QStringLiteral("Plus"));
        connect(minus, &QPushButton::clicked, this, [this, edit] { Step(edit, -10); });
        connect(plus, &QPushButton::clicked, this, [this, edit] { Step(edit, 10); });
    };
    PPos = new TPanel(PBott);
    PPos->setObjectName(QStringLiteral("PPos"));
    static_cast<TPanel*>(PPos)->ShowCaption = false;
    PPos->setGeometry(8, 70, 230, 60);
    eLeft = numeric(PPos, "eLeft", QStringLiteral("Stanga"), 4, 4);
    arrows(PPos, eLeft, 170, 4, false);
    eTop = numeric(PPos, "eTop", QStringLiteral("Sus"), 4, 32);
    arrows(PPos, eTop, 170, 32, true);
    eWidth = numeric(PBott, "eWidth", QStringLiteral("Latime"), 246, 74);
    arrows(PBott, eWidth, 412, 74, false);
    eHeight = numeric(PBott, "eHeight", QStringLiteral("Inaltime"), 246, 102);
    arrows(PBott, eHeight, 412, 102, true);
    TextLabel(PBott, QStringLiteral("Muta"), 8, 140);
    const struct {
        const char* text;
        int dx, dy;
    } moves[] = {{"<", -10, 0}, {">", 10, 0}, {"^", 0, -10}, {"v", 0, 10}};
    for (int i = 0; i < 4; ++i) {
        auto* b = Button(PBott, QString::fromLatin1(moves[i].text), QRect(60 + i * 24, 136, 22, 22));
        b->setObjectName(QStringLiteral("BMuta%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, m = moves[i]] { Move(m.dx, m.dy); });
    }
    PAll = new TPanel(PBott);
    PAll->setObjectName(QStringLiteral("PAll"));
    static_cast<TPanel*>(PAll)->SetCaption(QStringLiteral("Pozitionare grup"));
    PAll->setGeometry(8, 166, 450, 88);
    TextLabel(PAll, QStringLiteral("orizontala"), 4, 24);
    TextLabel(PAll, QStringLiteral("verticala"), 4, 54);
    const char* groupButtons[] = {"stanga", "dreapta", "centrate", "sus", "jos", "centrate"};
    for (int i = 0; i < 6; ++i) {
        auto* b = Button(PAll, QString::fromLatin1(groupButtons[i]), QRect(80 + (i % 3) * 84, i < 3 ? 20 : 50, 80, 24));
        b->setObjectName(QStringLiteral("BAlign%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { AlignGroup(i); });
    }
    for (int i = 0; i < 2; ++i) {
        auto* b = Button(PAll, QStringLiteral("echidistante"), QRect(332, i == 0 ? 20 : 50, 100, 24));
        b->setObjectName(QStringLiteral("BEchidistant%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Echidistant(i == 0); });
    }
    PAll->hide();

    auto* count = Band(this, "PCountBar", 30);
    PCount = new QLabel(count);
    PCount->setObjectName(QStringLiteral("PCount"));
    PCount->setGeometry(8, 6, 200, 20);
    BUnic = Button(count, QStringLiteral("Configurare obiect unic"), QRect(210, 3, 120, 24));
    BUnic->setObjectName(QStringLiteral("BUnic"));
    BMulti = Button(count, QStringLiteral("Configurare MultiSelect"), QRect(332, 3, 120, 24));
    BMulti->setObjectName(QStringLiteral("BMulti"));
    for (QPushButton* b : {BUnic, BMulti}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    BUnic->setChecked(true);
    BClose = Button(count, QStringLiteral("x"), QRect(454, 3, 16, 24));
    BClose->setObjectName(QStringLiteral("BClose"));

    connect(BUnic, &QPushButton::clicked, this, [this] { BUnicClick(); });
    connect(BMulti, &QPushButton::clicked, this, [this] { BMultiClick(); });
    connect(BClose, &QPushButton::clicked, this, [this] {
        Nod = nullptr;
        FirstSelected = nullptr;
        close();
    });
    connect(eComanda, &QLineEdit::textChanged, this, [this] { ValueChanged(eComanda); });
    connect(eText, &QPlainTextEdit::textChanged, this, [this] { ValueChanged(eText); });
    connect(eShape, &QComboBox::currentIndexChanged, this, [this] { ValueChanged(eShape); });
    connect(eIs3D, &QAbstractButton::clicked, this, [this] { ValueChanged(eIs3D); });
    connect(eUmbra, &QAbstractButton::clicked, this, [this] { ValueChanged(eUmbra); });
    eAlign->OnClick = [this](QObject*) { ValueChanged(eAlign); };
    connect(eColor, &QPushButton::clicked, this, [this] {
        const TColor chosen = ExecuteSelColor(ColorOf(eColor));
        Paint(eColor, chosen);
        ValueChanged(eColor);
    });
    connect(BFont, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, BFont->font(), this);
        if (!ok) return;
        BFont->setFont(chosen);
        ValueChanged(BFont);
    });
    connect(BBrowse, &QAbstractButton::clicked, this, [this] {
        QString name = eComanda->text();
        if (OpenFileDlg(QStringLiteral(" |*.*"), name)) eComanda->setText(name);
    });
    connect(BAct, &QAbstractButton::clicked, this, [this] {
        if (!Nod) return;
        Nod->ChooseAction(BAct);
        const bool was = DoUpdate;
        DoUpdate = false;
        eActiune->setText(Nod->Action() ? Nod->Action()->objectName() : QString());
        eComanda->setText(Nod->Command());
        eText->setPlainText(QString(Nod->Text()).replace(QLatin1Char('#'), QLatin1Char('\n')));
        DoUpdate = was;
        Nod->Repaint();
    });
    connect(BDel, &QAbstractButton::clicked, this, [this] {
        if (!Nod) return;
        Nod->SetAction(nullptr);
        eActiune->clear();
        eComanda->clear();
    });
}

bool TFrmActiveBrd::MultiSelect() const {
    return BMulti->isChecked();
}

void TFrmActiveBrd::BUnicClick() {
    BUnic->setChecked(true);
    PPos->show();
    PAll->hide();
}

void TFrmActiveBrd::BMultiClick() {
    BMulti->setChecked(true);
    PAll->show();
    PPos->hide();
}

QList<TBoardItem*> TFrmActiveBrd::Selected() const {
    QList<TBoardItem*> selected;
    for (TBoardItem* item : Coll)
        if (item && item->Selectat()) selected << item;
    return selected;
}

QList<TBoardItem*> TFrmActiveBrd::Targets() const {
    if (MultiSelect()) return Selected();
    return Nod ? QList<TBoardItem*>{Nod} : QList<TBoardItem*>{};
}

void TFrmActiveBrd::SetPCountCaption(int cate) {
    PCount->setText(QString::number(cate) + QStringLiteral(" (obiecte selectate)"));
}

void TFrmActiveBrd::Init(TBoardItem* aNod, const QList<TBoardItem*>& aColl) {
    DoUpdate = false;
    Coll = aColl;
    Nod = aNod;
    FirstSelected = aNod;
    SetPCountCaption(int(Selected().size()));
    for (QWidget* panel : {PTop, PMidle, PBott}) panel->setEnabled(Nod != nullptr);
    if (!Nod) {
        eActiune->clear();
        eComanda->clear();
        eText->clear();
        Paint(eColor, 0);
        for (QLineEdit* e : {eLeft, eTop, eWidth, eHeight}) e->clear();
    } else {
        ShowObject();
    }
    DoUpdate = true;
}

void TFrmActiveBrd::ShowObject() {
    eActiune->setText(Nod->Action() ? Nod->Action()->objectName() : QString());
    eComanda->setText(Nod->Command());
    eText->setPlainText(QString(Nod->Text()).replace(QLatin1Char('#'), QLatin1Char('\n')));
    Paint(eColor, Nod->EnabledColor());
    gui::SetColor(eText, Nod->EnabledColor());
    BFont->setFont(Nod->Font());
    eText->setFont(Nod->Font());
    SetFontColor(eText, Nod->FontColor());
    eShape->setCurrentIndex(Nod->Shape());
    eIs3D->SetChecked(Nod->Is3D());
    eUmbra->SetChecked(Nod->IsShadow());
    eAlign->SetItemIndex(Nod->IsTxtBottom() ? 2 : Nod->IsTxtTop() ? 0 : 1);
    const QRect r = Nod->Bounds();
    eLeft->setText(QString::number(Cut10(r.x())));
    eTop->setText(QString::number(Cut10(r.y())));
    eWidth->setText(QString::number(Cut10(r.width())));
    eHeight->setText(QString::number(Cut10(r.height())));
}

void TFrmActiveBrd::ValueChanged(QObject* sender) {
    if (!DoUpdate) return;
    const QList<TBoardItem*> targets = Targets();
    QString commandName;
    for (TBoardItem* o : targets) {
        o->IncABOObjChanges();
        if (sender == eComanda) {
            o->SetCommand(eComanda->text());
            if (!eComanda->text().isEmpty()) o->SetAction(nullptr);
            if (o == Nod || targets.size() == 1) eActiune->setText(o->Action() ? o->Action()->objectName() : QString());
            if (!eComanda->text().isEmpty()) commandName = QFileInfo(eComanda->text()).completeBaseName();
        } else if (sender == eText) {
            o->SetText(eText->toPlainText());
        } else if (sender == eColor) {
            o->SetEnabledColor(ColorOf(eColor));
            gui::SetColor(eText, ColorOf(eColor));
        } else if (sender == BFont) {
            o->SetFont(BFont->font(), FontColorOf(BFont));
            eText->setFont(BFont->font());
        } else if (sender == eShape) {
            o->SetShape(eShape->currentIndex());
            if (eShape->currentIndex() > 2) o->SetIs3D(false);
        } else if (sender == eIs3D) {
            o->SetIs3D(eIs3D->Checked());
        } else if (sender == eUmbra) {
            o->SetIsShadow(eUmbra->Checked());
        } else if (sender == eAlign) {
            o->SetTextPlace(eAlign->ItemIndex() == 0, eAlign->ItemIndex() == 2);
        } else if (auto* edit = qobject_cast<QLineEdit*>(sender); edit && (edit == eLeft || edit == eTop ||
                                                                          edit == eWidth || edit == eHeight)) {
            bool ok = false;
            const int value = edit->text().toInt(&ok);
            if (ok) {
                QRect r = o->Bounds();
                if (edit == eLeft) r.moveLeft(value);
                else if (edit == eTop) r.moveTop(value);
                else if (edit == eWidth) r.setWidth(value);
                else r.setHeight(value);
                o->SetBounds(r);
            }
        }
        o->Repaint();
    }
    if (!commandName.isEmpty()) eText->setPlainText(commandName);
}

void TFrmActiveBrd::Step(QLineEdit* edit, int delta) {
    edit->setText(QString::number(std::max(0, edit->text().toInt() + delta)));
}

void TFrmActiveBrd::TakeColor(TColor color) {
    Paint(eColor, color);
    ValueChanged(eColor);
}

void TFrmActiveBrd::Move(int dx, int dy) {
    if (!DoUpdate) return;
    for (TBoardItem* o : Targets()) {
        o->SetBounds(o->Bounds().translated(dx, dy));
        o->Repaint();
    }
}

void TFrmActiveBrd::AlignGroup(int how) {
    if (!MultiSelect() || !FirstSelected) return;
    const QRect f = FirstSelected->Bounds();
    const int reference[] = {f.x(), f.x() + f.width(), f.x() + f.width() / 2,
                             f.y(), f.y() + f.height(), f.y() + f.height() / 2};
    const int ref = reference[how];
    for (TBoardItem* o : Selected()) {
        QRect r = o->Bounds();
        switch (how) {
            case 0: r.moveLeft(ref); break;
            case 1: r.moveLeft(ref - r.width()); break;
            case 2: r.moveLeft(ref - r.width() / 2); break;
            case 3: r.moveTop(ref); break;
            case 4: r.moveTop(ref - r.height()); break;
            default: r.moveTop(ref - r.height() / 2); break;
        }
        o->SetBounds(r);
        o->IncABOObjChanges();
        o->Repaint();
    }
}

void TFrmActiveBrd::Echidistant(bool horizontal) {
    if (!MultiSelect() || !DoUpdate) return;
    const QList<TBoardItem*> selected = Selected();
    if (Coll.size() <= 2 || selected.size() < 2) return;
    auto start = [horizontal](TBoardItem* o) { return horizontal ? o->Bounds().x() : o->Bounds().y(); };
    auto extent = [horizontal](TBoardItem* o) { return horizontal ? o->Bounds().width() : o->Bounds().height(); };
    TBoardItem* first = selected.first();
    TBoardItem* last = selected.first();
    int sum = 0;
    for (TBoardItem* o : selected) {
        if (start(o) < start(first)) first = o;
        if (start(o) > start(last)) last = o;
        sum += extent(o);
    }
    const int gap = (start(last) + extent(last) - start(first) - sum) / int(selected.size() - 1);
    first->BringToFront();
    TBoardItem* previous = first;
    for (TBoardItem* o : selected) {
        if (o == first) continue;
        o->IncABOObjChanges();
        QRect r = o->Bounds();
        const int at = start(previous) + extent(previous) + gap;
        if (horizontal) r.moveLeft(at);
        else r.moveTop(at);
        o->SetBounds(r);
        o->BringToFront();
        o->Repaint();
        previous = o;
    }
}

void TFrmActiveBrd::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetPCountCaption(int(Selected().size()));
    TQormTitleForm::changeEvent(event);
}

}  // namespace qox::forms
