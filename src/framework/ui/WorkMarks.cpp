#include "framework/ui/WorkMarks.h"

#include <QAction>
#include <QFile>
#include <QSysInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/gui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

QString WorkMarkFolder = QStringLiteral("/PostGre/");
QString WorkMarkDone = QStringLiteral("...Done");

namespace {

const QString mlSFigureazaBlocatDeSFortzezActualizarea = QStringLiteral("%1 figureaza blocat de %2.# Fortzez actualizarea?");
const QString mlOptiuneaVaDeveniSok = QStringLiteral("Optiunea va deveni:# %1!#OK?");
const QString mlOptiuneaVaDeveniOk = QStringLiteral("Optiunea va deveni ??? !#OK?");
const QString mlSNuEVerificataDeProgramatoriInca = QStringLiteral("%1 nu e verificata de programatori inca");
const QString mlSEFinalizataDeQa = QStringLiteral("%1 e finalizata de QA");
const QString mlSLuataDeSMarkezFinalizataQa = QStringLiteral("%1 luata de %2.# Markez finalizata QA?");
const QString mlSFigureazaGataPtTestarePreieiTuPentruProgramare =
    QStringLiteral("%1 figureaza gata pt testare.# Preiei tu pentru programare?");
const QString mlSLuataDeSPreieiTu = QStringLiteral("%1 luata de %2.# Preiei tu?");
const QString mlSLuataDeSMarkezLiberaQa = QStringLiteral("%1 luata de %2.# Markez libera QA?");
const QString mlSLuataDeSMarkezLiberaPtProgramatori = QStringLiteral("%1 luata de %2.# Markez libera pt programatori?");

using ui::DialogButton;

void Info(const QString& text, const QString& caption = {}) {
    ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Information, ui::TextAlignment::Center, DialogButton::Ok,
                        DialogButton::Ok);
}

bool Confirm(const QString& text) {
    return ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Information, ui::TextAlignment::Center,
                               DialogButton::Yes | DialogButton::No, DialogButton::Yes) == ui::ModalResult::Yes;
}

int Warn(const QString& text, const QString& caption) {
    return ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Warning, ui::TextAlignment::Center,
                               DialogButton::Yes | DialogButton::No | DialogButton::Cancel, DialogButton::Cancel);
}

QString LockName(const QString& fileName) {
    return fileName + QStringLiteral("$$$");
}

QString HostName() {
    return QSysInfo::machineHostName();
}

// A lock made by a process of this machine that no longer runs.
bool StaleLock(const QStringList& lines) {
    if (lines.size() < 2) return false;
    const QString owner = lines[1];
    const int at = owner.indexOf(QLatin1Char('@'));
    if (at <= 0 || owner.mid(at + 1) != HostName()) return false;
    bool ok = false;
    const pid_t pid = pid_t(owner.left(at).toLongLong(&ok));
    if (!ok || pid <= 0 || pid == getpid()) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

QStringList ReadLines(const QString& fileName) {
    QFile file(fileName);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

bool WriteLines(const QString& fileName, const QStringList& lines) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    for (const QString& line : lines) out << line << '\n';
    out.flush();
    return file.commit();
}

struct Session {
    QString file;
    QStringList lines;
    QString key;
    QString name;
    int line = -1;

    void Find() {
        line = -1;
        const QString bracket = QLatin1Char('[') + key + QLatin1Char(']');
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty() && lines[i].contains(bracket)) {
                line = i;
                return;
            }
    }
    void Save() {
        WriteLines(file, lines);
        DeleteWorkMarkLock(file);
    }
    void Release() { DeleteWorkMarkLock(file); }
    // Yes replaces the item's line (or adds it) and saves; No releases.
    void ConfirmLine(const QString& newLine) {
        if (Confirm(mlOptiuneaVaDeveniSok.arg(newLine))) {
            if (line >= 0) lines[line] = newLine;
            else lines << newLine;
            Save();
        } else {
            Release();
        }
    }
};

bool Begin(Session& s, TQormModuleKind kind, QAction* action, bool requireFile) {
    if (!action) return false;
    s.file = WorkMarkFile(kind);
    s.key = kind == TQormModuleKind::mListe ? QString::number(gui::Tag(action)) : action->objectName();
    const QString caption = action->text();
    const int open = caption.indexOf(QLatin1Char('['));
    const int close = caption.indexOf(QLatin1Char(']'), open + 1);
    s.name = open >= 0 && close > open ? caption.mid(open + 1, close - open - 1) : caption;
    if (QFile::exists(s.file)) {
        if (!AcquireWorkMarkLock(s.file)) return false;
    } else if (requireFile) {
        return false;
    }
    s.lines = ReadLines(s.file);
    s.Find();
    return true;
}

}  // namespace

QString WorkMarkFile(TQormModuleKind kind) {
    QString folder = WorkMarkFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("PGActions") + (kind == TQormModuleKind::mListe ? QStringLiteral("LST") : QString()) +
           QStringLiteral(".txt");
}

