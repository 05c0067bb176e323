#include "framework/ui/ColorNames.h"

#include <QColorDialog>
#include <algorithm>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

#include "platform/gui/Controls.h"
#include "platform/rtl/ProgramFolder.h"

namespace qox::forms {

Q_LOGGING_CATEGORY(colorLog, "qox.ui.colors")

namespace {

#include "framework/ui/ColorTable.inc"

// ColorFromName and ColorToName leave out the last row (clImplicitT).
constexpr int SearchedRows = NamedColorCount - 1;

const QString CustomColorsFile = QStringLiteral("MyColors.dat");

QString HexText(TColor color) {
    return QStringLiteral("$") + QString::number(quint32(color), 16).toUpper();
}

}  // namespace

const TNamedColor& NamedColor(int index) {
    return NamedColorTable[std::clamp(index, 0, NamedColorCount - 1)];
}

TColor ColorFromName(const QString& name) {
    if (name.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const quint32 value = name.mid(1).toUInt(&ok, 16);
        return ok ? TColor(value) : gui::clWhite;
    }
    for (int i = 0; i < SearchedRows; ++i)
        if (name.compare(QLatin1String(NamedColorTable[i].Name), Qt::CaseInsensitive) == 0)
            return NamedColorTable[i].Value;
    return gui::clWhite;
}

QString ColorToName(TColor color) {
    for (int i = 0; i < SearchedRows; ++i)
        if (NamedColorTable[i].Value == color) return QString::fromLatin1(NamedColorTable[i].Name);
    return HexText(color);
}

bool IdentToNamedColor(const QString& ident, TColor& color) {
    for (const TNamedColor& row : NamedColorTable)
        if (ident.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0) {
            color = row.Value;
            return true;
        }
    return false;
}

bool NamedColorToIdent(TColor color, QString& ident) {
    for (const TNamedColor& row : NamedColorTable)
        if (row.Value == color) {
            ident = QString::fromLatin1(row.Name);
            return true;
        }
    return false;
}

QStringList CustomColorLines() {
    QStringList lines;
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const QColor c = QColorDialog::customColor(i);
        if (!c.isValid() || c == Qt::white) continue;
        lines << QStringLiteral("Color%1=%2").arg(QChar('A' + i),
                                                  QStringLiteral("%1").arg(quint32(gui::FromQColor(c)), 6, 16, QLatin1Char('0')).toUpper());
    }
    return lines;
}

void LoadCustomColors(const QStringList& lines) {
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        bool ok = eq > 0 && key.size() == 6 && key.startsWith(QLatin1String("Color"), Qt::CaseInsensitive);
        const int index = ok ? key.back().toUpper().unicode() - 'A' : -1;
        const quint32 value = line.mid(eq + 1).trimmed().toUInt(&ok, 16);
        if (!ok || index < 0 || index >= QColorDialog::customCount() || value > 0xFFFFFF) {
            qCWarning(colorLog) << "MyColors.dat: line left out:" << line;
            continue;
        }
        QColorDialog::setCustomColor(index, gui::ToQColor(TColor(value)));
    }
}

TColor ExecuteColorDialog(TColor start, QWidget* parent) {
    const QString path = rtl::ProgramFilePath(CustomColorsFile);
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            LoadCustomColors(QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        else
            qCWarning(colorLog) << "MyColors.dat cannot be read:" << file.errorString();
    }
    QColorDialog dialog(gui::ToQColor(start), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    TColor result = dialog.exec() == QDialog::Accepted ? gui::FromQColor(dialog.selectedColor()) : start;
    if (result < 0) result = 1;
    const QStringList lines = CustomColorLines();
    if (!lines.isEmpty()) {
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
            out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
            if (!out.commit()) qCWarning(colorLog) << "MyColors.dat not saved:" << out.errorString();
        }
    }
    return result;
}

void SetPanelsParentColor(QWidget* button) {
    if (!button) return;
    QWidget* panel = button->parentWidget();
    for (int level = 0; level < 2 && panel && panel->metaObject() == &gui::TPanel::staticMetaObject; ++level) {
        gui::SetParentColor(panel, true);
        panel = panel->parentWidget();
    }
}

}  // namespace qox::forms
