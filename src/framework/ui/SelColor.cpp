#include "framework/ui/SelColor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLoggingCategory>
#include <optional>

#include "framework/ui/ColorNames.h"
#include "framework/ui/Globals.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/MemTable.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

Q_LOGGING_CATEGORY(paletteLog, "qox.ui.palette")

namespace {

#include "framework/ui/Palette.inc"

QString PalettePath(const QString& name = QStringLiteral("Colors.dat")) {
    return rtl::ProgramFilePath(name);
}

// The palette as the storage keeps it: C1 .. C20 and Cod, twelve rows.
void Store(const TPalette& palette, const QString& path) {
    data::MemTable table;
    for (int c = 1; c <= 20; ++c)
        table.GetFieldDefs().push_back({QStringLiteral("C%1").arg(c), data::FieldType::Integer});
    table.GetFieldDefs().push_back({QStringLiteral("Cod"), data::FieldType::Integer});
    table.CreateDataSet();
    for (int r = 0; r < 12; ++r) {
        QVariantList values;
        for (int c = 0; c < 20; ++c) values << palette[size_t(r)][size_t(c)];
        values << r;
        table.AppendRecord(values);
    }
    table.SaveToFile(path);
}

std::optional<TPalette> Load(const QString& path) {
    if (!QFile::exists(path)) return std::nullopt;
    try {
        data::MemTable table;
        table.LoadFromFile(path);
        if (!table.FindField(QStringLiteral("Cod"))) throw std::runtime_error("no Cod");
        TPalette palette = BuiltIn;
        for (table.First(); !table.Eof(); table.Next()) {
            const int row = table.FieldByName(QStringLiteral("Cod")).AsInteger();
            if (row < 0 || row >= 12) continue;
            for (int c = 0; c < 20; ++c) {
                const data::Field* field = table.FindField(QStringLiteral("C%1").arg(c + 1));
                TColor value = field ? field->AsInteger() : BuiltIn[size_t(row)][size_t(c)];
                if (value == 0) value = 1;
                palette[size_t(row)][size_t(c)] = value;
            }
        }
        return palette;
    } catch (...) {
        qCWarning(paletteLog) << path << "is no palette; the built-in palette is used";
        return std::nullopt;
    }
}

TColor ContrastText(TColor c) {
    if (IsSystemColor(c)) return clBlack;
    const TColor rgb = ColorToRGB(c);
    return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) <= 382.5 ? clWhite : clBlack;
}

}  // namespace

const TPalette& BuiltInPalette() {
    return BuiltIn;
}

std::optional<TColor> PastedColor(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    if (text.startsWith(QLatin1Char('#'))) {
        QString digits = text.mid(1);
        while (digits.size() < 6) digits.prepend(QLatin1Char('0'));
        const QString bgr = digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
        const quint32 value = bgr.toUInt(&ok, 16);
        return ok ? std::optional<TColor>(TColor(value)) : std::nullopt;
    }
    if (text.startsWith(QLatin1Char('$'))) {
        const quint32 value = text.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<TColor>(TColor(value)) : std::nullopt;
    }
    const int value = text.toInt(&ok);
    return ok ? std::optional<TColor>(value) : std::nullopt;
}

TESelColor::TESelColor(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("ESelColor"));
    SetCaption(QStringLiteral("Alege culoare din paleta cu dublu click de mouse:"));
    SetTag(this, 990);
    SetColor(clGray);
    resize(480, 261);
    setMinimumSize(325, 244);
    setMaximumHeight(600);
    auto* strip = new TPanel(this);
    strip->setObjectName(QStringLiteral("PButoane"));
    strip->ShowCaption = false;
    strip->resize(strip->width(), 45);
    SetAlign(strip, TAlign::alTop);
    BClose = new TQormGlassButton(strip);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->SetKind(TQormButtonKind::mkXRosu);
    BClose->SetModalResult(8);
    BClose->Cancel = true;
    BClose->resize(40, 40);
    SetAlign(BClose, TAlign::alRight);
    BColor = new TQormGlassButton(strip);
    BColor->setObjectName(QStringLiteral("BColor"));
    BColor->SetCaption(QStringLiteral("Culoare curenta"));
    BColor->setToolTip(QStringLiteral("Culoare celula curenta"));
    BColor->SetModalResult(ui::ModalResult::Ok);
    BColor->resize(110, 40);
    SetAlign(BColor, TAlign::alRight);
    GCulori = new QTableWidget(12, 20, this);
    GCulori->setObjectName(QStringLiteral("GCulori"));
    GCulori->horizontalHeader()->hide();
    GCulori->verticalHeader()->hide();
    GCulori->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GCulori->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SetAlign(GCulori, TAlign::alClient);
    connect(GCulori, &QTableWidget::currentCellChanged, this, [this] { Refresh(); });
    connect(GCulori, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        LastCuloare = Cell(r, c);
        SetCell(r, c, ChooseColorDlg(Cell(r, c), this));
        Refresh();
    });
    BColor->OnClick = [this](QObject*) { Culoare = ChosenColor(); };
    LoadPalette();
}

TESelColor::~TESelColor() {
    SavePalette();
}

