#include "framework/ui/TradWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/Globals.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/TabCtrl.h"
#include "framework/ui/TouchButton.h"
#include "framework/ui/Texte.h"
#include "framework/ui/Traducere.h"
#include "platform/gui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

// The panel of buttons and the two memos under the label of the pick lists.
struct TradLayout {
    QTableWidget* grid;
    QPlainTextEdit* left;
    QPlainTextEdit* right;
    TQormGlassButton *ok, *cancel, *trad, *genLex;
};

TradLayout BuildLayout(TQormTitleForm* form) {
    auto* top = new TPanel(form);
    top->setObjectName(QStringLiteral("PButoane"));
    top->ShowCaption = false;
    top->resize(top->width(), 40);
    SetAlign(top, TAlign::alTop);
    TradLayout l{};
    l.cancel = StripGlassButton(top, "BCancel", TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    l.cancel->Cancel = true;
    l.ok = StripGlassButton(top, "BOk", TQormButtonKind::mkOK, ui::ModalResult::Ok);
    l.trad = StripGlassButton(top, "BTrad", TQormButtonKind::mkLupa, 0);
    l.genLex = StripGlassButton(top, "BGenLex", TQormButtonKind::mkLupa, 0);
    l.genLex->hide();
    auto* bottom = new TPanel(form);
    bottom->setObjectName(QStringLiteral("PMemo"));
    bottom->ShowCaption = false;
    bottom->resize(bottom->width(), 110);
    SetAlign(bottom, TAlign::alBottom);
    auto* label = new QLabel(QStringLiteral("Lista de alegere valori din coloana curenta"), bottom);
    label->setObjectName(QStringLiteral("LPickList"));
    label->resize(label->width(), 18);
    SetAlign(label, TAlign::alTop);
    l.left = new QPlainTextEdit(bottom);
    l.left->setObjectName(QStringLiteral("MemoRo"));
    l.left->setReadOnly(true);
    l.left->resize(300, l.left->height());
    SetAlign(l.left, TAlign::alLeft);
    l.right = new QPlainTextEdit(bottom);
    l.right->setObjectName(QStringLiteral("MemoT"));
    SetAlign(l.right, TAlign::alClient);
    l.grid = new QTableWidget(form);
    l.grid->setObjectName(QStringLiteral("Grid"));
    l.grid->verticalHeader()->hide();
    SetAlign(l.grid, TAlign::alClient);
    return l;
}

QString Joined(const QStringList& items) {
    return items.join(QLatin1Char('\n'));
}

// The value of (key, prop) in the file of `language`.
QString ReadIn(const QString& language, const QString& file, const QString& key, int prop, const QString& fallback) {
    const QString saved = CurrentLanguage;
    CurrentLanguage = language;
    TQormPersistenceTrad::SetPersistencePath(file);
    TQormPersistenceTrad::ReleaseReader();
    const QString value = TQormPersistenceTrad::GetReader().ReadValue(key, prop, fallback);
    TQormPersistenceTrad::ReleaseReader();
    CurrentLanguage = saved;
    return value;
}

// Texts that are no rows: empty, "...", whole numbers, "=", "%" and "-".
bool IsRowText(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("...") || text == QLatin1String("=") || text == QLatin1String("%") ||
        text == QLatin1String("-"))
        return false;
    bool number = false;
    text.trimmed().toLongLong(&number);
    return !number;
}

bool TeachesLexicon() {
    return LexiconOn && LocalLexicon() != nullptr;
}

// The lexicon of the current language, for the pre-fill.
TQormLexicon LoadLexicon() {
    return TQormLexicon(QStringLiteral("RO"), QStringLiteral("Lexicon_") + CurrentLanguage, false, false);
}

QString LexiconTranslation(const TQormLexicon& lexicon, const QString& text, const QString& current) {
    return lexicon.Has(text) ? lexicon.Find(text, text) : current;
}

const QString TypeNames[] = {QString(), QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral("Text"),
                             QStringLiteral("Grid"), QStringLiteral("Picklist"), QStringLiteral("Mesaje")};

}  // namespace

TQormTradTextFrm::TQormTradTextFrm(QWidget* formOwner, QWidget* owner) : TQormTitleForm(owner), FFormOwner(formOwner) {
    Build();
}

