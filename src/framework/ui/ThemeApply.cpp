#include "framework/ui/ThemeApply.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QWidget>

#include "framework/ui/BaseForm.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/NiceSpeedButton.h"
#include "framework/ui/Perf.h"
#include "framework/ui/TabCtrl.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

namespace {

QStringList& Excluded() {
    static QStringList classes;
    return classes;
}

bool IsExcluded(const QWidget* w) {
    for (const QString& name : Excluded())
        if (w->inherits(name.toLatin1().constData())) return true;
    return false;
}

struct SurfaceProp {
    const char* Name;
    bool SkipBlack;
};
const SurfaceProp surfaces[] = {{"Color", false},      {"MiddleColor", false}, {"MisterColor", true},
                                {"FixedColor", false}, {"ZebraColor", false},  {"FaceColor", false},
                                {"StartColor", false}, {"EndColor", false}};

// A control lying over a main title bar of its parent.
TQormTitleBar* MainTitleBarUnder(QWidget* control) {
    if (qobject_cast<TQormTitleBar*>(control) || !control->parentWidget()) return nullptr;
    const QPoint centre = control->geometry().center();
    for (auto* bar : control->parentWidget()->findChildren<TQormTitleBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->IconStyle() == TQormIconStyle::isMain && bar->geometry().contains(centre)) return bar;
    return nullptr;
}

TColor BackgroundOf(QWidget* control) {
    if (TQormTitleBar* bar = MainTitleBarUnder(control)) return bar->FlatBackColor();
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (w->isWindow()) return ColorOf(w);
        TColor c;
        if (ParentColorOf(w) || w->property("Transparent").toBool() || !ReadColorProperty(w, QStringLiteral("Color"), c) ||
            c == clNone || c == clDefault)
            continue;
        return c;
    }
    return clBtnFace;
}

void ThemeControl(QWidget* control, TQormThemeMark& mark) {
    if (IsExcluded(control)) return;
    for (const SurfaceProp& prop : surfaces) {
        const QString name = QString::fromLatin1(prop.Name);
        if (name == QLatin1String("Color") && (ParentColorOf(control) || MainTitleBarUnder(control))) continue;
        TColor value;
        if (!ReadColorProperty(control, name, value)) continue;
        if (prop.SkipBlack && value == 0) continue;
        if (mark.Produced.contains(ColorToRGB(value))) continue;
        const TColor themed = ThemeColor(value, mark.Machete);
        if (themed == value) continue;
        mark.Log({TThemeKind::tkProp, control, name, -1, QString(), value, false});
        WriteColorProperty(control, name, themed);
        mark.Produced.insert(ColorToRGB(themed));
    }
    const bool noFont = control->inherits("QSplitterHandle") || control->property("qoxNoFont").toBool();
    if (!noFont && control->property("qoxFontColor").isValid()) {
        const TColor font = FontColorOf(control);
        const TColor readable = EnsureContrastColor(font, BackgroundOf(control));
        if (readable != font) {
            mark.Log({TThemeKind::tkFont, control, QString(), -1, QString(), font, false});
            SetFontColor(control, readable);
        }
    }
    TColor title, start;
    if (ReadColorProperty(control, QStringLiteral("TitleColor"), title) && ReadColorProperty(control, QStringLiteral("StartColor"), start)) {
        const TColor readable = EnsureContrastColor(title, start);
        if (readable != title) {
            mark.Log({TThemeKind::tkProp, control, QStringLiteral("TitleColor"), -1, QString(), title, false});
            WriteColorProperty(control, QStringLiteral("TitleColor"), readable);
        }
    }
    if (qobject_cast<QAbstractScrollArea*>(control) || qobject_cast<QAbstractItemView*>(control)) DarkWindowTheme(control);
    for (QObject* child : control->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) ThemeControl(w, mark);
}

}  // namespace

