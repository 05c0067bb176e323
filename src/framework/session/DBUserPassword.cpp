#include "framework/session/DBUserPassword.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"

#include <QFile>
#include <QRandomGenerator>

namespace qox::session {

namespace {

constexpr int kRounds = 6;
const char kSettingsFile[] = "DBParams.ini";
const char kSection[] = "DBUSER";

rtl::Guarded<QString> defaultUser{QStringLiteral("QORMDB2")};

// Key stream byte i of a round whose selector is `selector` (0 to 15).
QByteArray combine(const QByteArray& data, const QByteArray& key, int selector, int round) {
    QByteArray out(data.size(), Qt::Uninitialized);
    const qsizetype start = (qsizetype(selector) * 7 + round * 13) % key.size();
    for (qsizetype i = 0; i < data.size(); ++i)
        out[i] = char(data[i] ^ key[(start + i) % key.size()] ^ char((i * 31 + round) & 0xFF));
    return out;
}

int hexValue(QChar c) {
    const QString digits = QStringLiteral("0123456789ABCDEF");
    return digits.indexOf(c.toUpper());
}

}  // namespace

QString DefaultDBUserName() {
    return defaultUser.Get();
}

void SetDefaultDBUserName(const QString& user) {
    defaultUser.Set(user);
}

QString EncipherDBUserPassword(const QString& password, const QString& keyMaterial,
                               const QString& selectors) {
    const QByteArray key = keyMaterial.toUtf8();
    if (key.isEmpty()) throw Error(QStringLiteral("Cheia parolelor bazei de date nu este setata"));
    QByteArray text = password.toUtf8();
    for (int round = kRounds - 1; round >= 0; --round) {
        const int selector = selectors.size() == kRounds
                                 ? hexValue(selectors[round])
                                 : int(QRandomGenerator::system()->bounded(16));
        text = QByteArray(1, "0123456789ABCDEF"[selector & 15]) +
               combine(text, key, selector & 15, round).toHex().toUpper();
    }
    return QString::fromLatin1(text);
}

QString DecipherDBUserPassword(const QString& stored, const QString& keyMaterial) {
    const QByteArray key = keyMaterial.toUtf8();
    if (key.isEmpty()) throw Error(QStringLiteral("Cheia parolelor bazei de date nu este setata"));
    QByteArray text = stored.trimmed().toLatin1();
    for (int round = 0; round < kRounds; ++round) {
        const int selector = text.isEmpty() ? -1 : hexValue(QChar(text[0]));
        const QByteArray hex = text.mid(1);
        const bool isHex = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                               return isxdigit(uchar(c));
                           });
        if (selector < 0 || !isHex)
            throw Error(
                QStringLiteral("Parola stocata a utilizatorului bazei de date este invalida"));
        text = combine(QByteArray::fromHex(hex), key, selector, round);
    }
    return QString::fromUtf8(text);
}

QString GetDBUserPassword(const QString& password, const QString& user) {
    if (!password.isEmpty()) return password;
    const QString name = user.isEmpty() ? DefaultDBUserName() : user;
    const rtl::IniFile settings(rtl::ResolveInProgramFolder(QString::fromLatin1(kSettingsFile)));
    QFile file(rtl::ProgramFilePath(QStringLiteral("QO_APP_") + name + QStringLiteral(".pwd")));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray content = file.readAll();
        if (content.endsWith('\n')) content.chop(1);
        if (content.endsWith('\r')) content.chop(1);
        if (!content.isEmpty() && !content.contains('\n'))
            return DecipherDBUserPassword(
                QString::fromLatin1(content),
                settings.ReadString(kSection, QStringLiteral("KeyMaterial")));
    }
    return settings.ReadString(kSection, QStringLiteral("DefaultPassword"));
}

}  // namespace qox::session
