// The stock information text of an item object: an equivalence line, the stock per warehouse
// and accounting type with prices, lots, locations and expiry dates, the non-operated receptions,
// the reservations and what remains available, the forecast at a date, the stock of the other
// sub-units, the retail sales not yet taken out of stock, the description and the mass. Which
// parts appear is decided by the caller's switches and by typed constants. The text is written
// as styled lines: white bold headers (red for a highlighted one), navy bold detail lines
// indented 10, a black underlined equivalence line.
#pragma once

#include "framework/tools/StyledText.h"

#include <QDate>
#include <QString>
#include <functional>

namespace qox::session {
class TKConst;
}

namespace qox::tools {

// What the text takes from modules above the tools, installed by them: the item data module's
// current partner and pending equivalent item object, the pending equivalent of the product
// project module, and the quantities sold on the retail posts and not yet taken out of stock.
// A function not installed stands for a module that does not exist.
struct ContextInfoStoc {
    std::function<qint64()> PartenerCurent;
    std::function<qint64()> EchivalentArticole;
    std::function<void()> ReseteazaEchivalentArticole;
    std::function<qint64()> EchivalentProiect;
    std::function<void()> ReseteazaEchivalentProiect;
    std::function<double(qint64 codObiect)> CantitateRetail;
};
ContextInfoStoc& ContextInformatiiStoc();

struct ArgumenteInfoStoc {
    QDate RefDate;               // reference date of the forecast and of order terms
    qint64 CodObiect = 0;
    qint64 ObiectEkiv = 0;       // an equivalent item object, 0 for none
    double Paritate = 1;         // parity of the caller's secondary unit
    QString DenUMSec;            // its name; empty: the item's own unit
    bool DetaliatStoc = false;
    bool DetaliatRezervari = false;
    bool DetaliuPrevizionat = false;
    bool AlteSubunitati = false;
    qint64 DoarGestiunea = 0;    // 0: every warehouse
    qint64 DoarContul = 0;       // 0: every accounting type
};

// Writes the text (clearing it first); DenEkiv and ParitateEkiv receive the equivalence line
// and its ratio when an equivalent item object gives one.
void ShowInfoStocArticol(const ArgumenteInfoStoc& argumente, StyledText& infoText,
                         QString& denEkiv, double& paritateEkiv,
                         session::TKConst* kconst = nullptr);

// The symbol of a currency; "lei" for -1.
QString GetSimbolMoneda(qint64 codMoneda);
// The text padded on the left with the character up to the length.
QString PadLeftStr(const QString& text, int length, QChar character);

}  // namespace qox::tools