TQormTradTextFrm::TQormTradTextFrm(TTextModule* moduleOwner, QWidget* owner)
    : TQormTitleForm(owner), FModuleOwner(moduleOwner) {
    Build();
}

void TQormTradTextFrm::Build() {
    setObjectName(QStringLiteral("QormTradTextFrm"));
    SetCaption(QStringLiteral("Traducere texte"));
    SetTag(this, 990);
    resize(800, 560);
    const TradLayout l = BuildLayout(this);
    Grid = l.grid;
    MemoT = l.left;
    MemoTrad = l.right;
    BOk = l.ok;
    BCancel = l.cancel;
    BTrad = l.trad;
    BGenLex = l.genLex;
    Grid->setColumnCount(5);
    Grid->setHorizontalHeaderLabels({QStringLiteral("NrCrt"), QStringLiteral("Nume obiect"), QStringLiteral("Tip"),
                                     QStringLiteral("Text"), QStringLiteral("Traducere")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { ShowCurrent(); });
    connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (FShowing || column != 4 || row < 0 || row >= int(CD.size())) return;
        CD[size_t(row)].Trad = Grid->item(row, 4)->text();
        ShowCurrent();
    });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == 3) GridEditButtonClick(row);
    });
    connect(MemoTrad, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowing && Grid->currentRow() >= 0) SetTrad(Grid->currentRow(), MemoTrad->toPlainText());
    });
    connect(BTrad, &QAbstractButton::clicked, this, [this] { BTradClick(); });
    connect(BGenLex, &QAbstractButton::clicked, this, [] { GenerateLexicon(); });
}

void TQormTradTextFrm::AddRow(const QString& name, QObject* obj, int type, const QString& text, TTextModule* module) {
    if (name.isEmpty() || !IsRowText(text)) return;
    Row row;
    row.Name = name;
    row.Obj = obj;
    row.Module = module;
    row.Type = type;
    row.Text = text;
    row.TextOrig = text;
    CD.push_back(std::move(row));
}

void TQormTradTextFrm::Fill() {
    FFilled = true;
    CD.clear();
    ui::StartProgres(QStringLiteral("Pregatesc forma pentru traducere texte"), false);
    if (FModuleOwner) {
        FFormaName = FModuleOwner->Name();
        for (int i = 0; i < FModuleOwner->Count(); ++i)
            AddRow(FModuleOwner->Entry(i).Name(), nullptr, trText, FModuleOwner->Entry(i).Text());
    } else if (FFormOwner) {
        FFormaName = FFormOwner->objectName();
        if (FFormOwner->isWindow()) AddRow(FFormaName, FFormOwner, trCaption, FFormOwner->windowTitle());
        for (QObject* c : FFormOwner->findChildren<QObject*>()) {
            const QString name = c->objectName();
            if (auto* combo = qobject_cast<QComboBox*>(c)) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
                AddRow(name + QStringLiteral(".PickList"), c, trText, Joined(items));
            } else if (auto* check = qobject_cast<TQormCustomCheckBox*>(c)) {
                AddRow(name, c, trCaption, check->Caption());
            } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
                AddRow(name, c, trCaption, box->text());
            } else if (auto* group = qobject_cast<TQormCustomRadioGroup*>(c)) {
                AddRow(name, c, trText, Joined(group->Items()));
            } else if (auto* action = qobject_cast<QAction*>(c)) {
                AddRow(name, c, trCaption, action->text());
            } else if (auto* label = qobject_cast<QLabel*>(c)) {
                AddRow(name, c, trCaption, label->text());
            } else if (qobject_cast<QTableView*>(c)) {
                AddRow(name, c, trGrid, name);
            } else if (auto* sheet = qobject_cast<TQormTabSheet*>(c)) {
                AddRow(name, c, trCaption, sheet->Caption());
            } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
                // Radio buttons belong to their group's items.
                if (qobject_cast<QRadioButton*>(c) || qobject_cast<TQormRadioButton*>(c)) continue;
                AddRow(name, c, trCaption, button->text());
                AddRow(name, c, trHint, button->toolTip());
            }
        }
        if (qobject_cast<TQormMainWnd*>(FFormOwner) && !FFormaName.toUpper().startsWith(QLatin1String("ML")))
            for (TTextModule* module : {&MLCtrl32(), &Ml(), &Ml0(), &Ml1(), &Ml2(), &Ml3(), &Ml4(), &Ml5()})
                AddRow(module->Name(), nullptr, trModule, QStringLiteral("Mess"), module);
    }
    std::stable_sort(CD.begin(), CD.end(), [](const Row& a, const Row& b) { return a.Name < b.Name; });
    for (Row& row : CD) {
        if (row.Type == trGrid || row.Type == trModule) {
            row.Text = QStringLiteral("Press to translate");
            continue;
        }
        row.Text = ReadIn(QStringLiteral("RO"), FFormaName, row.Name, row.Type, row.TextOrig);
        if (TranslationActive()) row.Trad = ReadIn(CurrentLanguage, FFormaName, row.Name, row.Type, QString());
        row.TradOrig = row.Trad;
    }
    ui::StopProgres();
    ShowGrid();
}

