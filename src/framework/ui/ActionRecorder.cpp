#include "framework/ui/ActionRecorder.h"

#include <QWidget>

namespace qox::forms {

TActionRecorder ActionRecorder;

TMsgHolderHooks& MsgHolderHooks() {
    static TMsgHolderHooks hooks;
    return hooks;
}

bool MsgHolderExists() {
    const TMsgHolderHooks& hooks = MsgHolderHooks();
    return hooks.Exists && hooks.Exists();
}

void AddMsgHolderLine(const QString& line) {
    if (MsgHolderExists() && MsgHolderHooks().AddLine) MsgHolderHooks().AddLine(line);
}

void AddScriptLine(const QString& line) {
    ActionRecorder.Lines << line;
    AddMsgHolderLine(line);
}

namespace {

// A form: a window, or a dialog class embedded in another window.
bool IsForm(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget->isWindow() || widget->inherits("QDialog"));
}

// The run-time's parent of a control; a window has none (its Qt parent is its owner).
const QWidget* ParentOf(const QObject* control) {
    const auto* widget = qobject_cast<const QWidget*>(control);
    return widget && !widget->isWindow() ? widget->parentWidget() : nullptr;
}

// The run-time's owner of a control: the nearest form that holds it.
const QObject* OwnerOf(const QObject* control) {
    const auto* widget = qobject_cast<const QWidget*>(control);
    if (!widget) return control ? control->parent() : nullptr;
    if (widget->isWindow()) return widget->parentWidget();
    for (const QWidget* p = widget->parentWidget(); p; p = ParentOf(p))
        if (IsForm(p)) return p;
    return nullptr;
}

}  // namespace

QString GetWizFormName(const QObject* control) {
    if (!MsgHolderExists() || !control) return {};
    const QObject* owner = OwnerOf(control);
    if (IsForm(owner)) return owner->objectName();
    const QObject* outer = control;
    while (ParentOf(outer)) outer = ParentOf(outer);
    return IsForm(outer) && outer != control ? outer->objectName() : QString();
}

QString GetWizAliasPath(const QObject* control) {
    QString path;
    for (const QWidget* p = ParentOf(control); p && IsForm(p); p = ParentOf(p))
        path.prepend(QLatin1Char('.') + p->objectName());
    const QString root = path.toUpper() == QLatin1String(".SERVICEMAINFORM") ? QStringLiteral("Aliases.QormService")
                                                                            : QStringLiteral("Aliases.Qox");
    return root + path;
}

QString GetWizExecuteForm(const QObject* control) {
    if (control && control->inherits("qox::forms::TQormDBColumnTitleButton")) {
        const QObject* g = control->parent() ? control->parent()->parent() : nullptr;
        g = g ? g->parent() : nullptr;
        return QStringLiteral("  ExecuteForm(") + GetWizAliasPath(g) + QLatin1Char('.') +
               (g ? g->objectName() : QString()) + QStringLiteral(",'");
    }
    const QObject* c = control;
    while (ParentOf(c) && !IsForm(ParentOf(c))) c = ParentOf(c);
    return QStringLiteral("  ExecuteForm(") + GetWizAliasPath(c) + QStringLiteral(",'");
}

namespace {

QString Prefixes(Qt::KeyboardModifiers shift) {
    QString prefix;
    if (shift & Qt::ControlModifier) prefix = QStringLiteral("^") + prefix;
    if (shift & Qt::ShiftModifier) prefix = QStringLiteral("!") + prefix;
    if (shift & Qt::AltModifier) prefix = QStringLiteral("~") + prefix;
    return prefix;
}

QString KeyName(int key) {
    switch (key) {
        case 8: return QStringLiteral("[BS]");
        case 9: return QStringLiteral("[Tab]");
        case 13: return QStringLiteral("[Enter]");
        case 20: return QStringLiteral("[Caps]");
        case 27: return QStringLiteral("[Esc]");
        case 33: return QStringLiteral("[PageUp]");
        case 34: return QStringLiteral("[PageDown]");
        case 35: return QStringLiteral("[End]");
        case 36: return QStringLiteral("[Home]");
        case 37: return QStringLiteral("[Left]");
        case 38: return QStringLiteral("[Up]");
        case 39: return QStringLiteral("[Right]");
        case 40: return QStringLiteral("[Down]");
        case 45: return QStringLiteral("[Ins]");
        case 46: return QStringLiteral("[Del]");
        default:
            if (key >= 112 && key <= 121) return QStringLiteral("[F%1]").arg(key - 111);
            return {};
    }
}

}  // namespace

void WizKeyText(int virtualKey, Qt::KeyboardModifiers shift, QString& s) {
    if (ActionRecorder.On) s += Prefixes(shift) + KeyName(virtualKey);
}

void WizCharText(QChar ch, Qt::KeyboardModifiers shift, QString& s) {
    if (ActionRecorder.On) s += Prefixes(shift) + ch;
}

QString GetWizObjectPath(const QObject* control) {
    const QObject* owner = OwnerOf(control);
    QStringList parents;
    for (const QWidget* p = ParentOf(control); p && !IsForm(p); p = ParentOf(p))
        parents.prepend(p->objectName());
    QString path = GetWizAliasPath(owner) + QLatin1Char('.') + (owner ? owner->objectName() : QString());
    for (const QString& name : parents) path += QLatin1Char('.') + name;
    return path + QLatin1Char('.') + (control ? control->objectName() : QString());
}

void WizAddObjectLine(const QObject* component, QStringList* list, bool asLogLine) {
    if (!MsgHolderExists() || !component || component->objectName().isEmpty()) return;
    QStringList parents;
    for (const QWidget* p = ParentOf(component); p; p = ParentOf(p)) parents.prepend(p->objectName());
    QString path;
    for (const QString& name : parents) path += QLatin1Char('.') + name;
    path += QLatin1Char('.') + component->objectName() + QStringLiteral(";   // ") +
            QString::fromLatin1(component->metaObject()->className()).section(QStringLiteral("::"), -1);
    const QString alias = GetWizAliasPath(OwnerOf(component));
    const QString line = asLogLine ? QStringLiteral("Log.Message('***  ") + component->objectName() +
                                         QStringLiteral(" Obj := ") + alias + path + QStringLiteral("***  ');")
                                   : QStringLiteral("      '") + component->objectName().toUpper() +
                                         QStringLiteral("' :\t Obj := ") + alias + path;
    if (list) *list << line;
    else AddMsgHolderLine(line);
}

void WizAddClickLine(const QWidget* button, const QString& caption) {
    if (!ActionRecorder.On || !button || GetWizFormName(button).isEmpty()) return;
    QString shown = button->toolTip().isEmpty() ? caption : button->toolTip();
    shown.remove(QLatin1Char('&')).remove(QLatin1Char('#'));
    AddScriptLine(GetWizExecuteForm(button) + button->objectName() + QStringLiteral("', 'Click', '") + shown +
                  QStringLiteral("');"));
}

}  // namespace qox::forms
