#pragma once

// Tests of the rig controls' files: each test gets an empty data folder of its own,
// handed back when it ends.

#include "rig/controls/FileFunctions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class CRigDataFolderTest : public testing::Test {
protected:
    void SetUp() override { SetRigDataFolder(m_dir.path()); }
    void TearDown() override { SetRigDataFolder(QString()); }
    QTemporaryDir m_dir;
};