void TQormTradTextFrm::ShowGrid() {
    FShowing = true;
    Grid->setRowCount(int(CD.size()));
    for (int r = 0; r < int(CD.size()); ++r) {
        const Row& row = CD[size_t(r)];
        const QString cells[] = {QString::number(r + 1), row.Name, TypeNames[std::clamp(row.Type, 0, 6)], row.Text,
                                 row.Trad};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != 4) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid->setItem(r, c, item);
        }
    }
    FShowing = false;
    if (!CD.empty()) Grid->setCurrentCell(0, 4);
    ShowCurrent();
}

void TQormTradTextFrm::ShowCurrent() {
    const int r = Grid->currentRow();
    FShowing = true;
    MemoT->setPlainText(r >= 0 && r < int(CD.size()) ? CD[size_t(r)].Text : QString());
    MemoTrad->setPlainText(r >= 0 && r < int(CD.size()) ? CD[size_t(r)].Trad : QString());
    FShowing = false;
}

void TQormTradTextFrm::SetTrad(int row, const QString& trad) {
    if (row < 0 || row >= int(CD.size())) return;
    CD[size_t(row)].Trad = trad;
    FShowing = true;
    if (QTableWidgetItem* item = Grid->item(row, 4)) item->setText(trad);
    FShowing = false;
}

void TQormTradTextFrm::GridEditButtonClick(int row) {
    if (row < 0 || row >= int(CD.size())) return;
    const Row& r = CD[size_t(row)];
    if (r.Type == trGrid && r.Obj) {
        EditCtrlTranslation(r.Obj);
    } else if (r.Type == trModule && r.Module) {
        EditModuleTranslation(r.Module);
    } else {
        MemoTrad->setFocus();
    }
}

void TQormTradTextFrm::BTradClick() {
    const TQormLexicon lexicon = LoadLexicon();
    for (int r = 0; r < int(CD.size()); ++r) {
        const Row& row = CD[size_t(r)];
        if (row.Type == trGrid || row.Type == trModule) continue;
        SetTrad(r, LexiconTranslation(lexicon, row.Text, row.Trad));
    }
    ShowCurrent();
}

void TQormTradTextFrm::SaveTranslations() {
    setEnabled(false);
    TQormPersistenceTrad::SetPersistencePath(FFormaName);
    TQormXMLControlWriterT& writer = TQormPersistenceTrad::GetWriter();
    for (const Row& row : CD) writer.WriteProperty(row.Name, row.Type, row.Trad);
    writer.Flush();
    TQormPersistenceTrad::ReleaseWriter();
    if (TeachesLexicon())
        for (const Row& row : CD)
            if (row.Trad != row.TradOrig) LocalLexicon()->Write(row.Text, row.Trad);
    setEnabled(true);
    if (FModuleOwner && FModuleOwner->Name().toUpper().startsWith(QLatin1String("ML")))
        TranslateTextModule(*FModuleOwner);
}

void TQormTradTextFrm::showEvent(QShowEvent* event) {
    if (!FFilled) Fill();
    TQormTitleForm::showEvent(event);
}

void TQormTradTextFrm::done(int result) {
    if (result == ui::ModalResult::Ok) SaveTranslations();
    TQormTitleForm::done(result);
}

