#include "framework/ui/FormColors.h"

#include <QApplication>
#include <QHash>
#include <QMetaObject>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "framework/ui/BaseForm.h"
#include "framework/ui/Theme.h"
#include "platform/rtl/IniFile.h"

namespace qox::forms {

using namespace gui;

namespace {

QHash<QString, TColor>& DesignColors() {
    static QHash<QString, TColor> colors;
    return colors;
}

const QString designIni = QStringLiteral("DESIGN.INI");
const QString section = QStringLiteral("QOX_FORMS_COLOR");

QString ShortName(const QMetaObject* m) {
    return QString::fromLatin1(m->className()).section(QStringLiteral("::"), -1);
}

}  // namespace

QString FormClassName(const QObject* form) {
    if (!form) return {};
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*form).name(), nullptr, nullptr, &status);
    const QString full = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(*form).name());
    std::free(name);
    return full.section(QStringLiteral("::"), -1);
}

QStringList FormClassChain(const QObject* form) {
    QStringList chain;
    if (!form) return chain;
    chain << FormClassName(form);
    for (const QMetaObject* m = form->metaObject(); m && m->inherits(&TQormForm::staticMetaObject); m = m->superClass()) {
        if (!chain.contains(ShortName(m))) chain << ShortName(m);
    }
    return chain;
}

void RegisterClassDesignColor(const QString& className, TColor color) {
    const QString name = className.section(QStringLiteral("::"), -1).toLower();
    if (!DesignColors().contains(name)) DesignColors().insert(name, color);
}

TColor GetClassDesignColor(const QObject* form) {
    if (!qobject_cast<const TQormForm*>(form)) return clNone;
    for (const QString& name : FormClassChain(form)) {
        const auto it = DesignColors().find(name.toLower());
        if (it != DesignColors().end()) {
            TColor c = it.value();
            if (c == clBtnFace || c == 9474192) c = 8421504;
            return c;
        }
    }
    return 8421504;
}

TColor GetClassSavedColor(const QObject* form) {
    if (!form) return clNone;
    const QString text = rtl::IniReadStringExeDir(section, FormClassName(form), designIni);
    if (text.isEmpty()) return clNone;
    if (text == QLatin1String("D")) return GetClassDesignColor(form);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : clNone;
}

TColor GetClassColor(const QObject* form) {
    const TColor saved = GetClassSavedColor(form);
    return saved == clNone ? GetClassDesignColor(form) : saved;
}

void SaveClassColor(const QObject* form, TColor color) {
    if (!form || color == clNone) return;
    const TColor design = GetClassDesignColor(form);
    const QString text = design != clNone && ColorToRGB(design) == ColorToRGB(color) ? QStringLiteral("D")
                                                                                    : QString::number(color);
    const QString name = FormClassName(form);
    if (rtl::IniReadStringExeDir(section, name, designIni) != text) {
        try {
            rtl::IniWriteString(section, name, text, designIni);
        } catch (...) {
        }
    }
    AddUsedColor(color);
}

void SetSearchFormsColor(const QString& name, TColor color) {
    if (name.isEmpty()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TQormForm*>(w);
        if (form && !form->EditFormClassName().isEmpty() &&
            form->EditFormClassName().section(QStringLiteral("::"), -1) == name)
            form->SetEditFormColor(color);
    }
}

}  // namespace qox::forms
