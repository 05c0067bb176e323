#include "framework/ui/GlobalHelpers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QWidget>
#include <stdexcept>

#include "framework/ui/Globals.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/UserInterface.h"

namespace qox::forms {

int ExecuteAndWait(const QString& commandLine, int) {
    QStringList words = QProcess::splitCommand(commandLine.left(5000));
    if (words.isEmpty()) return -1;
    QProcess process;
    process.setProgram(words.takeFirst());
    process.setArguments(words);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) return -1;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void LockDrawingOf(QWidget* control) {
    if (!control) return;
    const int count = control->property("qoxDrawLock").toInt();
    if (count == 0) control->setUpdatesEnabled(false);
    control->setProperty("qoxDrawLock", count + 1);
}

void UnlockDrawingOf(QWidget* control) {
    if (!control) return;
    const int count = control->property("qoxDrawLock").toInt();
    if (count <= 0) return;
    control->setProperty("qoxDrawLock", count - 1);
    if (count == 1) {
        control->setUpdatesEnabled(true);
        control->repaint();
    }
}

void TQormButtonList::Add(QAbstractButton* button, bool enabled) {
    if (Count() >= MaxEntries) throw std::out_of_range("TQormButtonList: prea multe butoane");
    entries_.push_back({button, enabled});
}

void TQormButtonList::Delete(int index) {
    if (index < 0) throw std::out_of_range("TQormButtonList: index negativ");
    if (index < Count()) entries_[size_t(index)].button = nullptr;
}

QAbstractButton* TQormButtonList::GetButton(int index) const {
    if (index < 0) throw std::out_of_range("TQormButtonList: index negativ");
    return index < Count() ? entries_[size_t(index)].button.data() : nullptr;
}

bool TQormButtonList::GetEnabled(int index) const {
    if (index < 0) throw std::out_of_range("TQormButtonList: index negativ");
    return index < Count() && entries_[size_t(index)].enabled;
}

void TQormButtonList::SetEnabled(int index, bool value) {
    if (index < 0) throw std::out_of_range("TQormButtonList: index negativ");
    if (index < Count()) entries_[size_t(index)].enabled = value;
}

int TCstParsingTokens::Find(const QString& name) const {
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void TCstParsingTokens::Add(const QString& item, const QString& value, bool mark) {
    const QString name = mark ? QStringLiteral("<<") + item + QStringLiteral(">>") : item;
    if (Find(name) >= 0) throw Error(QStringLiteral("TCstParsingTokens.Add: Item already exists!"));
    lines_ << name + QLatin1Char('=') + value;
}

void TCstParsingTokens::Del(const QString& item, bool mark) {
    const int at = Find(mark ? QStringLiteral("<<") + item + QStringLiteral(">>") : item);
    if (at >= 0) lines_.removeAt(at);
}

QString TCstParsingTokens::GetItemValue(const QString& item) const {
    const int at = Find(item);
    return at < 0 ? QString() : lines_[at].section(QLatin1Char('='), 1);
}

void TCstParsingTokens::SetItemValue(const QString& item, const QString& value) {
    const int at = Find(item);
    if (at < 0) lines_ << item + QLatin1Char('=') + value;
    else if (value.isEmpty()) lines_.removeAt(at);
    else lines_[at] = lines_[at].section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + value;
}

QString TCstParsingTokens::GetItems(int index) const {
    return index >= 0 && index < lines_.size() ? lines_[index].section(QLatin1Char('='), 0, 0) : QString();
}

void TCstParsingTokens::ReplaceTokens(QString& target) {
    const TCstParsingTokens& tokens = ParsingTokens();
    for (const QString& line : tokens.lines_) {
        target.replace(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1), Qt::CaseInsensitive);
    }
}

TCstParsingTokens& ParsingTokens() {
    static TCstParsingTokens tokens;
    return tokens;
}

QStringList& TextTokens() {
    static QStringList tokens;
    return tokens;
}

QStringList RestartCommand() {
    QStringList command = QCoreApplication::arguments();
    if (command.isEmpty()) command << QCoreApplication::applicationFilePath();
    else command[0] = QCoreApplication::applicationFilePath();
    return command;
}

void RestartIfRequested() {
    if (!(RestartRequested && RestartPending)) return;
    RestartPending = false;
    QStringList command = RestartCommand();
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command, rtl::ProgramFolder());
}

