// Checks of identification codes, computed without the database: the Romanian fiscal code of a
// company (check digit, optional "RO"), European VAT numbers by their country's format, and the
// Romanian personal numeric code (CNP), which also tells the user why it refuses a code.
#pragma once

#include <QString>

namespace qox::data {
class Field;
}

namespace qox::tools {

bool ValidareCUI(const QString& code);
bool ValidareCodTVAUE(const QString& code);
// A 12-digit code in test mode (ModTestare) is completed with its check digit and refused.
// Unless silent, a refusal is shown with the caption.
bool ValidareCNP(QString& code, const QString& caption, bool silent,
                 data::Field* field = nullptr);

// The check digit of the first 12 digits of a CNP.
int CifraControlCNP(const QString& code);

}  // namespace qox::tools