void TESelColor::LoadPalette() {
    const std::optional<TPalette> loaded = Load(PalettePath());
    FPalette = loaded ? *loaded : BuiltIn;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 20; ++c) SetCell(r, c, FPalette[size_t(r)][size_t(c)]);
}

void TESelColor::SetCell(int row, int col, TColor color) {
    FPalette[size_t(row)][size_t(col)] = color;
    auto* item = GCulori->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        GCulori->setItem(row, col, item);
    }
    item->setBackground(ToQColor(color));
}

void TESelColor::ShowColor(TColor start) {
    if (start == 0) start = 1;
    int row = 11, col = 0;
    bool found = false;
    for (int r = 0; r < 12 && !found; ++r)
        for (int c = 0; c < 20 && !found; ++c)
            if (FPalette[size_t(r)][size_t(c)] == start) {
                row = r;
                col = c;
                found = true;
            }
    GCulori->setCurrentCell(row, col);
    WindowColor = start;
    SetColor(start);
}

void TESelColor::Refresh() {
    try {
        const int r = GCulori->currentRow();
        const int c = GCulori->currentColumn();
        if (r < 0 || c < 0) return;
        const TColor value = Cell(r, c);
        if (value == WindowColor) return;
        WindowColor = value;
        SetColor(value);
        if (TitleBar()) {
            TitleBar()->SetStartColor(value);
            TitleBar()->SetEndColor(value);
            TitleBar()->SetTitleColor(ContrastText(value));
        }
    } catch (...) {
    }
}

void TESelColor::PasteText(const QString& text) {
    int row = std::max(0, GCulori->currentRow());
    int col = std::max(0, GCulori->currentColumn());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (col >= 20) break;
        if (line.trimmed().isEmpty()) continue;
        const std::optional<TColor> color = PastedColor(line);
        if (!color) continue;
        LastCuloare = Cell(row, col);
        SetCell(row, col, *color);
        if (++row >= 12) {
            row = 0;
            ++col;
        }
    }
}

void TESelColor::ResetPalette() {
    Store(FPalette, PalettePath(QStringLiteral("LastColors.dat")));
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 20; ++c) SetCell(r, c, BuiltIn[size_t(r)][size_t(c)]);
}

void TESelColor::UndoReset() {
    if (const std::optional<TPalette> last = Load(PalettePath(QStringLiteral("LastColors.dat"))))
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 20; ++c) SetCell(r, c, (*last)[size_t(r)][size_t(c)]);
}

TColor TESelColor::ChosenColor() const {
    return WindowColor == 1 ? 0 : WindowColor;
}

void TESelColor::SavePalette() {
    try {
        const QString path = PalettePath();
        const QString backup = path + QStringLiteral("$$");
        if (QFile::exists(path)) {
            QFile::remove(backup);
            QFile::rename(path, backup);
        }
        Store(FPalette, path);
    } catch (...) {
        qCWarning(paletteLog) << "Colors.dat not saved";
    }
}

void TESelColor::DoShow() {
    TQormTitleForm::DoShow();
    ShowColor(Culoare);
    if (!Titlu.isEmpty()) SetCaption(Titlu + QStringLiteral(" - ") + Caption());
}

std::function<void(TESelColor&)>& SelColorHook() {
    static std::function<void(TESelColor&)> hook;
    return hook;
}

TColor ExecuteSelColor(TColor color, const QString& title) {
    TESelColor selector(nullptr);
    selector.Culoare = color;
    selector.Titlu = title;
    if (SelColorHook()) SelColorHook()(selector);
    return selector.ShowModal() == ui::ModalResult::Ok ? selector.Culoare : color;
}

TColor SelectColorDlg(TColor color) {
    if (EditFormClosed) return color;
    const TColor result = ExecuteSelColor(color);
    EditFormClosed = false;
    return result;
}

TFrmGetColor::TFrmGetColor(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("FrmGetColor"));
    SetCaption(QStringLiteral("       Alege culoarea"));
    resize(195, 258);
    ColorBox = new QComboBox(this);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    for (int i = 0; i < NamedColorCount; ++i)
        ColorBox->addItem(QString::fromLatin1(NamedColor(i).Name), NamedColor(i).Value);
    SetBounds(ColorBox, 8, 40, 179, 22);
    ColorGrid = new QTableWidget(4, 4, this);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    ColorGrid->horizontalHeader()->hide();
    ColorGrid->verticalHeader()->hide();
    const TColor sixteen[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    for (int i = 0; i < 16; ++i) {
        auto* item = new QTableWidgetItem;
        item->setBackground(ToQColor(sixteen[i]));
        item->setData(Qt::UserRole, sixteen[i]);
        ColorGrid->setItem(i / 4, i % 4, item);
    }
    SetBounds(ColorGrid, 8, 70, 179, 180);
    connect(ColorBox, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Choose(ColorBox->itemData(index).toInt()); });
    connect(ColorGrid, &QTableWidget::cellClicked, this,
            [this](int r, int c) { Choose(ColorGrid->item(r, c)->data(Qt::UserRole).toInt()); });
}

void TFrmGetColor::Choose(TColor color) {
    ColorValue = color;
    ColorName = ColorToNameStr(color);
    SetModalResult(ui::ModalResult::Ok);
}

}  // namespace qox::forms