void RequestRestart() {
    RestartRequested = true;
    RestartPending = true;
    static bool registered = false;
    if (!registered) {
        registered = true;
        qAddPostRoutine(RestartIfRequested);
    }
}

QString PadLeftText(qint64 value, int width, QChar ch) {
    QString text = QString::number(value);
    while (text.size() < width) text.prepend(ch);
    return text;
}

void NumberMenuItems(QMenu* item) {
    if (!item) return;
    for (QAction* action : item->actions()) {
        if (QMenu* sub = action->menu()) {
            NumberMenuItems(sub);
        } else if (const int tag = gui::Tag(action); tag != 0) {
            action->setText(PadLeftText(tag, 2, QLatin1Char(' ')) + QStringLiteral(" - ") + action->text());
        }
    }
}

bool ChooseImportSource(QWidget*, int& programNo, QString& name) {
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("Import din:");
    QList<int> numbers;
    for (int number : {1, 3, 4, 6, 15}) {
        if (number == ProgramIndex && name != QLatin1String("All")) continue;
        numbers << number;
        request.options << ProgramName(number);
    }
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    if (chosen < 0 || chosen >= numbers.size()) return false;
    programNo = numbers[chosen];
    name = request.options[chosen];
    return true;
}

void SetGridFontSize(QWidget* grid) {
    if (!grid) return;
    QFont font = grid->font();
    font.setPixelSize(BigFontOn ? (BigFontSize * 96 + 36) / 72 : 11);
    grid->setFont(font);
}

void CompleteDateText(QString& s, int defYear, int defMonth) {
    const QChar separator = QLatin1Char('.');
    QString t = s.trimmed();
    const QString timePart = t.size() > 10 ? t.mid(10, 6) : QString();
    if (QString(t).remove(separator).trimmed().isEmpty()) {
        s.clear();
        return;
    }
    if (t.startsWith(separator)) return;
    QString day;
    int at = t.indexOf(separator);
    if (at >= 0) {
        day = t.left(at).trimmed();
        t = t.mid(at + 1);
    }
    at = t.indexOf(separator);
    QString month = (at >= 0 ? t.left(at) : t).trimmed();
    if (month.isEmpty()) month = QString::number(defMonth);
    if (month.size() == 1) month.prepend(QLatin1Char('0'));
    t = at >= 0 ? t.mid(at + 1) : QString();
    QString year = t;
    if (year.isEmpty() || year.contains(QLatin1Char(' '))) year = QString::number(defYear);
    s = day + separator + month + separator + year + timePart;
}

int ResizeHitTest(const QWidget* control, const QPoint& p) {
    if (!control) return gui::HTNOWHERE;
    const int w = control->width(), h = control->height();
    const int ey = qMin(h / 3, 10);
    const int ex = qMin(w / 3, 10);
    auto in = [&](int x, int y, int cw, int ch) { return p.x() >= x && p.x() < x + cw && p.y() >= y && p.y() < y + ch; };
    if (in(0, 0, ex, ey)) return gui::HTTOPLEFT;
    if (in(w - ex, 0, ex, ey)) return gui::HTTOPRIGHT;
    if (in(0, h - ey, ex, ey)) return gui::HTBOTTOMLEFT;
    if (in(w - ex, h - ey, ex, ey)) return gui::HTBOTTOMRIGHT;
    if (in(ex, h - ey, w - 2 * ex, ey)) return gui::HTBOTTOM;
    if (in(w - ex, ey, ex, h - ey)) return gui::HTRIGHT;
    if (in(ex, 0, w - 2 * ex, ey)) return gui::HTTOP;
    if (in(0, ey, ex, h - 2 * ey)) return gui::HTLEFT;
    return gui::HTCAPTION;
}

}  // namespace qox::forms
