#include "framework/ui/AutoCloseFrm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

#include "framework/ui/Globals.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

int AutoScreenDelay = 5;
int AutoShutDownDelay = 0;
bool AutoScreenShowing = false;
QString AutoCloseNotice = QStringLiteral("Qox... Apasa o tasta...  Click mouse...  ");
bool AutoCloseTriggered = false;
bool ImportRunning = false;

namespace {

QDateTime Now() {
    return AutoCloseHooks().Now ? AutoCloseHooks().Now() : QDateTime::currentDateTime();
}

QDateTime LastAction() {
    return AutoCloseHooks().LastUserAction ? AutoCloseHooks().LastUserAction() : Now();
}

}  // namespace

TAutoCloseHooks& AutoCloseHooks() {
    static TAutoCloseHooks hooks;
    return hooks;
}

TAutoCloseFrm::TAutoCloseFrm(QWidget* mainWindow) : TQormTitleForm(mainWindow) {
    setObjectName(QStringLiteral("AutoCloseFrm"));
    BorderStyle = TBorderStyle::bsNone;
    SetVisibleTitleBar(false);
    KeyPreview = true;
    SetColor(clBlack);
    const QRect main = mainWindow ? mainWindow->geometry() : QRect(0, 0, 1100, 770);
    wX = main.width() / 11;
    hX = main.height() / 11;
    setGeometry(main.x(), main.y(), wX * 11, hX * 11);
    iC = 4;
    jC = 4;
    di = iC >= 1 ? -1 : 1;
    dj = 0;
    Start = 1;
    Old_Qox_Last_Action = Now().addMSecs(1000 + 864);
    if (AutoScreenDelay == 1) AutoShutDownDelay = 2;
    Automat = AutoShutDownDelay > 0;
    QString suffix;
    if (Automat) {
        if (AutoScreenDelay > AutoShutDownDelay) AutoScreenDelay = AutoShutDownDelay;
        QDateTime moment = Old_Qox_Last_Action.addSecs(60 * (AutoShutDownDelay - AutoScreenDelay));
        moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
        IntrevalApocaliptic = moment;
        suffix = QStringLiteral(" Stop la ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), moment);
    }
    QString line;
    for (int k = 0; k < 5; ++k) line += AutoCloseNotice + suffix;
    QImage picture = mainWindow ? mainWindow->grab().toImage() : QImage(width(), height(), QImage::Format_RGB32);
    if (!mainWindow) picture.fill(Qt::darkGray);
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) {
            if (i == iC && j == jC) continue;
            QImage tile = picture.copy(i * wX, j * hX, wX, hX);
            {
                QPainter p(&tile);
                p.setPen(Qt::black);
                p.drawLine(0, 0, wX - 1, 0);
                p.drawLine(0, 0, 0, hX - 1);
            }
            auto* label = new QLabel(this);
            label->setPixmap(QPixmap::fromImage(tile));
            label->setGeometry(i * wX, j * hX, wX, hX);
            X[size_t(i)][size_t(j)] = label;
        }
    for (int k = 0; k < 9; ++k) {
        auto* label = new QLabel(QString(11, QLatin1Char(' ')) + line, this);
        QFont f = label->font();
        f.setPixelSize(13);
        f.setBold(true);
        label->setFont(f);
        SetFontColor(label, clRed);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(pal);
        label->move(0, hX * k + hX / 2);
        label->adjustSize();
        label->raise();
        L[size_t(k)] = label;
    }
    KeepAliveTimer.setInterval(1);
    connect(&KeepAliveTimer, &QTimer::timeout, this, [this] { Tick(); });
}

void TAutoCloseFrm::DoShow() {
    TQormTitleForm::DoShow();
    if (AutoCloseHooks().BeforeShow) AutoCloseHooks().BeforeShow(*this);
    KeepAliveTimer.start();
}

void TAutoCloseFrm::DoHide() {
    KeepAliveTimer.stop();
    TQormTitleForm::DoHide();
}

void TAutoCloseFrm::mouseDoubleClickEvent(QMouseEvent*) {
    SetModalResult(ui::ModalResult::Ok);
}

void TAutoCloseFrm::Tick() {
    if (Skip) return;
    if (LastAction() > Old_Qox_Last_Action) {
        KeepAliveTimer.setInterval(100000);
        SetModalResult(ui::ModalResult::Ok);
        if (!isVisible()) setProperty("closedBy", QStringLiteral("user"));
        return;
    }
    if (Automat && Now() > IntrevalApocaliptic) {
        AutoCloseTriggered = true;
        ui::SetMessagesEnabled(false);
        KeepAliveTimer.setInterval(100000);
        SetModalResult(ui::ModalResult::Ok);
        if (AutoCloseHooks().ForcedClose)
            AutoCloseHooks().ForcedClose();
        else
            QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
        return;
    }
    QWidget* main = parentWidget();
    if (main && main->isMinimized()) return;
    Skip = true;
    try {
        NextMove();
    } catch (...) {
    }
    Skip = false;
}

void TAutoCloseFrm::NextMove() {
    int direction = 0;
    do {
        direction = int(QRandomGenerator::global()->bounded(4000)) % 4;
    } while ((direction + 2) % 4 == Directie);
    Directie = direction;
    // The moving tile stands at (iC + di, jC + dj) and slides toward the empty cell.
    const int mi = iC + di;
    const int mj = jC + dj;
    QLabel* moving = mi >= 0 && mi < 11 && mj >= 0 && mj < 11 ? X[size_t(mi)][size_t(mj)] : nullptr;
    const int full = di != 0 ? wX : hX;
    if (Start >= full) {
        if (moving) moving->move(iC * wX, jC * hX);
        X[size_t(iC)][size_t(jC)] = moving;
        if (moving) X[size_t(mi)][size_t(mj)] = nullptr;
        iC = mi;
        jC = mj;
        switch (Directie) {
            case 0:
                di = iC == 0 ? 1 : -1;
                dj = 0;
                break;
            case 1:
                di = 0;
                dj = jC == 0 ? 1 : -1;
                break;
            case 2:
                di = iC == 10 ? -1 : 1;
                dj = 0;
                break;
            default:
                di = 0;
                dj = jC == 10 ? -1 : 1;
                break;
        }
        Start = 1;
        return;
    }
    ++Start;
    if (moving) moving->move(moving->x() - di, moving->y() - dj);
}

void CheckAutoClose() {
    if (ImportRunning || AutoScreenShowing || TestMode) return;
    if (rtl::FileExistsInProgramFolder(QStringLiteral("AutoShutDown.dat"))) AutoScreenDelay = 1;
    if (AutoScreenDelay == 0 && AutoShutDownDelay == 0) return;
    if (AutoScreenDelay < AutoShutDownDelay) AutoScreenDelay = AutoShutDownDelay + 1;
    const QTime idle = QTime(0, 0).addSecs(int(LastAction().secsTo(Now())) % 86400);
    const int idleSeconds = idle.hour() * 3600 + idle.minute() * 60 + idle.second();
    const int threshold = AutoScreenDelay == 1 ? 10 : AutoScreenDelay * 60;
    if (idleSeconds <= threshold) return;
    AutoScreenShowing = true;
    try {
        QWidget* main = ApplicationMainForm();
        TAutoCloseFrm screen(main && main->isVisible() ? main : nullptr);
        screen.ShowModal();
    } catch (...) {
        AutoScreenShowing = false;
        throw;
    }
    AutoScreenShowing = false;
}

}  // namespace qox::forms
