// The loader of the reference archive beside the program ("Rarazi.zip", "PGRarazi.zip" on
// PostgreSQL): unpacked into the work folder "Manevra" of the program's folder after its
// version is checked against the program's, its XML files of one kind (constants, alerts,
// action procedures) are loaded into the company's work tables by the server's INCARCA_XML.
// Members whose names would leave the work folder make the archive invalid.
#pragma once

#include <QString>
#include <functional>

namespace qox::tools {

// The open-file dialog the window layer installs: confirms or picks a file (filter, then the
// proposed path, changed in place); false when cancelled. Without one the proposed path is
// taken.
using TOpenFileDlg = std::function<bool(const QString& filter, QString& fileName)>;
void SetOpenFileDlg(TOpenFileDlg dialog);
bool OpenFileDlg(const QString& filter, QString& fileName);

// True when every file of the kind ("CONSTANTE", "ALERTE", "PROCEDURI") was loaded.
bool IncarcaArhivaRarazi(const QString& tip);
bool ExistaIncarcaXML();
// The version on the "VERSIUNE: " line of the extracted info file, -1 without one.
double CitesteVersiuneArhiva(const QString& fileName);
// Loads one file into a work table; a missing file sets `lipsa`, and nothing is done once set.
void IncarcaFisierXML(const QString& fileName, const QString& tabela, bool& lipsa);

}  // namespace qox::tools