bool ReadColorProperty(QWidget* control, const QString& name, TColor& value) {
    if (!control) return false;
    if (name == QLatin1String("Color")) {
        if (auto* form = qobject_cast<TQormForm*>(control)) return value = form->Color(), true;
        if (auto* nice = qobject_cast<TQormNiceButton*>(control)) return value = nice->Color(), true;
        if (!control->property("qoxColor").isValid()) return false;
        value = ColorOf(control);
        return true;
    }
    if (auto* tabs = qobject_cast<TQormTabCtrl32*>(control)) {
        if (name == QLatin1String("MiddleColor")) return value = tabs->MiddleColor(), true;
        if (name == QLatin1String("MisterColor")) return value = tabs->MisterColor(), true;
    }
    if (auto* bar = qobject_cast<TQormTitleBar*>(control)) {
        if (name == QLatin1String("StartColor")) return value = bar->StartColor(), true;
        if (name == QLatin1String("EndColor")) return value = bar->EndColor(), true;
        if (name == QLatin1String("TitleColor")) return value = bar->TitleColor(), true;
    }
    if (auto* glass = qobject_cast<TQormGlassButton*>(control); glass && name == QLatin1String("FaceColor"))
        return value = glass->FaceColor, true;
    if (auto* speed = qobject_cast<TQormNiceSpeedButton*>(control); speed && name == QLatin1String("FaceColor"))
        return value = speed->FaceColor(), true;
    const QVariant v = control->property(name.toLatin1().constData());
    if (!v.isValid() || !v.canConvert<int>()) return false;
    value = v.toInt();
    return true;
}

void WriteColorProperty(QWidget* control, const QString& name, TColor value) {
    if (!control) return;
    if (name == QLatin1String("Color")) {
        if (auto* form = qobject_cast<TQormForm*>(control)) form->SetColor(value);
        else if (auto* nice = qobject_cast<TQormNiceButton*>(control)) nice->SetColor(value);
        else SetColor(control, value);
        return;
    }
    if (auto* tabs = qobject_cast<TQormTabCtrl32*>(control)) {
        if (name == QLatin1String("MiddleColor")) return tabs->SetMiddleColor(value);
        if (name == QLatin1String("MisterColor")) return tabs->SetMisterColor(value);
    }
    if (auto* bar = qobject_cast<TQormTitleBar*>(control)) {
        if (name == QLatin1String("StartColor")) return bar->SetStartColor(value);
        if (name == QLatin1String("EndColor")) return bar->SetEndColor(value);
        if (name == QLatin1String("TitleColor")) return bar->SetTitleColor(value);
    }
    if (auto* glass = qobject_cast<TQormGlassButton*>(control); glass && name == QLatin1String("FaceColor")) {
        glass->FaceColor = value;
        glass->FaceStatus = 0;
        glass->update();
        return;
    }
    if (auto* speed = qobject_cast<TQormNiceSpeedButton*>(control); speed && name == QLatin1String("FaceColor"))
        return speed->SetFaceColor(value);
    control->setProperty(name.toLatin1().constData(), int(value));
    control->update();
}

TQormThemeMark::TQormThemeMark(QObject* form) : QObject(form) {}

void TQormThemeMark::Log(const TThemeEntry& entry) {
    FJournal.push_back(entry);
}

TQormThemeMark* ThemeMarkOf(QWidget* form) {
    return form ? form->findChild<TQormThemeMark*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ExcludeFromTheme(const QString& className) {
    if (!Excluded().contains(className)) Excluded() << className;
}

void ApplyThemeToForm(QWidget* form, bool templateFlag) {
    if (!form || !ThemeActive() || DesignMode) return;
    TQormThemeMark* mark = ThemeMarkOf(form);
    if (mark && mark->Applied) return;
    const std::int64_t start = PerfBegin();
    if (!mark) mark = new TQormThemeMark(form);
    mark->Machete = templateFlag;
    mark->Applied = true;
    const TColor before = ColorOf(form);
    ThemeControl(form, *mark);
    if (ColorOf(form) != before) {
        mark->HasForm = true;
        mark->FormBase = before;
        mark->FormApplied = ColorOf(form);
    }
    PerfEnd(QStringLiteral("theme.ApplyTo (tema Light / Dark pe forma)"), start);
}

void RemoveThemeFromForm(QWidget* form) {
    TQormThemeMark* mark = ThemeMarkOf(form);
    if (!mark || !mark->Applied) return;
    for (auto it = mark->FJournal.rbegin(); it != mark->FJournal.rend(); ++it) {
        QWidget* c = it->Ctl;
        if (!c) continue;  // a control freed since: nothing to restore
        switch (it->Kind) {
            case TThemeKind::tkProp: WriteColorProperty(c, it->Prop, it->Old); break;
            case TThemeKind::tkFont: SetFontColor(c, it->Old); break;
            default: break;
        }
    }
    mark->FJournal.clear();
    mark->Produced.clear();
    mark->Applied = false;
    mark->HasForm = false;
}

TColor FormBaseColor(QWidget* form) {
    TQormThemeMark* mark = ThemeMarkOf(form);
    if (mark && mark->Applied && mark->HasForm && ColorOf(form) == mark->FormApplied) return mark->FormBase;
    return ColorOf(form);
}

}  // namespace qox::forms
