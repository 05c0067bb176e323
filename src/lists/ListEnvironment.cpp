#include "lists/ListEnvironment.h"

#include "lists/ExportPDF.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"


namespace qox::lists {

TListEnvironment& ListEnvironment() {
    static TListEnvironment env = [] {
        TListEnvironment e;
        e.Catalogue = std::make_shared<NoCatalogue>();
        e.Printer = std::make_shared<TDocListPrinter>();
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

QString NumeLuni(int month) {
    static const char* names[] = {"??",    "Ianuarie", "Februarie", "Martie",     "Aprilie",
                                  "Mai",   "Iunie",    "Iulie",     "August",     "Septembrie",
                                  "Octombrie", "Noiembrie", "Decembrie"};
    return month >= 0 && month <= 12 ? QString::fromLatin1(names[month]) : QString();
}

}  // namespace qox::lists