bool AcquireWorkMarkLock(const QString& fileName) {
    const QString lock = LockName(fileName);
    for (;;) {
        const QByteArray path = QFile::encodeName(lock);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            const QByteArray text = (CurrentUserName + QLatin1Char('\n') + QString::number(getpid()) +
                                     QLatin1Char('@') + HostName() + QLatin1Char('\n'))
                                        .toUtf8();
            const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
            ::close(fd);
            if (written) return true;
            QFile::remove(lock);
            return false;
        }
        if (errno != EEXIST) return false;
        const QStringList holder = ReadLines(lock);
        if (holder.isEmpty()) continue;  // written by its maker just now: read again
        if (holder.first() == CurrentUserName) return true;
        if (StaleLock(holder)) {
            QFile::remove(lock);
            continue;
        }
        const int answer = Warn(mlSFigureazaBlocatDeSFortzezActualizarea.arg(fileName, holder.first()),
                                QStringLiteral("Lock ") + fileName);
        if (answer == ui::ModalResult::Cancel) return false;
        if (answer == ui::ModalResult::Yes) QFile::remove(lock);
    }
}

void DeleteWorkMarkLock(const QString& fileName) {
    QFile::remove(LockName(fileName));
}

void MarkWorkItem(TQormModuleKind kind, QAction* action, bool tester) {
    Session s;
    if (!Begin(s, kind, action, false)) return;
    const QString k = QLatin1Char('[') + s.key + QLatin1Char(']');
    const QString U = CurrentUserName;
    if (s.line < 0) {
        if (tester) {
            Info(mlSNuEVerificataDeProgramatoriInca.arg(s.name));
            s.Release();
        } else {
            s.ConfirmLine(U + QLatin1Char('.') + k);
        }
        return;
    }
    const QString current = s.lines[s.line];
    if (!tester) {
        const int owned = current.indexOf(QStringLiteral(".["));
        if (owned >= 0) {
            const QString owner = current.left(owned).trimmed();
            if (owner == U) s.ConfirmLine(k);
            else if (Warn(mlSLuataDeSPreieiTu.arg(s.name, owner), QString()) == ui::ModalResult::Yes) s.ConfirmLine(U + QLatin1Char('.') + k);
            else s.Save();
        } else if (Warn(mlSFigureazaGataPtTestarePreieiTuPentruProgramare.arg(s.name), QString()) == ui::ModalResult::Yes) {
            s.ConfirmLine(U + QLatin1Char('.') + k);
        } else {
            s.Save();
        }
        return;
    }
    if (!current.startsWith(QLatin1Char('['))) {
        Info(mlSNuEVerificataDeProgramatoriInca.arg(s.name), current);
        s.Release();
    } else if (current.indexOf(WorkMarkDone, 1) >= 0) {
        Info(mlSEFinalizataDeQa.arg(s.name), current);
        s.Release();
    } else if (current.startsWith(k + QStringLiteral("..."))) {
        const QString q = current.mid(k.size() + 3).trimmed();
        if (q == U || Warn(mlSLuataDeSMarkezFinalizataQa.arg(s.name, q), current) == ui::ModalResult::Yes)
            s.ConfirmLine(k + WorkMarkDone);
        else
            s.Save();
    } else {
        s.ConfirmLine(k + QStringLiteral("...") + U);
    }
}

void UnmarkWorkItem(TQormModuleKind kind, QAction* action, bool tester) {
    Session s;
    if (!Begin(s, kind, action, true)) return;
    if (s.line < 0) {
        s.Release();
        return;
    }
    const QString k = QLatin1Char('[') + s.key + QLatin1Char(']');
    const QString U = CurrentUserName;
    const QString current = s.lines[s.line];
    if (tester) {
        if (!current.startsWith(QLatin1Char('['))) {
            Info(mlSNuEVerificataDeProgramatoriInca.arg(s.name), current);
            s.Release();
        } else if (current.indexOf(WorkMarkDone, 1) >= 0) {
            s.ConfirmLine(k + QStringLiteral("...") + U);
        } else if (current.startsWith(k + QStringLiteral("..."))) {
            const QString q = current.mid(k.size() + 3).trimmed();
            if (q == U || Warn(mlSLuataDeSMarkezLiberaQa.arg(s.name, q), current) == ui::ModalResult::Yes) s.ConfirmLine(k);
            else s.Save();
        } else {
            Info(mlSEFinalizataDeQa.arg(s.name), current);
            s.Release();
        }
        return;
    }
    if (current.startsWith(QLatin1Char('['))) {
        s.ConfirmLine(U + QLatin1Char('.') + k);
        return;
    }
    const QString owner = current.left(current.indexOf(QStringLiteral(".["))).trimmed();
    if (owner != U && Warn(mlSLuataDeSMarkezLiberaPtProgramatori.arg(s.name, owner), current) != ui::ModalResult::Yes) {
        s.Save();
        return;
    }
    if (Confirm(mlOptiuneaVaDeveniOk)) {
        s.lines.removeAt(s.line);
        s.Save();
    } else {
        s.Release();
    }
}

}  // namespace qox::forms