TFrmTradGrid::TFrmTradGrid(QString formaName, QString gridOrigName, std::vector<TTradGridColumn>& columns,
                           QWidget* owner)
    : TQormTitleForm(owner), FFormaName(std::move(formaName)), FGridOrigName(std::move(gridOrigName)),
      FColumns(columns) {
    setObjectName(QStringLiteral("FrmTradGrid"));
    SetCaption(QStringLiteral("Grid translate"));
    SetTag(this, 990);
    const TradLayout l = BuildLayout(this);
    Grid = l.grid;
    MemoRo = l.left;
    MemoT = l.right;
    BOk = l.ok;
    BCancel = l.cancel;
    BTrad = l.trad;
    BGenLex = l.genLex;
    int width = 0;
    for (const TTradGridColumn& column : FColumns) width += column.Visible ? column.Width : 0;
    resize(std::max(width + 2 * 8, 300), 300);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) { GridSelectCell(column, row); });
    connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!FFilled || row < 0 || row > 1 || column < 0 || column >= int(FColumns.size())) return;
        CD[row][column] = Grid->item(row, column)->text();
    });
    connect(BTrad, &QAbstractButton::clicked, this, [this] { BTradClick(); });
    connect(BGenLex, &QAbstractButton::clicked, this, [] { GenerateLexicon(); });
    connect(MemoT, &QPlainTextEdit::textChanged, this, [this] { MemoTExit(); });
}

bool TFrmTradGrid::Translated(int column) const {
    const TTradGridColumn& c = FColumns[size_t(column)];
    return !c.Selector && c.FieldName.toUpper() != QLatin1String("AUTONUMBERING");
}

void TFrmTradGrid::Fill() {
    const int n = int(FColumns.size());
    for (QStringList& row : CD) row = QStringList(n, QString());
    for (QStringList& row : CDP) row = QStringList(n, QString());
    const QString language = CurrentLanguage;
    for (int c = 0; c < n; ++c) {
        if (!Translated(c)) continue;
        const TTradGridColumn& column = FColumns[size_t(c)];
        const QString titleKey = column.TitleButton ? FGridOrigName + QStringLiteral(".Button.") + column.FieldName
                                                    : FGridOrigName + QStringLiteral(".Title.") + column.FieldName;
        const QString title = column.TitleButton ? column.ButtonCaption : column.Title;
        const QString pickKey = FGridOrigName + QStringLiteral(".PickList.") + column.FieldName;
        CD[0][c] = ReadIn(QStringLiteral("RO"), FFormaName, titleKey, 1, title);
        CD[1][c] = TranslationActive() ? ReadIn(language, FFormaName, titleKey, 1, title) : title;
        CDP[2][c] = CD[1][c];
        if (column.HasPickList) {
            CDP[0][c] = ReadIn(QStringLiteral("RO"), FFormaName, pickKey, 3, Joined(column.PickList));
            CDP[1][c] = TranslationActive() ? ReadIn(language, FFormaName, pickKey, 3, Joined(column.PickList))
                                            : Joined(column.PickList);
            CDP[3][c] = CDP[1][c];
        }
    }
    ShowGrid();
    FFilled = true;
}

