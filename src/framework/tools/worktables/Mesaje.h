// The suite's message dialog as the tools of subsystems 5 and 6 show it: centred texts, an OK
// button for errors, warnings and notices, Yes and No for questions. "#" breaks a line.
#pragma once

#include <QString>

namespace qox::tools {

void MesajEroare(const QString& text, const QString& caption = {});
void MesajAvertizare(const QString& text, const QString& caption = {});
void MesajInformare(const QString& text, const QString& caption = {});
// True when the answer is Yes; `daImplicit` makes Yes the default button, else No.
bool IntrebareDaNu(const QString& text, const QString& caption = {}, bool daImplicit = true);

// Texts of the message modules that several Parts name.
inline const QString mlEroare = QStringLiteral("Eroare");
inline const QString mlConfirmare = QStringLiteral("Confirmare");
inline const QString mlAtentie = QStringLiteral("Atentie");

}  // namespace qox::tools
