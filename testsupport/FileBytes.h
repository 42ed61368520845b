#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace zlvtest {

// The whole content of a file; empty when it cannot be opened.
inline QByteArray ReadFileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or replaces a file with the bytes; a file that cannot be opened fails the test.
inline void WriteFileBytes(const QString& strPath, const QByteArray& abyData)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << strPath.toStdString();
    file.write(abyData);
}

}  // namespace zlvtest
