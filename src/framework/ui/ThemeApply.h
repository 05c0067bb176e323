// The Light or Dark theme applied to a whole form once, when it is first shown: the colours of
// its controls are walked and changed in place (only greys change; text colours are made
// readable on their backgrounds), and every change is written to a journal kept by a small
// component the form owns (`TQormThemeMark`), so the theme can be taken off exactly (before the
// designer opens the form or its settings are saved) and themed colours never reach stored
// designs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <vector>

#include "platform/gui/Color.h"

class QWidget;

namespace qox::forms {

using gui::TColor;

enum class TThemeKind { tkProp, tkFont, tkGridTitleFont, tkColColor, tkColFont, tkColTitleColor, tkColTitleFont };

struct TThemeEntry {
    TThemeKind Kind = TThemeKind::tkProp;
    QPointer<QWidget> Ctl;
    QString Prop;
    int ColIdx = -1;
    QString ColField;
    TColor Old = 0;
    bool OldFlag = false;
};

class TQormThemeMark : public QObject {
    Q_OBJECT
public:
    explicit TQormThemeMark(QObject* form);
    void Log(const TThemeEntry& entry);
    const std::vector<TThemeEntry>& Journal() const { return FJournal; }

    bool Machete = false;
    bool Applied = false;
    bool HasForm = false;
    TColor FormBase = 0;
    TColor FormApplied = 0;
    QSet<TColor> Produced;
    std::vector<TThemeEntry> FJournal;
};

void ApplyThemeToForm(QWidget* form, bool templateFlag = false);
void RemoveThemeFromForm(QWidget* form);
// The form's colour as designed (not the themed one) while its mark is applied.
TColor FormBaseColor(QWidget* form);
void ExcludeFromTheme(const QString& className);
TQormThemeMark* ThemeMarkOf(QWidget* form);

// A colour property of a control by name (Color, MiddleColor, MisterColor, FixedColor,
// ZebraColor, FaceColor, StartColor, EndColor, TitleColor); false when the control has none.
bool ReadColorProperty(QWidget* control, const QString& name, TColor& value);
void WriteColorProperty(QWidget* control, const QString& name, TColor value);

}  // namespace qox::forms