void TFrmTradGrid::ShowGrid() {
    const int n = int(FColumns.size());
    Grid->setColumnCount(n);
    Grid->setRowCount(2);
    for (int c = 0; c < n; ++c) {
        const TTradGridColumn& column = FColumns[size_t(c)];
        Grid->setHorizontalHeaderItem(c, new QTableWidgetItem(column.Selector ? QStringLiteral("Selector")
                                                                               : column.FieldName));
        Grid->setColumnWidth(c, column.Width);
        Grid->setColumnHidden(c, !column.Visible);
        for (int r = 0; r < 2; ++r) {
            auto* item = new QTableWidgetItem(CD[r][c]);
            if (!Translated(c)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid->setItem(r, c, item);
        }
    }
}

void TFrmTradGrid::GridSelectCell(int column, int row) {
    if (row < 0 || row > 1 || column < 0 || column >= int(FColumns.size())) return;
    LastField = column;
    const QSignalBlocker block(MemoT);
    MemoRo->setPlainText(CDP[0][column]);
    MemoT->setPlainText(CDP[1][column]);
}

void TFrmTradGrid::MemoTExit() {
    if (LastField < 0) return;
    CDP[0][LastField] = MemoRo->toPlainText();
    CDP[1][LastField] = MemoT->toPlainText();
}

void TFrmTradGrid::BTradClick() {
    const TQormLexicon lexicon = LoadLexicon();
    for (int c = 0; c < int(FColumns.size()); ++c) {
        if (!Translated(c)) continue;
        CD[1][c] = LexiconTranslation(lexicon, CD[0][c], CD[1][c]);
        if (FColumns[size_t(c)].HasPickList) CDP[1][c] = LexiconTranslation(lexicon, CDP[0][c], CDP[1][c]);
    }
    const QSignalBlocker block(Grid);
    for (int c = 0; c < int(FColumns.size()); ++c)
        if (QTableWidgetItem* item = Grid->item(1, c)) item->setText(CD[1][c]);
    if (LastField >= 0) GridSelectCell(LastField, 1);
}

void TFrmTradGrid::SaveTranslations() {
    MemoTExit();
    TQormPersistenceTrad::SetPersistencePath(FFormaName);
    TQormXMLControlWriterT& writer = TQormPersistenceTrad::GetWriter();
    for (int c = 0; c < int(FColumns.size()); ++c) {
        if (!Translated(c)) continue;
        TTradGridColumn& column = FColumns[size_t(c)];
        const QString title = CD[1][c];
        if (column.TitleButton) {
            writer.WriteProperty(FGridOrigName + QStringLiteral(".Button.") + column.FieldName, 1, title);
            column.ButtonCaption = title;
        }
        writer.WriteProperty(FGridOrigName + QStringLiteral(".Title.") + column.FieldName, 1, title);
        column.Title = title;
        if (TeachesLexicon() && title != CDP[2][c]) LocalLexicon()->Write(CD[0][c], title);
        if (column.HasPickList) {
            writer.WriteProperty(FGridOrigName + QStringLiteral(".PickList.") + column.FieldName, 3, CDP[1][c]);
            column.PickList = CDP[1][c].split(QLatin1Char('\n'));
            if (TeachesLexicon() && CDP[1][c] != CDP[3][c]) LocalLexicon()->Write(CDP[0][c], CDP[1][c]);
        }
    }
    writer.Flush();
    TQormPersistenceTrad::ReleaseWriter();
}

void TFrmTradGrid::showEvent(QShowEvent* event) {
    if (!FFilled) Fill();
    TQormTitleForm::showEvent(event);
}

void TFrmTradGrid::done(int result) {
    if (result == ui::ModalResult::Ok) SaveTranslations();
    TQormTitleForm::done(result);
}

std::function<void(TQormTradTextFrm&)>& TradTextFrmHook() {
    static std::function<void(TQormTradTextFrm&)> hook;
    return hook;
}

std::function<void(TFrmTradGrid&)>& TradGridHook() {
    static std::function<void(TFrmTradGrid&)> hook;
    return hook;
}

bool EditFormTranslation(QWidget* form) {
    TQormTradTextFrm window(form);
    if (TradTextFrmHook()) TradTextFrmHook()(window);
    return window.ShowModal() == ui::ModalResult::Ok;
}

bool EditModuleTranslation(TTextModule* module) {
    TQormTradTextFrm window(module);
    if (TradTextFrmHook()) TradTextFrmHook()(window);
    return window.ShowModal() == ui::ModalResult::Ok;
}

bool EditGridTranslation(const QString& formaName, const QString& gridName, std::vector<TTradGridColumn>& columns,
                         QWidget* owner) {
    TFrmTradGrid window(formaName, gridName, columns, owner);
    if (TradGridHook()) TradGridHook()(window);
    return window.ShowModal() == ui::ModalResult::Ok;
}

bool EditTableTranslation(QTableView* grid) {
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model) return false;
    std::vector<TTradGridColumn> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        TTradGridColumn column;
        column.Title = model->headerData(c, Qt::Horizontal).toString();
        const QVariant field = model->headerData(c, Qt::Horizontal, Qt::UserRole);
        column.FieldName = field.isValid() ? field.toString() : column.Title;
        column.Width = grid->columnWidth(c);
        column.Visible = !grid->isColumnHidden(c);
        columns.push_back(column);
    }
    QWidget* owner = grid->window();
    const bool form = qobject_cast<TQormForm*>(owner) != nullptr;
    const QString formaName = owner ? owner->objectName() : QString();
    if (!EditGridTranslation(formaName, form ? grid->objectName() : QString(), columns, owner)) return false;
    for (int c = 0; c < int(columns.size()) && c < model->columnCount(); ++c)
        model->setHeaderData(c, Qt::Horizontal, columns[size_t(c)].Title);
    return true;
}

}  // namespace qox::forms
