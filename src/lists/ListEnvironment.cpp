#include "lists/ListEnvironment.h"

#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace qox::lists {

TListEnvironment& ListEnvironment() {
    static TListEnvironment env = [] {
        TListEnvironment e;
        e.Catalogue = std::make_shared<NoCatalogue>();
        e.Printer = std::make_shared<NoPrinter>();
        e.Rights = std::make_shared<AllRights>();
        e.Constants = std::make_shared<MapConstants>();
        return e;
    }();
    return env;
}

void NoCatalogue::SetListModule(TQormLista& list) {
    list.Modul = QStringLiteral("@");
}

bool NoCatalogue::DefineListStructure(TQormLista&) {
    return false;
}

bool NoCatalogue::JobCuColDinamice(TQormLista& list) {
    return list.CuColDinamice;
}

QString NoCatalogue::FormatMonthText(int year, int month) {
    return NumeLuni(month) + " " + QString::number(year);
}

QString NoCatalogue::FormatPeriodText(QDate from, QDate to) {
    return from.toString("dd.MM.yyyy") + " - " + to.toString("dd.MM.yyyy");
}

void NoPrinter::PrintQuiet(TQormLista&) {
    throw qox::Error("Tiparirea listelor nu este disponibila in aceasta versiune");
}

void NoPrinter::ExportPdf(TQormLista&, const QString&) {
    throw qox::Error("Exportul listelor in format PDF nu este disponibil in aceasta versiune");
}

QString NumeLuni(int month) {
    static const char* names[] = {"??",    "Ianuarie", "Februarie", "Martie",     "Aprilie",
                                  "Mai",   "Iunie",    "Iulie",     "August",     "Septembrie",
                                  "Octombrie", "Noiembrie", "Decembrie"};
    return month >= 0 && month <= 12 ? QString::fromLatin1(names[month]) : QString();
}

double RotunjireLista(double value, int decimals) {
    const double nudge = value < 0 ? -1e-10 : 1e-10;
    const double scale = std::pow(10.0, decimals);
    return std::round((value + nudge) * scale) / scale;
}

}  // namespace qox::lists
