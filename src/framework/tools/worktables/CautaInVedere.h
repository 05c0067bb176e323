// The search of a data view as the pickers use it: the view's search form when the window
// framework installed one (its choose event asks the handler), else, headless, the list dialog
// of the view's rows (first column the code, second the text) through the user-interface
// service. The handler answers whether the row is taken; a refused row keeps the search open.
#pragma once

#include <QString>
#include <functional>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// 1 when a row was taken, 0 otherwise. With `multi` the search stays open after each row.
int CautaInVedere(data::DataSet& view, const QString& caption, qint64 codInitial, bool multi,
                  const std::function<bool(data::DataSet&)>& handler);

}  // namespace qox::tools
