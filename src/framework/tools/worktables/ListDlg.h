// The list and choose dialog of the suite as the tools use it: items (a text and an attached
// object), a caption and an optional title, a number of visible rows, a preselected item,
// single or multiple selection. Execute asks the user-interface service (the window that shows
// it comes with the window framework; tests answer through the scripted service). With multiple
// selection each pick is handed to OnItemSelect at once, until the user closes the dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace qox::tools {

class TQormListDlg {
public:
    struct Item {
        QString text;
        QVariant object;  // a code, or the index of a record
        bool bold = false;
    };

    QString Caption;
    QString Title;
    std::vector<Item> Items;
    int VisibleItems = 0;
    int SelectedIndex = -1;  // preselected, then the one chosen
    bool MultiSelect = false;
    bool WantSort = false;   // items sorted by text (in place, at Execute)
    std::function<void(int index)> OnItemSelect;

    void Add(const QString& text, const QVariant& object = {}, bool bold = false);
    void Del(int index);
    int GetCount() const { return int(Items.size()); }
    // The chosen index, or -1 when nothing was chosen.
    int Execute();
};

// Sees every dialog that is executed (tests read what a routine built).
void SetListDlgObserver(std::function<void(const TQormListDlg&)> observer);

}  // namespace qox::tools
