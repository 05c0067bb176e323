// Marks of saved documents (above all the printed mark LISTAT), written on the document and on
// its work copy at once, the printed test, and the move of a purchase receipt into the month
// after the work month together with the folder of its declaration file. The folder is moved
// only when the stored path holds the work month's tag, by copying it whole first and deleting
// the old folder only after every file was copied.
#pragma once

#include <QString>
#include <functional>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// Kinds of transfers, outputs and treasury set the column; kinds of orders OR the value into
// it (on the order, and on every row of the work copy); other kinds write nothing.
void SetFlagDoc(int tipDoc, qint64 codDoc, const QString& column, quint8 value);
// True when LISTAT reads exactly 1 (transfers, outputs and orders of kind 53 only).
bool EsteDocListat(int tipDoc, qint64 codDoc);

// Asks, moves the receipt (year, month, receipt-note date), moves its declaration folder and
// file name, tells the user, reopens the master data set and presses the exit button.
void MutaDocInLunaUrmatoare(int tipDoc, qint64 codIntr, data::DataSet& master,
                            const std::function<void()>& apasaIesire);

// Copies the folder's whole content into a new folder (created with its parents), then deletes
// the old one; nothing is deleted when a copy fails, and a folder is never copied into itself
// or into a folder inside it.
void MutaFolder(const QString& from, const QString& to);

}  // namespace qox::tools
