// One-query helpers about partners, their addresses (NAGENDA: SEDIUSOCIAL bits 1 delivery, 2
// invoicing, 4 registered office; TIP 0 a partner's address; Inactiv 1 no longer used), their
// fiscal codes, due days and advances, and the document of an obligation. A query without rows
// answers 0, false or an empty text.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// The partner's first active delivery, respectively registered-office, address.
qint64 GetAgendaAdresaLivrare(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
qint64 GetAgendaAdresaSediu(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
bool ExistaAgenda(qint64 codAgenda);
bool AgendaContrOnly(qint64 codAgenda);
bool ModPromoFactComPartener(qint64 codPart);
QString GetCodFiscalPrincipalText(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
qint64 GetCodFiscalPrincipal(qint64 codPart, db::TQormSQLConnection* connection = nullptr);
// The due days of the partner's month record valid in the work month, else its own.
int GetScadentaPartener(qint64 codPart);
// Unsettled advances of a customer (210, 410) or supplier (110, 310) above 1.
bool ExistaAvansClient(qint64 codPart);
bool ExistaAvansFurnizor(qint64 codPart);
qint64 GetBancaContBancar(qint64 codBankCont);
// The kind of the obligation's document, and its code for purchases (1 to 9) and sales (19 to
// 26), else 0.
void GetDocObligatie(qint64 codObligPif, qint64& codDoc, int& tipDoc);
// The number and date of the document the obligation comes from ("FCT125(04.03.2024)"), for
// treasury, sales, purchase, compensation and accounting-note kinds; empty for the others.
QString GetDocOriginOblig(qint64 codObligPif);

}  // namespace qox::tools
