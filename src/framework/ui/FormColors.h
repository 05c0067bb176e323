// The colour users give each kind of window: stored per form class in DESIGN.INI beside the
// program ("D" for the class's design colour) and applied whenever a window of that class opens;
// the search windows of that class follow it. A class's design colour is the colour its forms
// were built with (the first form of the class that loads registers it; an ancestor's serves a
// class that registered none), grey 8421504 when none is known.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/gui/Color.h"

class QObject;

namespace qox::forms {

using gui::TColor;

// The class name of a form as DESIGN.INI keys it ("TFrmIesiri"), from its C++ type.
QString FormClassName(const QObject* form);
// The class names of a form from its own class up through its ancestors that are forms.
QStringList FormClassChain(const QObject* form);

void RegisterClassDesignColor(const QString& className, TColor color);
TColor GetClassDesignColor(const QObject* form);
// clNone when nothing (or no integer other than "D") is stored.
TColor GetClassSavedColor(const QObject* form);
TColor GetClassColor(const QObject* form);
// Writes "D" or the colour into DESIGN.INI only when the stored text differs.
void SaveClassColor(const QObject* form, TColor color);
// Every open search form that follows the class takes the colour.
void SetSearchFormsColor(const QString& className, TColor color);

}  // namespace qox::forms
