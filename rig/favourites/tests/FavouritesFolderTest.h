#pragma once

// Each test gets an empty data folder of its own, and file errors are collected instead
// of shown.

#include "rig/controls/FileFunctions.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CFavouritesFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetRigDataFolder(m_dir.path());
        CFileFunctions::SetErrorBox(
            [this](const QString& strCaption, const QString& strText) { m_astrErrors << strCaption + ": " + strText; });
    }
    void TearDown() override
    {
        CFileFunctions::SetErrorBox(nullptr);
        SetRigDataFolder(QString());
    }
    QString PathOf(const QString& strName) const { return m_dir.filePath(strName); }
    QTemporaryDir m_dir;
    QStringList m_astrErrors;
};
