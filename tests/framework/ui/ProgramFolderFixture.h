// A test whose program folder is a fresh temporary folder, with the server's program kind and the
// normal theme; files can be written into the folder.
#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/ui/Globals.h"
#include "framework/ui/Theme.h"
#include "platform/rtl/ProgramFolder.h"

struct ProgramFolderFixture : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override {
        qox::rtl::SetProgramFolder(home.path());
        qox::forms::ThemeMode = 0;
        qox::forms::ProgramKind = 13;
    }
    void TearDown() override {
        qox::forms::ThemeMode = 0;
        qox::rtl::SetProgramFolder({});
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(home.filePath(name)).absolutePath());
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};
