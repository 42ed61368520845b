// The chart window's "Save Image": the file name's ending picks the picture format, the
// chosen name is proposed next time, and the question to open the file follows.
#include "rig/controls/charts/MyChart2D.h"

#include "testsupport/ModalWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using zlvtest::OnNextModal;

QByteArray Head(const QString& strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

TEST(MyChart2D, SaveImageFormatsFollowTheEnding)
{
    QTemporaryDir dir;
    CMyChart2D chart;
    auto* pSeries = new QLineSeries;
    pSeries->append(0, 1);
    pSeries->append(1, 3);
    chart.chart()->addSeries(pSeries);
    chart.resize(320, 200);
    chart.show();
    EXPECT_EQ(chart.m_strFileName, QStringLiteral("ZLV Chart"));

    const std::pair<const char*, QByteArray> cases[] = {
        {"scope.JPG", QByteArray("\xFF\xD8\xFF")}, {"scope.png", QByteArray("\x89PNG")},
        {"scope.jpeg", QByteArray("BM")},          {"scope.gif", QByteArray("BM")}};
    for (const auto& [pszName, abyMagic] : cases) {
        // A folder of its own per file: the dialog sees no earlier picture.
        QDir(dir.path()).mkdir(QString::fromLatin1(pszName) + QStringLiteral(".d"));
        const QString strPath = dir.filePath(QString::fromLatin1(pszName) + QStringLiteral(".d/") + QString::fromLatin1(pszName));
        QString strTitle;
        QString strQuestion;
        OnNextModal<QFileDialog>([strPath, &strTitle, &strQuestion](QFileDialog* p) {
            strTitle = p->windowTitle();
            if (qEnvironmentVariableIsSet("ZLV_TRACE"))
                fprintf(stderr, "file dialog %s\n", qPrintable(strPath));
            p->setDirectory(QFileInfo(strPath).absolutePath());
            auto* pEdit = p->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            pEdit->setText(QFileInfo(strPath).fileName());
            QTest::keyClick(pEdit, Qt::Key_Return);
            OnNextModal<QMessageBox>([&strQuestion](QMessageBox* pBox) {
                if (qEnvironmentVariableIsSet("ZLV_TRACE"))
                    fprintf(stderr, "question\n");
                strQuestion = pBox->windowTitle() + QLatin1Char('|') + pBox->text();
                pBox->button(QMessageBox::No)->click();
            });
        });
        chart.OnSaveImage();
        EXPECT_EQ(strTitle, QStringLiteral("Save to File"));
        EXPECT_EQ(strQuestion, QStringLiteral("Save Image|Display file now?")) << pszName;
        EXPECT_TRUE(Head(strPath).startsWith(abyMagic)) << pszName << " " << Head(strPath).toHex().constData();
        EXPECT_EQ(chart.m_strFileName, strPath);
    }
}

}  // namespace
